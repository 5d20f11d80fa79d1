#include <gtest/gtest.h>

#include "core/util/Base64Codec.h"

using namespace core;

namespace {

ns::Data bytes(std::string_view text) { return ns::Data(text.begin(), text.end()); }

std::optional<std::string> decodedText(const std::optional<ns::Data>& data) {
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

TEST(Base64CodecTest, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Codec::stringByEncodingData(bytes(plain)), encoded) << plain;
        EXPECT_EQ(Base64Codec::encodeData(bytes(plain)), bytes(encoded)) << plain;
        EXPECT_EQ(decodedText(Base64Codec::decodeData(bytes(encoded))), plain) << encoded;
        EXPECT_EQ(decodedText(Base64Codec::decodeString(encoded)), plain) << encoded;
    }
}

TEST(Base64CodecTest, AllByteValuesRoundTripInBothAlphabets) {
    ns::Data all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    for (std::size_t n : {1u, 2u, 3u, 4u, 255u, 256u}) {
        const ns::Data in(all.begin(), all.begin() + static_cast<long>(n));
        const auto standard = Base64Codec::stringByEncodingBytes(in.data(), in.size());
        ASSERT_TRUE(standard);
        EXPECT_EQ(standard->size(), (n + 2) / 3 * 4);
        EXPECT_EQ(Base64Codec::decodeString(*standard), in);
        for (bool padded : {true, false}) {
            const auto web = Base64Codec::stringByWebSafeEncodingData(in, padded);
            ASSERT_TRUE(web);
            EXPECT_EQ(web->find_first_of("+/"), std::string::npos);
            EXPECT_EQ(web->find('=') != std::string::npos, padded && n % 3 != 0);
            EXPECT_EQ(Base64Codec::webSafeDecodeString(*web), in) << *web;
        }
    }
}

TEST(Base64CodecTest, WebSafeAlphabetAndPadding) {
    const ns::Data in = {0xFB, 0xFF};  // standard "+/8="
    EXPECT_EQ(Base64Codec::stringByEncodingData(in), "+/8=");
    EXPECT_EQ(Base64Codec::stringByWebSafeEncodingData(in, true), "-_8=");
    EXPECT_EQ(Base64Codec::stringByWebSafeEncodingBytes(in.data(), in.size(), false), "-_8");
    EXPECT_EQ(Base64Codec::webSafeEncodeBytes(in.data(), in.size(), false), bytes("-_8"));
    EXPECT_EQ(Base64Codec::webSafeDecodeBytes("-_8", 3), in);
    EXPECT_EQ(Base64Codec::webSafeDecodeData(bytes("-_8=")), in);
    EXPECT_FALSE(Base64Codec::webSafeDecodeString("+/8="));
}

TEST(Base64CodecTest, DecoderSkipsWhitespace) {
    EXPECT_EQ(decodedText(Base64Codec::decodeString(" Zm9v\r\nYmFy\t")), "foobar");
    EXPECT_EQ(decodedText(Base64Codec::decodeString("Zm 9v Yg\n=\n=\n")), "foob");
    const std::uint8_t highBlanks[] = {'Z', 0xA0, 'm', 0xFF, '8', '='};
    EXPECT_EQ(decodedText(Base64Codec::decodeBytes(highBlanks, sizeof highBlanks)), "fo");
    // A zero byte ends the input.
    EXPECT_EQ(decodedText(Base64Codec::decodeBytes("Zm9v\0!!", 7)), "foo");
}

TEST(Base64CodecTest, StrictDecoderRefusals) {
    const std::pair<const char*, const char*> standardRefusals[] = {
        {"Zm-v", "web-safe character in the standard alphabet"},
        {"Zm_v", "web-safe character in the standard alphabet"},
        {"Zm9v!", "character outside the alphabet"},
        {"Zm8", "missing final padding"},
        {"Zg=", "single padding after two characters"},
        {"Zg= x", "something other than the second padding"},
        {"=", "padding at position 0"},
        {"Zm9v=", "padding at position 0 of a group"},
        {"Z===", "padding at position 1"},
        {"Zh==", "spare low bits not zero"},
        {"Zm9=", "spare low bits not zero"},
        {"Zg==Zg==", "more characters after the padding"},
        {"Zm8=x", "more characters after the padding"},
        {"Zm8==", "extra padding"},
        {"Z", "a lone character"},
        {"   \n", "only whitespace"},
        {"", "empty input"},
    };
    for (const auto& [text, why] : standardRefusals)
        EXPECT_FALSE(Base64Codec::decodeString(text)) << '"' << text << "\": " << why;

    EXPECT_FALSE(Base64Codec::decodeString("Zm9v\xC3\xA9"));  // non-ASCII text
    EXPECT_FALSE(Base64Codec::decodeData({}));
    EXPECT_FALSE(Base64Codec::decodeBytes(nullptr, 0));
    // The web-safe decoder takes a missing padding but no lone character or bad bits.
    EXPECT_EQ(decodedText(Base64Codec::webSafeDecodeString("Zm8")), "fo");
    EXPECT_FALSE(Base64Codec::webSafeDecodeString("Zm9vY"));
    EXPECT_FALSE(Base64Codec::webSafeDecodeString("Zh"));
    EXPECT_FALSE(Base64Codec::webSafeDecodeString("Zg="));
}

TEST(Base64CodecTest, EmptyInputGivesNothing) {
    EXPECT_FALSE(Base64Codec::stringByEncodingData({}));
    EXPECT_FALSE(Base64Codec::encodeData({}));
    EXPECT_FALSE(Base64Codec::encodeBytes(nullptr, 0));
    EXPECT_FALSE(Base64Codec::stringByWebSafeEncodingData({}, true));
    EXPECT_FALSE(Base64Codec::webSafeEncodeData({}, false));
    EXPECT_FALSE(Base64Codec::webSafeDecodeString(""));
}

}  // namespace
