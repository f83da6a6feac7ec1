/*
 * Checks AES-256 in CBC mode with block padding, from a published vector to the key and IV that
 * the build supplies for saves. NistVector feeds the first three tests, which compare exact bytes,
 * round-trip lengths around the block size and feed Decrypt malformed input. Encrypt and Decrypt
 * return a result that may be empty, so a refusal is told apart from a valid empty text.
 */
#include "platform/aes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/save_key.h"

namespace cw::platform {
namespace {

// Reads two digits per byte, so "6bc1" gives 0x6b and 0xc1; an odd last digit is dropped.
std::vector<uint8_t> Hex(const std::string& h) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
    return out;
}

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
struct NistVector {
    std::vector<uint8_t> key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    std::vector<uint8_t> iv = Hex("000102030405060708090a0b0c0d0e0f");
    std::vector<uint8_t> plain =
        Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    std::vector<uint8_t> cipher =
        Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
            "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    // The spans have a fixed length and borrow the vectors, so the vector must hold at least that
    // many bytes and the struct must outlive them.
    std::span<const uint8_t, 32> Key() const { return std::span<const uint8_t, 32>(key.data(), 32); }
    std::span<const uint8_t, 16> Iv() const { return std::span<const uint8_t, 16>(iv.data(), 16); }
};

TEST(AesTest, MatchesThePublishedCbcVectorAndAddsOnePaddingBlock) {
    NistVector v;
    auto out = Aes::Encrypt(v.plain, v.Key(), v.Iv());
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 80u);  // 64 bytes of text + a whole block of padding
    // In CBC a block depends only on those before it, so the padding block at the end leaves the
    // first 64 bytes as published.
    EXPECT_EQ(std::vector<uint8_t>(out->begin(), out->begin() + 64), v.cipher);
    EXPECT_EQ(*Aes::Decrypt(*out, v.Key(), v.Iv()), v.plain);
}

TEST(AesTest, PaddingRoundTripsEveryLength) {
    NistVector v;
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 1000u}) {
        std::vector<uint8_t> plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7);
        auto c = Aes::Encrypt(plain, v.Key(), v.Iv());
        ASSERT_TRUE(c);
        // Padding is added even to whole blocks: 15 bytes become 16, 16 become 32 and 1000 become
        // 1008.
        EXPECT_EQ(c->size(), (n / 16 + 1) * 16);
        EXPECT_EQ(*Aes::Decrypt(*c, v.Key(), v.Iv()), plain) << n;
    }
}

TEST(AesTest, RefusesWhatIsNotAWholePaddedCipherText) {
    NistVector v;
    // The published cipher text has no padding: its last plain byte is 0x10 but the 15
    // before it are not, so the padding check must fail.
    EXPECT_FALSE(Aes::Decrypt(v.cipher, v.Key(), v.Iv()));
    // Even an empty text encrypts to 16 bytes, so zero bytes cannot be valid cipher text.
    EXPECT_FALSE(Aes::Decrypt(std::vector<uint8_t>{}, v.Key(), v.Iv()));
    EXPECT_FALSE(Aes::Decrypt(std::vector<uint8_t>(17, 1), v.Key(), v.Iv()));
    auto good = *Aes::Encrypt(v.plain, v.Key(), v.Iv());
    good.pop_back();
    EXPECT_FALSE(Aes::Decrypt(good, v.Key(), v.Iv()));
}

TEST(AesTest, TheSaveCipherSettingsAreTheBuildTexts) {
    auto key = SaveKey();
    auto iv = SaveIv();
    // Printable ASCII runs from 32 to 126.
    for (uint8_t b : key) EXPECT_TRUE(b >= 32 && b < 127);
    for (uint8_t b : iv) EXPECT_TRUE(b >= 32 && b < 127);
    std::string plain = "{}";
    auto c = Aes::Encrypt(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), key, iv);
    ASSERT_TRUE(c);
    auto back = Aes::Decrypt(*c, key, iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), plain);
}

}  // namespace
}  // namespace cw::platform
