/*
 * Checks MD5 and SHA-1 against published vectors, and the function that writes bytes as hex. The
 * hashes come back as raw bytes, so the vector tests pass them through hexString before comparing.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Digest.h"

namespace {

// The last argument false asks for lower case, as in the expected texts.
std::string md5Hex(std::string_view text) {
    const auto digest = cc::md5(text);
    return cc::hexString(digest.data(), digest.size(), false);
}

TEST(Md5Test, Rfc1321TestSuite) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890"
         "1234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The quotes keep the empty text visible in a failure message.
    for (const auto& [text, hex] : cases) EXPECT_EQ(md5Hex(text), hex) << '"' << text << '"';
}

TEST(Md5Test, BytesOverloadHashesEmbeddedZeros) {
    const std::uint8_t bytes[] = {'a', 0, 'b'};
    const auto viaBytes = cc::md5(bytes, sizeof bytes);
    // The length 3 is given because a view made from the literal alone would end at the zero byte.
    const auto viaText = cc::md5(std::string_view("a\0b", 3));
    EXPECT_EQ(viaBytes, viaText);
    // Hashing that stopped at the zero would see only the letter a and match this.
    EXPECT_NE(viaBytes, cc::md5("a"));
    // A null pointer is accepted when the length is 0.
    EXPECT_EQ(cc::md5(nullptr, 0), cc::md5(""));
}

TEST(Sha1Test, Fips180Vectors) {
    // The 56-letter text leaves no room for the length field in its 64-byte block, so padding runs
    // into a second one. The million letters fill 15625 blocks exactly.
    const std::pair<std::string, const char*> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& [text, hex] : cases) {
        const auto digest = cc::sha1(text);
        // Prints the length, as the text itself may be a million letters.
        EXPECT_EQ(cc::hexString(digest.data(), digest.size(), false), hex) << text.size();
    }
    EXPECT_EQ(cc::sha1(nullptr, 0), cc::sha1(""));
}

TEST(HexStringTest, LowerAndUpperCase) {
    const std::uint8_t bytes[] = {0x0A, 0xFF, 0x00, 0x9c};
    // 0x0A and 0x00 keep their leading zeros, so 4 bytes give 8 digits.
    EXPECT_EQ(cc::hexString(bytes, sizeof bytes, false), "0aff009c");
    EXPECT_EQ(cc::hexString(bytes, sizeof bytes, true), "0AFF009C");
    EXPECT_EQ(cc::hexString(bytes, 0, true), "");
}

}  // namespace
