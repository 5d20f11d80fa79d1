/*
 * Checks DES and triple DES against published vectors, against each other and with input that must
 * be refused. The vectors run without padding, so each output byte is fixed; a separate test
 * covers PKCS#7 lengths and round trips. Refusal is reported as a missing value and not as an
 * exception, which differs from a result that is present but empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Cipher.h"

namespace {

using cc::Bytes;
using cc::CipherMode;
using cc::Padding;

// Reads two digits per byte, so a lone last digit is dropped, and a pair without a hex digit makes
// std::stoul throw. The test is written i + 1 < size because size - 1 would wrap around for an
// empty text.
Bytes hex(std::string_view text) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The iv stays empty in ECB rows, which use none. The rows run without padding, so plain and
// cipher must be whole blocks of 8 bytes.
struct KnownAnswer {
    const char* name;
    Bytes key;
    Bytes iv;
    CipherMode mode;
    Bytes plain;
    Bytes cipher;
};

TEST(DesTest, KnownAnswers) {
    // Ends the test at once if DES is not available, instead of failing row by row.
    ASSERT_TRUE(cc::desAvailable());
    const KnownAnswer cases[] = {
        // FIPS 46 worked example.
        {"fips46",
         hex("133457799BBCDFF1"),
         {},
         CipherMode::Ecb,
         hex("0123456789ABCDEF"),
         hex("85E813540F0AB405")},
        // SP 800-20 variable plaintext, first round.
        {"sp800-20",
         hex("0101010101010101"),
         {},
         CipherMode::Ecb,
         hex("8000000000000000"),
         hex("95F8A5E5DD31D900")},
        // FIPS 81 ECB and CBC examples.
        {"fips81-ecb",
         hex("0123456789abcdef"),
         {},
         CipherMode::Ecb,
         ascii("Now is the time for all "),
         hex("3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53")},
        {"fips81-cbc", hex("0123456789abcdef"), hex("1234567890abcdef"), CipherMode::Cbc,
         ascii("Now is the time for all "),
         hex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6")},
    };
    // Both directions are checked on their own, so an error that cancels out in a round trip still
    // shows. The FIPS 81 text, with its final blank, is 24 bytes or three blocks.
    for (const auto& c : cases) {
        EXPECT_EQ(cc::desEncrypt(c.key, c.plain, c.mode, Padding::None, c.iv), c.cipher) << c.name;
        EXPECT_EQ(cc::desDecrypt(c.key, c.cipher, c.mode, Padding::None, c.iv), c.plain) << c.name;
    }
}

TEST(TripleDesTest, ThreeKeyKnownAnswer) {
    // SP 800-67 example.
    const Bytes key = hex("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
    // The spelling qufck is part of the example. The f lies in the first eight bytes, so another
    // letter there would change the first cipher block.
    const Bytes plain = ascii("The qufck brown fox jump");
    const Bytes cipher = hex("A826FD8CE53B855FCCE21C8112256FE668D5C05DD9B6B900");
    EXPECT_EQ(cc::tripleDesEncrypt(key, plain, CipherMode::Ecb, Padding::None), cipher);
    EXPECT_EQ(cc::tripleDesDecrypt(key, cipher, CipherMode::Ecb, Padding::None), plain);
}

TEST(TripleDesTest, TwoKeyIsEncryptDecryptEncryptWithFirstKeyReused) {
    const Bytes k1 = hex("0123456789ABCDEF");
    const Bytes k2 = hex("FEDCBA9876543210");
    Bytes key16 = k1;
    key16.insert(key16.end(), k2.begin(), k2.end());
    // A 16-byte key stands for k1, k2 and k1 again, so writing k1 out as the third part must give
    // the same cipher text.
    Bytes key24 = key16;
    key24.insert(key24.end(), k1.begin(), k1.end());
    const Bytes plain =
        hex("0011223344556677"
            "8899AABBCCDDEEFF");

    const auto two = cc::tripleDesEncrypt(key16, plain, CipherMode::Ecb, Padding::None);
    ASSERT_TRUE(two);
    EXPECT_EQ(two, cc::tripleDesEncrypt(key24, plain, CipherMode::Ecb, Padding::None));
    // The same from single DES steps, without padding between them.
    auto step = cc::desEncrypt(k1, plain, CipherMode::Ecb, Padding::None);
    // The middle step decrypts, with k2. Each step takes the full 16 bytes of the one before.
    // Single steps can be lined up like this because ECB treats blocks apart; chaining inside each
    // step would give another result than CBC around the whole.
    step = cc::desDecrypt(k2, *step, CipherMode::Ecb, Padding::None);
    step = cc::desEncrypt(k1, *step, CipherMode::Ecb, Padding::None);
    EXPECT_EQ(two, step);

    const Bytes iv = hex("1234567890abcdef");
    const auto cbc = cc::tripleDesEncrypt(key16, plain, CipherMode::Cbc, Padding::None, iv);
    ASSERT_TRUE(cbc);
    // CBC mixes the iv into the first block and the first cipher block into the second, so the
    // same key and text must not give the ECB result.
    EXPECT_NE(cbc, two);
    EXPECT_EQ(cc::tripleDesDecrypt(key16, *cbc, CipherMode::Cbc, Padding::None, iv), plain);
}

TEST(CipherTest, Pkcs7PaddingAddsAWholeBlockAndRoundTrips) {
    const Bytes key = hex("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
    for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 16u}) {
        const Bytes plain(n, 0x5A);
        const auto sealed = cc::tripleDesEncrypt(key, plain, CipherMode::Ecb, Padding::Pkcs7);
        ASSERT_TRUE(sealed) << n;
        // The division rounds down before one block is added: 7 bytes give 8, 8 give 16 and 16
        // give 24. The extra block at an exact multiple is needed so that the last byte can be
        // read as a padding count.
        EXPECT_EQ(sealed->size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(cc::tripleDesDecrypt(key, *sealed, CipherMode::Ecb, Padding::Pkcs7), plain) << n;
        // No iv is passed, in either direction, so both calls fall back on the same default.
        const auto des =
            cc::desEncrypt(hex("133457799BBCDFF1"), plain, CipherMode::Cbc, Padding::Pkcs7);
        ASSERT_TRUE(des) << n;
        EXPECT_EQ(cc::desDecrypt(hex("133457799BBCDFF1"), *des, CipherMode::Cbc, Padding::Pkcs7),
                  plain);
    }
}

TEST(CipherTest, RefusesBadInputAsValues) {
    const Bytes key8 = hex("133457799BBCDFF1");
    const Bytes key16 = hex("0123456789ABCDEFFEDCBA9876543210");
    const Bytes block = hex("0123456789ABCDEF");
    // The key is 5 bytes long where DES needs 8.
    EXPECT_FALSE(cc::desEncrypt(hex("1334577999"), block, CipherMode::Ecb, Padding::None));
    // Triple DES refuses 8 key bytes here and 10 in the next check.
    EXPECT_FALSE(cc::tripleDesEncrypt(key8, block, CipherMode::Ecb, Padding::None));
    EXPECT_FALSE(
        cc::tripleDesEncrypt(hex("0123456789ABCDEF0123"), block, CipherMode::Ecb, Padding::None));
    // Five bytes are not a whole block, and without padding nothing fills them up.
    EXPECT_FALSE(cc::desEncrypt(key8, hex("0123456789"), CipherMode::Ecb, Padding::None));
    // An iv that is given has to be one block long; two bytes are not stretched to eight.
    EXPECT_FALSE(cc::desEncrypt(key8, block, CipherMode::Cbc, Padding::None, hex("0102")));
    // Cipher text comes in whole blocks even when padding was used, so 5 bytes cannot be opened.
    EXPECT_FALSE(cc::tripleDesDecrypt(key16, hex("0123456789"), CipherMode::Ecb, Padding::Pkcs7));
    // A block whose plaintext does not end in valid padding.
    const auto raw =
        cc::tripleDesEncrypt(key16, hex("0000000000000000"), CipherMode::Ecb, Padding::None);
    ASSERT_TRUE(raw);
    // The opened block ends in 0, but a PKCS#7 count here lies between 1 and 8, so no value may
    // come back.
    EXPECT_FALSE(cc::tripleDesDecrypt(key16, *raw, CipherMode::Ecb, Padding::Pkcs7));
    // Without padding, empty input is an empty result.
    EXPECT_EQ(cc::desEncrypt(key8, Bytes{}, CipherMode::Ecb, Padding::None), Bytes{});
}

TEST(CipherTest, CbcWithoutIvUsesZeros) {
    const Bytes key8 = hex("133457799BBCDFF1");
    const Bytes plain = ascii("Now is the time for all ");
    // Leaving out the iv and passing eight zero bytes, one block, must give the same cipher text.
    EXPECT_EQ(cc::desEncrypt(key8, plain, CipherMode::Cbc, Padding::None),
              cc::desEncrypt(key8, plain, CipherMode::Cbc, Padding::None, Bytes(8, 0)));
}

}  // namespace
