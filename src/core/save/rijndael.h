#pragma once
// The save file's cipher: AES-256 in CBC mode with PKCS#7 padding. The key is given as a
// text of 32 ASCII characters; the vector is the build's save vector (16 characters).
// Made afresh for each call; failures are logged as "Error: <reason>" and give none.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Rijndael {
public:
    // UTF-8 text -> cipher text.
    std::optional<std::vector<uint8_t>> Encrypt(std::string_view original, std::string_view key);
    // Cipher text -> UTF-8 text (a leading byte-order mark is dropped).
    std::optional<std::string> Decrypt(std::span<const uint8_t> soup, std::string_view key);

private:
    static std::vector<uint8_t> EncryptStringToBytes(std::string_view plainText, std::span<const uint8_t> Key,
                                                     std::span<const uint8_t> IV);
    static std::string DecryptStringFromBytes(std::span<const uint8_t> cipherText,
                                              std::span<const uint8_t> Key, std::span<const uint8_t> IV);
};

}  // namespace cw
