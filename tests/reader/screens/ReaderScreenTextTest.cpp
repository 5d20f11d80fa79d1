#include <gtest/gtest.h>

#include "reader/screens/ReaderScreenText.h"

namespace {

TEST(ReaderScreenTextTest, TypePrefixesKeepTheListOrderOnce) {
    struct Case {
        std::vector<std::string> types, prefixes;
    };
    const Case cases[] = {
        {{"2201", "1299", "1234"}, {"22", "12"}},
        {{}, {}},
        {{"9", "91", "9"}, {"9", "91"}},  // a short type is taken whole
        {{"刷卡器A", "刷卡B"}, {"刷卡"}},
    };
    for (const Case& c : cases) EXPECT_EQ(reader::typePrefixes(c.types), c.prefixes);
}

TEST(ReaderScreenTextTest, BackslashNBecomesALineBreak) {
    EXPECT_EQ(reader::withLineBreaks("1、a\\n2、b\\n"), "1、a\n2、b\n");
    EXPECT_EQ(reader::withLineBreaks("a\\\\nb"), "a\\\nb");
    EXPECT_EQ(reader::withLineBreaks("plain"), "plain");
}

}  // namespace
