/*
 * Checks property lists by writing values to a file and reading them back, and by parsing XML and
 * binary input held in memory. Writing is strict: a value with no property list form is refused as
 * a whole. Reading answers a nil value for content it cannot parse and for a missing file alike,
 * so a caller cannot tell these two apart from the result.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "tests/support/home/TempHome.h"

namespace {

// The value of "big" is 2^53 + 1, which a double cannot hold: an integer passed through one would
// come back as 9007199254740992. The keys are deliberately out of alphabetical order, so sorting
// them would show.
ns::Value everyKind() {
    ns::Dictionary nested{{"z-last-added-first", 1}, {"a", "b"}};
    return ns::Dictionary{
        {"yes", true},
        {"no", false},
        {"negative", -42},
        {"big", 9007199254740993LL},
        {"unsignedSmall", 7u},
        {"real", 2.5},
        {"text", "收款 & <提现> \"ok\""},
        {"empty", ""},
        {"data", ns::Data{0, 1, 2, 0xff}},
        {"date", ns::Date{1456704000}},  // 2016-02-29T00:00:00Z
        {"array", ns::Array{1, "two", ns::Array{}, ns::Dictionary{}}},
        {"nested", nested},
    };
}

TEST(PlistTest, RoundTripOfEveryKindKeepsOrder) {
    testsupport::TempDir tmp{"ns-test"};
    const std::string path = tmp / "all.plist";
    ASSERT_TRUE(ns::Plist::write(path, everyKind()));
    ns::Value back = ns::Plist::read(path);
    ASSERT_TRUE(back.isDictionary());

    ns::Value expected = everyKind();
    // Plists carry one kind of integer: small unsigned ones come back signed.
    expected.dictionary()->set("unsignedSmall", 7);
    EXPECT_EQ(back, expected);
    const ns::Value original = everyKind();
    // The key lists are vectors, so this pins the order of the keys as well as their names.
    EXPECT_EQ(back.dictionary()->keys(), original.dictionary()->keys());
    EXPECT_EQ(back["nested"].dictionary()->keys(),
              (std::vector<std::string>{"z-last-added-first", "a"}));
    EXPECT_EQ(back["text"].str(), "收款 & <提现> \"ok\"");
}

TEST(PlistTest, ValuesWithoutAPlistFormAreRefused) {
    testsupport::TempDir tmp{"ns-test"};
    const std::string path = tmp / "bad.plist";
    // One unsupported value is enough to refuse the dictionary or array around it, as the null
    // under "n" and the decimal after a valid 1 show.
    const ns::Value cases[] = {
        ns::Value(),
        ns::Value::null(),
        ns::Dictionary{{"n", ns::Value::null()}},
        ns::Array{1, *ns::Decimal::fromString("1.5")},
        ns::Value(18446744073709551615ULL),  // would come back as -1
    };
    for (const auto& v : cases) {
        EXPECT_FALSE(ns::Plist::toXML(v));
        EXPECT_FALSE(ns::Plist::write(path, v));
    }
    // All cases share one path, so a file left by any refused write would be found here.
    EXPECT_FALSE(ns::fileExists(path));
}

TEST(PlistTest, ReadsHandWrittenXmlWithCommentsAndRejectsJunk) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<!-- a comment -->
	<key>host</key>
	<string>pos.example.com</string>
	<key>port</key>
	<integer>8443</integer>
	<key>on</key>
	<true/>
</dict>
</plist>)";
    ns::Value v = ns::Plist::parse(ns::Data(xml.begin(), xml.end()));
    // The XML comment leaves no entry behind, and the values keep their types: 8443 is an integer
    // and on is a boolean, not text.
    EXPECT_EQ(v,
              ns::Value(ns::Dictionary{{"host", "pos.example.com"}, {"port", 8443}, {"on", true}}));

    // The last text has a key without a value and a dictionary that is never closed; no partial
    // result may come from it.
    const std::string junk[] = {"", "not a plist", "<plist><dict><key>a</key></plist>"};
    for (const auto& j : junk)
        EXPECT_TRUE(ns::Plist::parse(ns::Data(j.begin(), j.end())).isNil()) << j;
    EXPECT_TRUE(ns::Plist::read("/nonexistent/x.plist").isNil());
}

TEST(PlistTest, ReadsBinaryPlists) {
    // {"a": 1, "b": "x"} in the binary form.
    const ns::Data bin = {0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd2, 0x01, 0x03, 0x02,
                          0x04, 0x51, 0x61, 0x10, 0x01, 0x51, 0x62, 0x51, 0x78, 0x08, 0x0d, 0x0f,
                          0x11, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x15};
    // The same call takes XML and binary input, so the form has to be told from the bytes
    // themselves.
    ns::Value v = ns::Plist::parse(bin);
    EXPECT_EQ(v["a"].intValue(), 1);
    EXPECT_EQ(v["b"].str(), "x");
}

}  // namespace
