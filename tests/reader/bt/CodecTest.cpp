// CRC, checksum, hex helpers, ciphers, GB18030 texts, answer frames and the card data block.
#include <gtest/gtest.h>

#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"
#include "reader/bt/BTDevice.h"

using namespace reader;

namespace {

ns::Data bytes(std::initializer_list<int> v) {
    ns::Data d;
    for (int b : v) d.push_back(static_cast<std::uint8_t>(b));
    return d;
}

ns::Data answerFrame(const ns::Data& payload) {
    ns::Data f;
    f.reserve(payload.size() + 5);
    for (std::uint8_t b : {std::uint8_t{0x5A}, std::uint8_t{0x5A}, std::uint8_t(payload.size())})
        f.push_back(b);
    f.insert(f.end(), payload.begin(), payload.end());
    std::int32_t c = BTDevice::CRC16(f.data(), 0, static_cast<std::int32_t>(f.size()));
    f.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    f.push_back(static_cast<std::uint8_t>(c & 0xFF));
    return f;
}

std::string hex(const ns::Data& d) {
    return BTDevice::bytesToHexStr(d.data(), static_cast<std::int32_t>(d.size()));
}

}  // namespace

TEST(ReaderCodec, Crc16Xmodem) {
    const std::string check = "123456789";
    auto* p = reinterpret_cast<const std::uint8_t*>(check.data());
    EXPECT_EQ(BTDevice::CRC16(p, 0, 9), 0x31C3);
    EXPECT_EQ(BTDevice::CRC16(p, 3, 3), 0);
    EXPECT_EQ(BTDevice::CRC16(p, 5, 2), 0);
    // The close frame's CRC is 34 5E.
    auto close = bytes({0xA4, 0xA4, 0x03, 0x03, 0x01, 0x08});
    EXPECT_EQ(BTDevice::CRC16(close.data(), 0, 6), 0x345E);
    // Bit 15 set: negative, yet its two bytes are the CRC bytes.
    auto neg = bytes({0x08});
    std::int32_t c = BTDevice::CRC16(neg.data(), 0, 1);
    EXPECT_LT(c, 0);
    EXPECT_EQ((c >> 8) & 0xFF, 0x81);
    EXPECT_EQ(c & 0xFF, 0x08);
}

