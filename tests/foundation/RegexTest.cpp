/*
 * Checks that fullMatch needs the pattern to cover the whole text, while firstMatch looks for a
 * part of it.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Regex.h"

namespace {

TEST(RegexTest, FullMatchSemantics) {
    struct Case {
        const char* pattern;
        std::string text;
        bool matches;
    };
    // In the last row each emoji takes four bytes and two UTF-16 units, yet .{2} matches the pair
    // because it counts two code points.
    const Case cases[] = {
        {"\\d{6}", "123456", true},
        {"\\d{6}", "1234567", false},  // the whole text must match, not a part
        {"\\d{6}", "a123456", false},
        {"[\\u4e00-\\u9fa5]+", "张三", true},
        {"[\\u4e00-\\u9fa5]+", "张三a", false},
        {"[\\u4e00-\\u9fa5]{2,4}", "张", false},
        {"^1[0-9]{10}$", "13800138000", true},
        {"[A-Za-z0-9]+", "", false},
        {"a*", "", true},
        {".{2}", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},  // code points, not code units
    };
    for (const auto& c : cases)
        EXPECT_EQ(ns::Regex::fullMatch(c.pattern, c.text), c.matches)
            << c.pattern << " / " << c.text;
}

TEST(RegexTest, InvalidPatternMatchesNothing) {
    EXPECT_FALSE(ns::Regex::compile("[abc").has_value());
    // A bad pattern gives a plain false, so a caller who must tell it from a mismatch has to use
    // compile.
    EXPECT_FALSE(ns::Regex::fullMatch("[abc", "a"));
    EXPECT_FALSE(ns::Regex::fullMatch("(", ""));
}

TEST(RegexTest, CompiledReuseCaseAndSearch) {
    const auto re = ns::Regex::compile("ab\\d");
    ASSERT_TRUE(re);
    EXPECT_TRUE(re->matches("ab1"));
    EXPECT_FALSE(re->matches("ab12"));
    // Ranges count UTF-16 units: the two Chinese characters take one each, so the match starts at
    // 2, not at byte 6.
    EXPECT_EQ(re->firstMatch("中中ab3x"), (ns::Range{2, 3}));
    EXPECT_FALSE(re->firstMatch("xyz").found());
    EXPECT_TRUE(ns::Regex::fullMatch("abc", "ABC", ns::Regex::CaseInsensitive));
    EXPECT_FALSE(ns::Regex::fullMatch("abc", "ABC"));
}

}  // namespace
