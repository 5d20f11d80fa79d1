/*
 * Checks string helpers that store UTF-8 but count positions and lengths in UTF-16 units. The
 * mixed sample has characters of one, three and four bytes, so counting bytes or code points
 * instead would give wrong results. Ranges outside the text are clamped and never treated as
 * errors.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Strings.h"

namespace {

// "a中😀b": a=1 unit, 中=1 unit, 😀=2 units (a surrogate pair), b=1 unit.
const std::string kMixed =
    "a\xE4\xB8\xAD\xF0\x9F\x98\x80"
    "b";

TEST(StringsTest, Utf16RoundTripAndLength) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {{"", 0}, {"abc", 3}, {"中文", 2}, {kMixed, 5}, {"\xC3\xA9", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ns::utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(ns::toUtf16(c.text).size(), c.units) << c.text;
        EXPECT_EQ(ns::toUtf8(ns::toUtf16(c.text)), c.text) << c.text;
    }
}

TEST(StringsTest, MalformedInputBecomesReplacementCharacter) {
    // The literal is split because "\xFFb" would be read as a single escape, b being a hex digit.
    EXPECT_EQ(ns::toUtf8(ns::toUtf16("a\xFF"
                                     "b")),
              "a\xEF\xBF\xBD"
              "b");
    // Two bytes of a three-byte character remain, and each becomes a replacement character of its
    // own.
    EXPECT_EQ(ns::toUtf8(ns::toUtf16("\xE4\xB8")), "\xEF\xBF\xBD\xEF\xBF\xBD");  // cut short
    EXPECT_EQ(ns::toUtf8(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");         // lone half
}

TEST(StringsTest, SubstringsAreClampedInUtf16Units) {
    struct Case {
        ns::Range range;
        std::string expected;
    };
    // In units, a is 0, 中 is 1, the emoji is 2 and 3, and b is 4. A cut through the pair leaves
    // half of it, which turns into a replacement character in UTF-8. Adding NotFound to itself
    // would wrap round, so the end must not be found by a plain sum.
    const Case cases[] = {
        {{0, 2}, "a中"},
        {{1, 1}, "中"},
        {{2, 2}, "\xF0\x9F\x98\x80"},
        {{4, 10}, "b"},                      // length past the end
        {{9, 3}, ""},                        // location past the end
        {{3, 1}, "\xEF\xBF\xBD"},            // the low half of the pair alone
        {{ns::NotFound, ns::NotFound}, ""},  // no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(ns::substringWithRange(kMixed, c.range), c.expected)
            << c.range.location << "," << c.range.length;
    EXPECT_EQ(ns::substringFromIndex(kMixed, 4), "b");
    EXPECT_EQ(ns::substringToIndex(kMixed, 2), "a中");
    EXPECT_EQ(ns::substringToIndex(kMixed, 99), kMixed);
}

TEST(StringsTest, CharacterAtIndexAnswersZeroPastTheEnd) {
    EXPECT_EQ(ns::characterAtIndex(kMixed, 1), u'中');
    EXPECT_EQ(ns::characterAtIndex(kMixed, 2), u'\xD83D');
    // Five is the length, so the last valid index is 4.
    EXPECT_EQ(ns::characterAtIndex(kMixed, 5), 0);
}

TEST(StringsTest, ReplaceCharactersInRange) {
    struct Case {
        std::string text;
        ns::Range range;
        std::string replacement;
        std::string expected;
    };
    // The range may be empty, which inserts, and the replacement may be empty, which deletes. A
    // start of 7 in a text of 3 moves to the end, so the text is appended.
    const Case cases[] = {
        {"中文abc", {1, 1}, "国", "中国abc"},
        {"abc", {3, 0}, "中", "abc中"},  // typing at the end
        {"abc", {1, 2}, "", "a"},        // deleting
        {"abc", {7, 2}, "x", "abcx"},    // past the end is clamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(ns::replaceCharactersInRange(c.text, c.range, c.replacement), c.expected);
}

TEST(StringsTest, SearchPrefixSuffix) {
    EXPECT_EQ(ns::rangeOfString("中文abc", "ab"), (ns::Range{2, 2}));
    EXPECT_FALSE(ns::rangeOfString("abc", "x").found());
    // An empty search text is never found, and it is no prefix either, unlike in the standard
    // library.
    EXPECT_FALSE(ns::rangeOfString("abc", "").found());
    EXPECT_TRUE(ns::containsString("a.b", "."));
    EXPECT_TRUE(ns::hasPrefix("http://x", "http"));
    EXPECT_FALSE(ns::hasPrefix("abc", ""));
    EXPECT_TRUE(ns::hasSuffix("a.png", ".png"));
    EXPECT_FALSE(ns::hasSuffix("png", "a.png"));
}

TEST(StringsTest, ReplaceSplitJoin) {
    EXPECT_EQ(ns::replaceOccurrences("a-b-c", "-", ""), "abc");
    // With nothing to search for, the text comes back unchanged.
    EXPECT_EQ(ns::replaceOccurrences("aaa", "", "x"), "aaa");
    using V = std::vector<std::string>;
    // Neighbouring separators give an empty piece between them, and an empty text gives one empty
    // piece, not an empty list.
    EXPECT_EQ(ns::componentsSeparatedByString("a,b,,c", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(ns::componentsSeparatedByString("", ","), (V{""}));
    EXPECT_EQ(ns::componentsJoinedByString({"a", "b"}, "|"), "a|b");
}

TEST(StringsTest, Trimming) {
    struct Case {
        std::string text;
        std::string spaces;
        std::string spacesAndNewlines;
    };
    // Plain trimming stops at a newline, so the second row keeps even the spaces inside its
    // newlines. Spaces between words stay in both variants.
    const Case cases[] = {
        {"  a b  ", "a b", "a b"},
        {"\n a \n", "\n a \n", "a"},
        {"\t\xE3\x80\x80中\xE3\x80\x80", "中", "中"},  // ideographic space
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ns::trimWhitespace(c.text), c.spaces);
        EXPECT_EQ(ns::trimWhitespaceAndNewlines(c.text), c.spacesAndNewlines);
    }
}

TEST(StringsTest, CaseAndFormat) {
    EXPECT_EQ(ns::uppercaseString("abc中"), "ABC中");
    EXPECT_EQ(ns::lowercaseString("ABC"), "abc");
    // The sum 2.005 is stored slightly below that value, so two decimals give 2.00 and not 2.01.
    EXPECT_EQ(ns::stringWithFormat("%.2f|%d|%s", 1.005 + 1, 42, "x"), "2.00|42|x");
    // A long result must come back whole, not cut to some fixed buffer size.
    EXPECT_EQ(ns::stringWithFormat("%s", std::string(300, 'z').c_str()).size(), 300u);
}

}  // namespace
