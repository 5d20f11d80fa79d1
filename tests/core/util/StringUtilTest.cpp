/*
 * Checks the formatting of phone, card and identity numbers and of money, mostly through tables of
 * input and expected output. Helpers with one signature share a table through a function pointer;
 * the money helpers take an ns::Value, so a missing value, a text and a number can be passed
 * alike.
 */
#include <gtest/gtest.h>

#include "core/util/IOSVersionUtils.h"
#include "core/util/StringUtil.h"

using namespace core;

namespace {

TEST(StringUtilTest, FormattingAndMasking) {
    using F = std::string (*)(std::string_view);
    struct Case {
        // Only labels the failure message; op decides what runs.
        const char* name;
        F op;
        std::string in;
        std::string out;
    };
    // Length decides in several rows: 11 phone digits split 3-4-4, while 10 come back unchanged.
    // Cards are grouped by four from the left once old blanks are dropped, so 19 digits end in a
    // group of three. The masked card keeps 6 digits in front and 4 behind, which turns 8 of 16
    // into stars; 12 digits stay as they are.
    const Case cases[] = {
        {"trim", StringUtil::stringTrim, " 138 0013 8000 ", "13800138000"},
        {"trim", StringUtil::stringTrim, "\t a", "\ta"},  // only blanks
        {"phone", StringUtil::stringPhoneFormat, "13800138000", "138 0013 8000"},
        {"phone", StringUtil::stringPhoneFormat, "1380013800", "1380013800"},
        {"card", StringUtil::stringCardNoFormat, "6222021234567890123", "6222 0212 3456 7890 123"},
        {"card", StringUtil::stringCardNoFormat, "6222 0212 34", "6222 0212 34"},
        {"card", StringUtil::stringCardNoFormat, "   ", ""},
        {"card2", StringUtil::stringCardNoFormat2, "6222021234567890", "622202********7890"},
        {"card2", StringUtil::stringCardNoFormat2, "622202123456", "622202123456"},
        {"id", StringUtil::stringIdCardFormat, "110101199001011234", "110101********1234"},
        {"yys", StringUtil::stringYYScodeForString, "0", "中国移动"},
        {"yys", StringUtil::stringYYScodeForString, "1", "中国联通"},
        {"yys", StringUtil::stringYYScodeForString, "2", "中国电信"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.op(c.in), c.out) << c.name << " " << c.in;
}

TEST(StringUtilTest, MoneyFormats) {
    EXPECT_EQ(StringUtil::stringMoneyFormat(""), "");
    // A missing value gives an empty text, like an empty string, and not a lone unit.
    EXPECT_EQ(StringUtil::stringMoneyFormat(ns::Value()), "");
    EXPECT_EQ(StringUtil::stringMoneyFormat("8"), "8元");
    EXPECT_EQ(StringUtil::stringMoneyFormat(8), "8元");

    // The fraction is filled up to two places.
    EXPECT_EQ(StringUtil::stringMoneyFormat2("12.5"), "12.50");
    EXPECT_EQ(StringUtil::stringMoneyFormat2(""), "");
    EXPECT_EQ(StringUtil::stringMoneyFormat2(ns::Value()), "");

    struct Case {
        ns::Value in;
        std::string out;
    };
    // Commas count from the decimal point leftwards: 1234567.891 splits into 1, 234 and 567. The
    // fraction is neither rounded nor filled up, and the minus sign does not count as a digit.
    const Case grouped[] = {{"1234567.891", "1,234,567.891"}, {"1000", "1,000"}, {"12.5", "12.5"},
                            {"-1234.5", "-1,234.5"},          {"0", "0"},        {"999", "999"}};
    for (const auto& c : grouped) EXPECT_EQ(StringUtil::stringMoneyFormat3(c.in), c.out);
}

TEST(StringUtilTest, PrependAndValidateNull) {
    // The second argument comes first in the result.
    EXPECT_EQ(StringUtil::prepend("元", "8"), "8元");
    EXPECT_TRUE(StringUtil::validateNull(ns::Value()));
    EXPECT_TRUE(StringUtil::validateNull(ns::Value::null()));
    EXPECT_TRUE(StringUtil::validateNull(""));
    // A blank counts as content; only missing, null and empty values are null here.
    EXPECT_FALSE(StringUtil::validateNull(" "));
    EXPECT_TRUE(IOSVersionUtils::ge_4_2());
}

}  // namespace
