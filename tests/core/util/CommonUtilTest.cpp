#include <gtest/gtest.h>

#include "core/session/Global.h"
#include "core/util/BitUtils.h"
#include "core/util/CommonUtil.h"

using namespace core;

namespace {

TEST(CommonUtilTest, Md5SignIsUpperCaseHex) {
    EXPECT_EQ(CommonUtil::md5_sign(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CommonUtil::md5_sign("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CommonUtil::md5_sign("中文").size(), 32u);  // UTF-8 bytes
    EXPECT_EQ(CommonUtil::md5_sign("中文"), CommonUtil::md5_sign("\xE4\xB8\xAD\xE6\x96\x87"));
}

TEST(CommonUtilTest, EncodeAppendsTheSalt) {
    const std::string salt = "||qpwzmvbxlcnrhtgsyefdakoijqwmzpxvbn$#@$#@^&^&^&vhrtbqmzlkwpfsnxcy";
    ASSERT_EQ(salt.size(), 66u);
    EXPECT_EQ(CommonUtil::encode("pwd"), CommonUtil::md5_sign("pwd" + salt));
}

TEST(CommonUtilTest, ValidatorChecksInOrderWithItsMessages) {
    const std::vector<std::string> rules = {"^\\d{11}$", "^\\d{4}$", "CH", "PWD"};
    const std::vector<std::string> empty = {"请输入手机号", "请输入验证码", "请输入姓名",
                                            "请输入密码"};
    const std::vector<std::string> wrong = {"手机号格式错误", "验证码错误", "姓名须为中文",
                                            "密码格式错误"};
    struct Case {
        ns::Array values;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {{"13800138000", "1234", "张三", "abc123"}, std::nullopt},
        {{ns::Value(), "1234", "张三", "abc123"}, "请输入手机号"},
        {{" \t ", "1234", "张三", "abc123"}, "请输入手机号"},
        {{"1380013800", "", "张三", "abc123"}, "手机号格式错误"},  // first failure wins
        {{"13800138000", "12a4", "张三", "abc123"}, "验证码错误"},
        {{"13800138000", "1234", "张三a", "abc123"}, "姓名须为中文"},
        {{"13800138000", "1234", "张三", "ab123"}, "密码格式错误"},   // 5 characters
        {{"13800138000", "1234", "张三", "abcdef"}, "密码格式错误"},  // no digit
        {{"13800138000", "1234", "张三", "123456"}, "密码格式错误"},  // no letter
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonUtil::commonValidateMessage(c.values, rules, empty, wrong), c.message)
            << (c.values.empty() ? "" : c.values[0].str());
}

TEST(CommonUtilTest, GoodPasswordDoesNotSkipTheFieldsAfterIt) {
    const ns::Array values = {"abc123", "1234x"};
    EXPECT_EQ(CommonUtil::commonValidateMessage(values, {"PWD", "^\\d{4}$"}, {"a", "b"},
                                                {"密码格式错误", "验证码错误"}),
              "验证码错误");
}

TEST(CommonUtilTest, ValidatorSurvivesShortLists) {
    // No rule: only emptiness is checked; no message: an empty one.
    EXPECT_EQ(CommonUtil::commonValidateMessage({"x", "y"}, {"^x$"}, {}, {}), std::nullopt);
    EXPECT_EQ(CommonUtil::commonValidateMessage({"x", ""}, {"^x$"}, {}, {}), "");
}

TEST(CommonUtilTest, NullStrAndRegexRules) {
    EXPECT_TRUE(CommonUtil::commonValidateNullStr(ns::Value()));
    EXPECT_TRUE(CommonUtil::commonValidateNullStr(""));
    EXPECT_TRUE(CommonUtil::commonValidateNullStr(" \t"));
    EXPECT_FALSE(CommonUtil::commonValidateNullStr(" a "));
    EXPECT_FALSE(CommonUtil::commonValidateNullStr("\n"));  // only blanks and tabs count

    EXPECT_TRUE(CommonUtil::commonRegex("张三", "CH"));
    EXPECT_FALSE(CommonUtil::commonRegex("", "CH"));
    EXPECT_TRUE(CommonUtil::commonRegex("1234", "^\\d{4}$"));
    EXPECT_FALSE(CommonUtil::commonRegex("12345", "\\d{4}"));  // whole text
    EXPECT_FALSE(CommonUtil::commonRegex("1", "[0-9"));        // bad rule: no match
}

TEST(CommonUtilTest, CharacterClassesOverWholeTexts) {
    using F = bool (*)(std::string_view);
    struct Case {
        const char* name;
        F op;
        std::string text;
        bool expected;
    };
    const Case cases[] = {
        {"pwd", CommonUtil::commonRegexPwd, "a1", true},
        {"pwd", CommonUtil::commonRegexPwd, "1111", false},
        {"pwd", CommonUtil::commonRegexPwd, "abcd", false},
        {"pwd", CommonUtil::commonRegexPwd, "中a-1", true},
        {"allCH", CommonUtil::isIncludeNumbersAndPunctuation, "中文", true},
        {"allCH", CommonUtil::isIncludeNumbersAndPunctuation, "中1", false},
        {"allCH", CommonUtil::isIncludeNumbersAndPunctuation, "", false},
        {"allCH", CommonUtil::commonRegexCHStr, "\xE9\xBE\xA5", true},   // U+9FA5
        {"allCH", CommonUtil::commonRegexCHStr, "\xE9\xBE\xA6", false},  // U+9FA6
        {"allCH", CommonUtil::commonRegexCHStr, "\xE3\x80\x82", false},  // "。"
        {"digits", CommonUtil::isIncludeNumbers, "0123", true},
        {"digits", CommonUtil::isIncludeNumbers, "", false},
        {"digits", CommonUtil::isIncludeNumbers, "1.5", false},
        {"letters", CommonUtil::isIncludePunctuation, "abcXYZ", true},
        {"letters", CommonUtil::isIncludePunctuation, "", true},
        {"letters", CommonUtil::isIncludePunctuation, "abc1", false},
        {"letters", CommonUtil::isIncludePunctuation, "a-b", false},
        {"money", CommonUtil::isIncludeMoney, "12.50", true},
        {"money", CommonUtil::isIncludeMoney, "12,50", false},
        {"email", CommonUtil::isIncludeEmail, "@._", true},
        {"email", CommonUtil::isIncludeEmail, "@a", false},
        {"anyCH", CommonUtil::isIncludeCHStr, "abc中", true},
        {"anyCH", CommonUtil::isIncludeCHStr2, "abc", false},
        {"anyCH", CommonUtil::isIncludeCHStr, "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.op(c.text), c.expected) << c.name << " " << c.text;
}

// Flags: Chinese, digits, letters, money.
struct FilterCase {
    const char* why;
    std::string text;
    ns::Range range;
    std::string replacement;
    int max;
    bool ch, num, letters, money;
    bool accepted;
    std::string textAfter;  // the field's text after the call
};

TEST(CommonUtilTest, CharacterFilter) {
    const FilterCase cases[] = {
        {"digit typed", "12", {2, 0}, "3", 6, false, true, false, false, true, "12"},
        {"letter in digit field", "12", {2, 0}, "a", 6, false, true, false, false, false, "12"},
        {"Chinese allowed", "张", {1, 0}, "三", 4, true, false, false, false, true, "张"},
        {"Chinese refused", "12", {2, 0}, "三", 6, false, true, false, false, false, "12"},
        {"outside 4e00-9fa5", "", {0, 0}, "。", 6, true, false, false, false, false, ""},
        {"one-character range passes any class",
         "12",
         {1, 1},
         "a",
         6,
         false,
         true,
         false,
         false,
         true,
         "12"},
        {"full field refuses typing",
         "123456",
         {6, 0},
         "7",
         6,
         false,
         true,
         false,
         false,
         false,
         "123456"},
        {"delete key in a full field",
         "123456",
         {5, 1},
         "",
         6,
         false,
         true,
         false,
         false,
         true,
         "123456"},
        {"deleting a selection in a full field",
         "123456",
         {2, 3},
         "",
         6,
         false,
         true,
         false,
         false,
         true,
         "123456"},
        {"paste that fits", "12", {2, 0}, "345", 6, false, true, false, false, true, "12"},
        {"paste that overflows is cut",
         "1234",
         {4, 0},
         "56789",
         6,
         false,
         true,
         false,
         false,
         false,
         "123456"},
        {"overflowing paste lands at the cursor",
         "1234",
         {0, 0},
         "567",
         6,
         false,
         true,
         false,
         false,
         false,
         "567123"},
        {"paste mid-text may not exceed the maximum",
         "12345",
         {0, 0},
         "67",
         6,
         false,
         true,
         false,
         false,
         false,
         "671234"},
        {"paste with one bad character",
         "",
         {0, 0},
         "12a",
         6,
         false,
         true,
         false,
         false,
         false,
         ""},
        {"money characters", "1", {1, 0}, ".", 8, false, false, false, true, true, "1"},
        {"Chinese length counts UTF-16 units",
         "中文中",
         {3, 0},
         "文",
         4,
         true,
         false,
         false,
         false,
         true,
         "中文中"},
        {"Chinese paste cut at the maximum",
         "中",
         {1, 0},
         "文中文中",
         3,
         true,
         false,
         false,
         false,
         false,
         "中文中"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CommonUtil::Custom_textField(text, c.range, c.replacement, c.max, c.ch, c.num,
                                               c.letters, c.money),
                  c.accepted)
            << c.why;
        EXPECT_EQ(text, c.textAfter) << c.why;
    }
}

TEST(CommonUtilTest, CharacterFilterEmailForm) {
    std::string text = "a";
    EXPECT_TRUE(
        CommonUtil::Custom_textField(text, {1, 0}, "@", 20, false, true, true, false, true));
    EXPECT_FALSE(
        CommonUtil::Custom_textField(text, {1, 0}, "@", 20, false, true, true, false, false));
    EXPECT_FALSE(
        CommonUtil::Custom_textField(text, {1, 0}, "#", 20, false, true, true, true, true));
}

TEST(CommonUtilTest, CharacterFilterNeverSplitsASurrogatePair) {
    std::string text;
    // A pasted emoji is no allowed class; with the one-unit exemption it reaches the cut.
    EXPECT_FALSE(CommonUtil::Custom_textField(text, {0, 1}, "ab\xF0\x9F\x98\x80", 3, false, false,
                                              true, false));
    EXPECT_EQ(text, "ab");
}

TEST(CommonUtilTest, MoneyFilter) {
    struct Case {
        std::string text;
        ns::Range range;
        std::string replacement;
        bool accepted;
    };
    const Case cases[] = {
        {"12.34", {5, 0}, "5", false},  // a third decimal at the end
        {"12.34", {0, 0}, "5", true},   // before the point is always allowed
        {"12.34", {2, 0}, "5", true},   // right before the point
        {"12.34", {3, 0}, "5", false},  // between the point and two decimals
        {"12.3", {4, 0}, "4", true},
        {"12.3", {3, 0}, "4", true},
        {"12.34", {4, 1}, "9", true},  // replacing a decimal
        {"12", {2, 0}, "5", true},
        {"12", {2, 0}, ".", true},
        {"12.3", {4, 0}, ".", false},  // a second point
        {"12", {2, 0}, "a", false},
        {"12", {2, 0}, "\n", true},   // the return key
        {"12.34", {4, 1}, "", true},  // deleting
        {"", {0, 0}, "", true},
        {"1", {1, 0}, "5abc", true},  // only the first character decides
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonUtil::textField_money(c.text, c.range, c.replacement), c.accepted)
            << c.text << " @" << c.range.location << " +" << c.replacement;
}

TEST(CommonUtilTest, DisplayHelpers) {
    using F = std::string (*)(std::string_view);
    struct Case {
        F op;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {CommonUtil::getMobileNumberByCustom, "13800138000", "138 0013 8000"},
        {CommonUtil::getMobileNumberByCustom, "138001380001", "138001380001"},
        {CommonUtil::getMobileNumberByNomal, "138 0013 8000", "13800138000"},
        {CommonUtil::getMobileNumberByNomal, "138001380001", "138001380001"},
        {CommonUtil::getCryptoMobileNumber, "13800138000", "138*****000"},
        {CommonUtil::getCryptoMobileNumber, "1380013800", ""},
        {CommonUtil::getCryptoCardNo, "622202123456789", "622202123456789"},
        {CommonUtil::getCryptoCardNo, "6222021234567890", "622202****7890"},
        {CommonUtil::getCryptoCardNo, "6222021234567890123", "622202****0123"},
        {CommonUtil::getCryptoIdNumber, "110101199001011234", "110101********1234"},
        {CommonUtil::getCryptoIdNumber, "110101199001", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.op(c.in), c.out) << c.in;

    EXPECT_EQ(CommonUtil::getCustomStrForNull(ns::Value()), "--");
    EXPECT_EQ(CommonUtil::getCustomStrForNull(ns::Value::null()), "--");
    EXPECT_EQ(CommonUtil::getCustomStrForNull(""), "--");
    EXPECT_EQ(CommonUtil::getCustomStrForNull("中"), "中");
}

TEST(CommonUtilTest, RarelyUsedOperations) {
    struct Yys {
        const char* mobile;
        int code;
    };
    const Yys yys[] = {
        {"13012345678", 1}, {"18612345678", 1}, {"13412345678", 0}, {"18812345678", 0},
        {"13312345678", 2}, {"18912345678", 2}, {"17012345678", 0}, {"", 0}};
    for (const auto& y : yys) {
        EXPECT_EQ(CommonUtil::getYYSbyMobileNumber(y.mobile), y.code) << y.mobile;
        EXPECT_EQ(CommonUtil::getStrYYSbyMobileNumber(y.mobile), std::to_string(y.code));
    }

    EXPECT_EQ(CommonUtil::getAmOrPmAtHour("张三", 5), "夜深了，张三，早点休息");
    EXPECT_EQ(CommonUtil::getAmOrPmAtHour("张三", 6), "上午好，张三");
    EXPECT_EQ(CommonUtil::getAmOrPmAtHour("张三", 12), "下午好，张三");
    EXPECT_EQ(CommonUtil::getAmOrPmAtHour("张三", 18), "晚上好，张三");
    EXPECT_FALSE(CommonUtil::getAmOrPm("x").empty());

    EXPECT_EQ(CommonUtil::validateMoney("1.234"), "金额小数位数不能超过两位");
    EXPECT_EQ(CommonUtil::validateMoney("1.2.3"), "金额格式不正确");
    EXPECT_EQ(CommonUtil::validateMoney("1.23"), std::nullopt);
    EXPECT_EQ(CommonUtil::validateMoney("123"), std::nullopt);

    EXPECT_EQ(
        CommonUtil::CreateReqParams(ns::Dictionary{{"type", "BPOS_登录"}, {"@用户编号", "?"}}),
        "{\"type\":\"BPOS_登录\",\"@用户编号\":\"?\"}");

    EXPECT_TRUE(CommonUtil::validateOneItem(ns::Value(), "any"));
    EXPECT_TRUE(CommonUtil::validateRegexItem("abc", "a.c"));
    EXPECT_FALSE(CommonUtil::validateRegexItem("abcd", "a.c"));
    EXPECT_TRUE(CommonUtil::validateNullItem(ns::Value::null()));
    EXPECT_FALSE(CommonUtil::validateNullItem(0));
}

TEST(BitUtilsTest, LowByteOffsets) {
    struct Case {
        std::int32_t flag;
        int offset;
        bool set;
    };
    const Case cases[] = {{0x101, 1, true}, {0x101, 9, false}, {0x101, 0, false},
                          {0x80, 8, true},  {0x7F, 8, false},  {-1, 32, false},
                          {0x02, 2, true},  {0x02, 1, false},  {-1, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BitUtils::isSetBitWithFlag(c.flag, c.offset), c.set) << c.flag << "/" << c.offset;
}

}  // namespace

TEST(CommonUtilTest, LoggedInWhileTheSessionHoldsACredential) {
    Global::reset();
    EXPECT_FALSE(CommonUtil::isUserLogin());
    Global::setLoginFlag("TOKEN");
    EXPECT_TRUE(CommonUtil::isUserLogin());
    Global::logout();
    EXPECT_FALSE(CommonUtil::isUserLogin());
}
