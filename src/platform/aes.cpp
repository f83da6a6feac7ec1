/*
 * Encrypts and decrypts whole buffers in one call through OpenSSL's EVP interface. Both directions
 * share Run, which differs only by a flag, and Decrypt first rejects lengths that cannot be whole
 * blocks.
 */
#include "platform/aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace cw::platform::Aes {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::vector<uint8_t>> Run(bool encrypt, std::span<const uint8_t> in,
                                        std::span<const uint8_t, 32> key, std::span<const uint8_t, 16> iv) {
    // EVP takes lengths as int, so the input plus its padding must stay within that range.
    if (in.size() > static_cast<size_t>(INT_MAX) - 32) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, and 16 also
    // become 32.
    std::vector<uint8_t> out(in.size() + 16);
    int n = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // Writes the last block behind the n bytes already produced; when decrypting, this is the step
    // that fails on bad padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n + last));
    return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t, 32> key,
                                            std::span<const uint8_t, 16> iv) {
    return Run(true, plain, key, iv);
}

std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t, 32> key,
                                            std::span<const uint8_t, 16> iv) {
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return Run(false, cipher, key, iv);
}

}  // namespace cw::platform::Aes
