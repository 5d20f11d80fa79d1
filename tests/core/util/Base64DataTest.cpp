#include <gtest/gtest.h>

#include "core/util/NSDataBase64.h"

using namespace core;

namespace {

ns::Data bytes(std::string_view text) { return ns::Data(text.begin(), text.end()); }

TEST(NSDataBase64Test, EncodesLinesOf64CharactersSeparatedByCrLf) {
    const ns::Data in(49, 0x00);
    const std::string out = NSDataBase64::base64EncodedString(in);
    EXPECT_EQ(out, std::string(64, 'A') + "\r\nAA==");
    EXPECT_EQ(NSDataBase64::base64EncodedString(ns::Data(48, 0x00)), std::string(64, 'A'));
    EXPECT_EQ(NSDataBase64::base64EncodedString(ns::Data(96, 0x00)),
              std::string(64, 'A') + "\r\n" + std::string(64, 'A'));
    EXPECT_EQ(NSDataBase64::base64EncodedString(bytes("fo")), "Zm8=");
    EXPECT_EQ(NSDataBase64::base64EncodedString(bytes("f")), "Zg==");
    EXPECT_EQ(NSDataBase64::base64EncodedString({}), "");
}

TEST(NSDataBase64Test, DecoderSkipsEverythingOutsideTheAlphabet) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9vYmFy", "foobar"},
        {"Zm=9v\r\nYm\xC3\xA9"
         "Fy",
         "foobar"},
        {"=Z=m=8=", "fo"},
        {"Zm9vYg", "foob"},
        {"Zm9vY", "foo"},  // a final single character gives nothing
        {"-_!", ""},
        {"", ""},
    };
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(NSDataBase64::dataFromBase64String(text), bytes(plain)) << text;
}

TEST(NSDataBase64Test, RoundTripsAcrossLineBreaks) {
    ns::Data in;
    for (int i = 0; i < 200; ++i) in.push_back(static_cast<std::uint8_t>(i * 7));
    EXPECT_EQ(NSDataBase64::dataFromBase64String(NSDataBase64::base64EncodedString(in)), in);
}

}  // namespace
