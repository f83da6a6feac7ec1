/*
 * Puts checks around the platform's AES calls and turns their failures into empty results. The two
 * private functions check their arguments and throw; the public Encrypt and Decrypt fetch the
 * vector, call them, and turn an exception into a log line and none. Callers therefore test the
 * result instead of catching.
 */
#include "core/save/rijndael.h"

#include <stdexcept>

#include "engine/log.h"
#include "platform/aes.h"
#include "platform/save_key.h"

namespace cw {
namespace {

// Looks at the same bytes without copying, so the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void Require(bool present, const char* name) {
    if (!present) throw std::invalid_argument(Str("missing argument \"", name, "\""));
}

// The cipher needs exactly 32 key bytes and 16 vector bytes.
void CheckSizes(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    if (key.size() != 32) throw std::invalid_argument(Str("the key must be 32 bytes, not ", key.size()));
    if (iv.size() != 16) throw std::invalid_argument(Str("the vector must be 16 bytes, not ", iv.size()));
}

}  // namespace

std::vector<uint8_t> Rijndael::EncryptStringToBytes(std::string_view plainText, std::span<const uint8_t> Key,
                                                    std::span<const uint8_t> IV) {
    Require(!plainText.empty(), "plainText");
    Require(!Key.empty(), "Key");
    Require(!IV.empty(), "IV");
    CheckSizes(Key, IV);
    // The fixed-size spans are built from the bare pointers, so CheckSizes has to run first: a
    // shorter key would be read past its end.
    auto out = platform::Aes::Encrypt(Bytes(plainText), std::span<const uint8_t, 32>(Key.data(), 32),
                                      std::span<const uint8_t, 16>(IV.data(), 16));
    if (!out) throw std::runtime_error("the cipher failed");
    return std::move(*out);
}

std::string Rijndael::DecryptStringFromBytes(std::span<const uint8_t> cipherText,
                                             std::span<const uint8_t> Key, std::span<const uint8_t> IV) {
    Require(!cipherText.empty(), "cipherText");
    Require(!Key.empty(), "Key");
    Require(!IV.empty(), "IV");
    CheckSizes(Key, IV);
    // PKCS#7 fills up to the next whole block and adds a full one when the text already fits: 20
    // bytes give 32, and so do 16. Any other length means the data was cut short or altered.
    if (cipherText.size() % 16 != 0)
        throw std::runtime_error(
            Str("the cipher text is ", cipherText.size(), " bytes, not whole blocks of 16"));
    auto out = platform::Aes::Decrypt(cipherText, std::span<const uint8_t, 32>(Key.data(), 32),
                                      std::span<const uint8_t, 16>(IV.data(), 16));
    if (!out) throw std::runtime_error("the padding is invalid (wrong key or damaged data)");
    std::string text(out->begin(), out->end());
    // ReadableDocument wants an opening brace as the first character after blanks, and a mark left
    // in front would make it refuse the text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

std::optional<std::vector<uint8_t>> Rijndael::Encrypt(std::string_view original, std::string_view key) {
    try {
        auto iv = platform::SaveIv();
        return EncryptStringToBytes(original, Bytes(key), iv);
    } catch (const std::exception& e) {
        Log::Error(Str("Error: ", e.what()));
        return std::nullopt;
    }
}

std::optional<std::string> Rijndael::Decrypt(std::span<const uint8_t> soup, std::string_view key) {
    try {
        auto iv = platform::SaveIv();
        return DecryptStringFromBytes(soup, Bytes(key), iv);
    } catch (const std::exception& e) {
        Log::Error(Str("Error: ", e.what()));
        return std::nullopt;
    }
}

}  // namespace cw
