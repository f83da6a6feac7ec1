#pragma once
// AES-256 in CBC mode with PKCS#7 padding.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cw::platform::Aes {

// None on any failure.
std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t, 32> key,
                                            std::span<const uint8_t, 16> iv);
// None on any failure: empty input, a length that is not a multiple of 16, bad padding.
std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t, 32> key,
                                            std::span<const uint8_t, 16> iv);

}  // namespace cw::platform::Aes