TEST(ReaderCodec, Crc16AgreesWithTheBitwiseFormOnEveryLengthAndOffset) {
    ns::Data d(300);
    std::uint32_t x = 12345;
    for (auto& b : d) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
    auto bitwise = [&](int from, int to) {
        std::uint16_t c = 0;
        for (int i = from; i < to; ++i) {
            c ^= static_cast<std::uint16_t>(d[static_cast<std::size_t>(i)] << 8);
            for (int k = 0; k < 8; ++k)
                c = (c & 0x8000) ? static_cast<std::uint16_t>((c << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(c << 1);
        }
        return c;
    };
    for (int from = 0; from < 9; ++from)
        for (int to = from; to <= 300; to += 7)
            ASSERT_EQ(BTDevice::CRC16(d.data(), from, to) & 0xFFFF, bitwise(from, to))
                << from << ".." << to;
}

TEST(ReaderCodec, AdditiveChecksumAndMobileNumbers) {
    auto d = bytes({0xFF, 0xFF, 0x02});
    EXPECT_EQ(BTDevice::G2Cal(d.data(), 0, 3), 0x0200);
    EXPECT_EQ(BTDevice::G2Cal(d.data(), 2, 2), 0);
    ns::Data many(300, 0xFF);
    EXPECT_EQ(BTDevice::G2Cal(many.data(), 0, 300) & 0xFFFF, (300 * 255) % 65536);
    struct {
        std::optional<std::string> text;
        bool ok;
    } cases[] = {{"13800138000", true},   {"1abcdefghij", true},  {"1380013800", false},
                 {"138001380001", false}, {"23800138000", false}, {std::nullopt, false}};
    for (auto& c : cases) EXPECT_EQ(BTDevice::isMobileNO(c.text), c.ok) << c.text.value_or("nil");
}

TEST(ReaderCodec, HexConversions) {
    std::uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    BTDevice::strToHexByte(std::string("0aFg"), out);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0xF0);
    EXPECT_EQ(out[2], 0xEE);
    BTDevice::strToHexByte(std::string("123"), out);  // odd tail ignored
    EXPECT_EQ(out[0], 0x12);
    EXPECT_EQ(out[1], 0xF0);
    BTDevice::strToHexByte(std::nullopt, out);
    auto d = bytes({0x0A, 0xFF});
    EXPECT_EQ(BTDevice::bytesToHexStr(d.data(), 2), "0aff");
    EXPECT_EQ(BTDevice::bytesToHexStr(d.data(), 0), "");
    EXPECT_EQ(BTDevice::charToByte('z'), 0);
    EXPECT_EQ(BTDevice::charToByte('B'), 11);
}

TEST(ReaderCodec, UpdateCiphersUseTheKeysFromSettings) {
    if (!cc::desAvailable()) GTEST_SKIP() << "single DES unavailable";
    ns::Settings::shared().set("readerUpdateDesKey", "0123456789abcdef");
    ns::Settings::shared().set("readerUpdateDesKeyOffsets", "0101010101010101");
    ns::Settings::shared().set("readerUpdate3DesKey", "00112233445566778899aabbccddeeff");
    ns::Settings::shared().set("readerUpdate3DesKeyOffsets", "");
    const auto challenge = bytes({1, 2, 3, 4, 5, 6, 7, 8});
    // Whole blocks: the plain DES-ECB block.
    auto key = bytes({0x02, 0x24, 0x46, 0x68, 0x8A, 0xAC, 0xCE, 0xF0});
    auto plain = cc::desEncrypt(key, challenge, cc::CipherMode::Ecb, cc::Padding::None);
    auto viaDes = BTDevice::des(challenge.data(), 8, key.data(), 0);
    ASSERT_TRUE(plain && viaDes);
    EXPECT_EQ(*viaDes, *plain);
    // Two-key EDE without padding inside the steps, checked step by step.
    auto k = bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                    0xDD, 0xEE, 0xFF});
    ns::Data k1(k.begin(), k.begin() + 8), k2(k.begin() + 8, k.end());
    auto s1 = cc::desEncrypt(k1, challenge, cc::CipherMode::Ecb, cc::Padding::None);
    auto s2 = cc::desDecrypt(k2, *s1, cc::CipherMode::Ecb, cc::Padding::None);
    auto s3 = cc::desEncrypt(k1, *s2, cc::CipherMode::Ecb, cc::Padding::None);
    ASSERT_TRUE(s3);
    // Through a driver object (the keys are settings, not constants in the program).
    struct Probe : BTDevice {
        Probe() : BTDevice("sim") {}
    };
    Probe probe;
    auto viaDriver3 = probe.encrypt3DES(challenge.data(), 8);
    ASSERT_TRUE(viaDriver3);
    EXPECT_EQ(*viaDriver3, *s3);
    auto viaDriver = probe.encryptDES(challenge.data(), 8);
    ASSERT_TRUE(viaDriver);
    EXPECT_EQ(*viaDriver, *plain);
    ns::Settings::shared().set("readerUpdateDesKey", "");
    EXPECT_FALSE(probe.encryptDES(challenge.data(), 8));
    EXPECT_TRUE(BTDevice::des(ns::Data(1023).data(), 1023, key.data(), 0));
    EXPECT_FALSE(BTDevice::des(ns::Data(1024).data(), 1024, key.data(), 0));
}

TEST(ReaderCodec, Gb18030TextsAreCutOnACharacterBoundary) {
    auto t = BTDevice::gb18030("付款金额：", 255);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), 10u);
    EXPECT_EQ(hex(*t).substr(0, 4), "b8b6");
    auto cut = BTDevice::gb18030("a付款", 4);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->size(), 3u);  // "a" and one whole character, never half of the next
    EXPECT_FALSE(BTDevice::gb18030(std::string("\xE4\xBB"), 10));  // broken UTF-8
}

TEST(ReaderCodec, Gb18030TextsFollowTheTwoThousandEdition) {
    const struct {
        const char* utf8;
        const char* gb;
    } cases[] = {
        {"\u1E3F", "8135f437"},      // the two code points the 2005 edition swapped
        {"\uE7C7", "a8bc"},          //
        {"\uFE10", "84318236"},      // left as they are by the 2005 edition, moved in 2022
        {"\uE78D", "a6d9"},          //
        {"\u9FB4", "82359037"},      //
        {"\uE81E", "fe59"},          //
        {"\U00010000", "90308130"},  // beyond the basic plane
        {"\U00020087", "95329031"},  //
        {"a\u20AC\u00B7", "61a2e3a1a4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gb);
        auto t = BTDevice::gb18030(c.utf8, 255);
        ASSERT_TRUE(t);
        EXPECT_EQ(hex(*t), c.gb);
    }
}

TEST(ReaderCodec, Gb18030RefusesTextsThatAreNotWholeUtf8) {
    for (const std::string& bad :
         {std::string("\xFF"),
          std::string("a\x80"
                      "b"),
          std::string("\xC0\xAF"),          // overlong "/"
          std::string("\xE0\x80\xAF"),      // overlong "/"
          std::string("\xED\xA0\x80"),      // a surrogate
          std::string("\xF4\x90\x80\x80"),  // past U+10FFFF
          std::string("\xE4\xBB\x98\xE4\xBB"), std::string("\xE4\x3B\x98")}) {
        SCOPED_TRACE(BTDevice::bytesToHexStr(reinterpret_cast<const std::uint8_t*>(bad.data()),
                                             std::int32_t(bad.size())));
        EXPECT_FALSE(BTDevice::gb18030(bad, 255));
        // Also where the cut would end before the broken part.
        EXPECT_FALSE(BTDevice::gb18030("ab" + bad, 1));
    }
}

TEST(ReaderCodec, FramesRefuseDataOverOneByteLength) {
    auto close = BTDevice::buildFrame(8, {});
    ASSERT_TRUE(close);
    EXPECT_EQ(*close, bytes({0xA4, 0xA4, 0x03, 0x03, 0x01, 0x08, 0x34, 0x5E}));
    EXPECT_TRUE(BTDevice::buildFrame(6, ns::Data(252, 0x20)));
    EXPECT_FALSE(BTDevice::buildFrame(6, ns::Data(253, 0x20)));
}

TEST(ReaderCodec, IssuerBlock) {
    struct {
        const char* name;
        ns::Data field55;
        ns::Data block;
    } cases[] = {
        {"91 found", bytes({0x91, 0x02, 0xAA, 0xBB, 0x30, 0x30}), bytes({0x91, 0x02, 0xAA, 0xBB})},
        {"no 91", bytes({0x9F, 0x36, 0x02, 0x91, 0x01, 0x30, 0x30}),
         bytes({0x8A, 0x02, 0x30, 0x30})},
        {"71 and 72", bytes({0x72, 0x01, 0x05, 0x71, 0x01, 0x06, 0x30, 0x30}),
         bytes({0x8A, 0x02, 0x30, 0x30, 0x71, 0x01, 0x06, 0x72, 0x01, 0x05})},
        // A length running past the data is not followed.
        {"91 too long", bytes({0x91, 0x40, 0xAA, 0x30}), bytes({0x8A, 0x02, 0xAA, 0x30})},
        {"empty", {}, bytes({0x8A, 0x02, 0x00, 0x00})},
    };
    for (auto& c : cases) EXPECT_EQ(BTDevice::issuerBlock(c.field55), c.block) << c.name;
}

TEST(ReaderCodec, AnswerFrameChecks) {
    auto good = answerFrame(bytes({0x03, 0x01, 0x09, 0x02, 0x02, 0x41, 0x42, 0x08, 0x01, 0x00}));
    const char* why = nullptr;
    auto a = BTDevice::parseAnswer(good, &why);
    ASSERT_TRUE(a);
    EXPECT_EQ(*a->data, bytes({0x41, 0x42}));
    EXPECT_EQ(*a->echo, bytes({0x09}));
    EXPECT_TRUE(a->seen[8]);
    auto badCrc = good;
    badCrc.back() ^= 1;
    auto badHead = good;
    badHead[0] = 0x5B;
    auto shortOne = good;
    shortOne.pop_back();
    struct {
        ns::Data frame;
        const char* why;
    } bad[] = {{{}, "Data buf is nil"},
               {bytes({0x5A, 0x5A, 0x00}), "Data shortage of length"},
               {shortOne, "Data shortage of length"},
               {badHead, "Incorrect data head"},
               {badCrc, "CRC is ERROR"},
               {answerFrame(bytes({0x03, 0x05, 0x09})), "Data element overflow"},
               {answerFrame(bytes({0x03, 0x01, 0x09, 0x02})), "Data element overflow"}};
    for (auto& b : bad) {
        why = nullptr;
        EXPECT_FALSE(BTDevice::parseAnswer(b.frame, &why));
        EXPECT_STREQ(why, b.why);
    }
}

TEST(ReaderCodec, CardDataBlock) {
    // Magnetic: unchanged plus two CRC bytes.
    auto mag = bytes({0x00, 0x02, 0x00, 0x03, 0x11, 0x22, 0x33, 0x00, 0xEE});
    auto m = BTDevice::rebuildCardData(mag, 3, "261208");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), mag.size() + 2);
    EXPECT_EQ(ns::Data(m->begin(), m->end() - 2), mag);
    std::int32_t c = BTDevice::CRC16(m->data(), 0, static_cast<std::int32_t>(m->size() - 2));
    EXPECT_EQ((*m)[m->size() - 2], (c >> 8) & 0xFF);
    EXPECT_EQ((*m)[m->size() - 1], c & 0xFF);

    // Chip card with amount: terminal data after the track part, chip section still after it.
    auto chip = bytes({0xFF, 0xFF, 0x00, 0x02, 0xAB, 0xCD, 0x03, 0x9F, 0x02, 0x01, 0x77});
    auto r = BTDevice::rebuildCardData(chip, 3, "261208");
    ASSERT_TRUE(r);
    EXPECT_EQ(hex(*r).substr(0, hex(*r).size() - 4),
              "ffff"
              "0026"
              "abcd"
              "5f2a0201569f1a020156"
              "9f0201"
              "9a03261208"
              "9c0100"
              "9f34030203009f3501229f09020000"
              "039f020177");
    // Balance enquiry: zero amounts and type 31, the chip part is not copied in.
    auto b = BTDevice::rebuildCardData(chip, 1, "261208");
    ASSERT_TRUE(b);
    EXPECT_NE(hex(*b).find("9f0206000000000000"
                           "9f03060000000000009a03261208"
                           "9c0131"),
              std::string::npos);
    EXPECT_EQ(hex(*b).find("9f0201779a03"), std::string::npos);

    // A new track part over 255 bytes keeps its length in two bytes.
    ns::Data big = {0xFF, 0xFF, 0x01, 0x00};
    big.insert(big.end(), 256, 0x11);
    big.push_back(0x00);
    auto g = BTDevice::rebuildCardData(big, 2, "261208");
    ASSERT_TRUE(g);
    const std::size_t L = static_cast<std::size_t>((*g)[2]) << 8 | (*g)[3];
    EXPECT_GT(L, 255u);
    EXPECT_EQ((*g)[4 + L], 0x00);  // the chip section (m = 0) right after it

    // Lengths that do not fit the bytes received.
    for (auto bad : {bytes({0xFF, 0xFF, 0x00, 0x09, 0x01}),
                     bytes({0xFF, 0xFF, 0x00, 0x01, 0x01, 0x05, 0x01}), bytes({0xFF, 0xFF})})
        EXPECT_FALSE(BTDevice::rebuildCardData(bad, 3, "261208"));
}

TEST(ReaderCodec, LogMasksCardNumbersAndSecrets) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"pan 6222021234567890123 end", "pan 622202*********0123 end"},
                 {"pin 041234fedcba9876", "pin ****************"},
                 {"Connect to E7810A71-73AE", "Connect to E7810A71-73AE"},
                 {"startTrack times: 1 TrackType: 3", "startTrack times: 1 TrackType: 3"},
                 {"amount 000000012345", "amount 000000012345"}};
    for (auto& c : cases) EXPECT_EQ(BTDevice::maskSensitive(c.in), c.out);
}
