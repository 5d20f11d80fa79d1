#include "core/util/CommonUtil.h"

#include <ctime>

#include "core/json/JSONWriter.h"
#include "core/session/Global.h"
#include "core/util/CryptUtil.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Label.h"
#include "widgets/DiscreetNotificationView.h"

using namespace widgets;

namespace core {

namespace {

constexpr const char* kEncodeSaltKey = "encodeSalt";

// One character (UTF-16 unit) at a time against a full-match class, as the
// screens test them.
class CharClass {
  public:
    explicit CharClass(const char* pattern) : regex_(ns::Regex::compile(pattern)) {}
    bool matches(char16_t unit) const {
        return regex_ && regex_->matches(ns::toUtf8(std::u16string_view(&unit, 1)));
    }

  private:
    std::optional<ns::Regex> regex_;
};

const CharClass& chinese() {
    static const CharClass c("^[\\u4e00-\\u9fa5]$");
    return c;
}
const CharClass& digit() {
    static const CharClass c("^\\d+$");
    return c;
}
const CharClass& asciiLetter() {
    static const CharClass c("^[a-zA-Z]+$");
    return c;
}
const CharClass& money() {
    static const CharClass c("^[0-9.]+$");
    return c;
}
const CharClass& emailSign() {
    static const CharClass c("^[@._]+$");
    return c;
}

// Non-empty and every unit in the class.
bool allIn(std::string_view text, const CharClass& cls) {
    const std::u16string u = ns::toUtf16(text);
    if (u.empty()) return false;
    for (char16_t c : u)
        if (!cls.matches(c)) return false;
    return true;
}

bool anyIn(std::string_view text, const CharClass& cls) {
    for (char16_t c : ns::toUtf16(text))
        if (cls.matches(c)) return true;
    return false;
}

const std::string& at(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

// Cut to at most max units without leaving half of a surrogate pair at the end.
std::u16string cutTo(std::u16string u, std::size_t max) {
    if (u.size() <= max) return u;
    u.resize(max);
    if (!u.empty() && u.back() >= 0xD800 && u.back() <= 0xDBFF) u.pop_back();
    return u;
}

ns::Range clampRange(ns::Range r, std::size_t size) {
    const std::size_t loc = std::min(r.location, size);
    return {loc, std::min(r.length, size - loc)};
}

std::string u16sub(const std::u16string& u, std::size_t from, std::size_t len) {
    return ns::toUtf8(std::u16string_view(u).substr(from, len));
}

bool customFilter(std::string& fieldText, ns::Range range, std::string_view replacementString,
                  int maxLength, bool ch, bool numbers, bool letters, bool moneyChars, bool email) {
    const std::u16string text = ns::toUtf16(fieldText);
    const std::u16string repl = ns::toUtf16(replacementString);
    const std::size_t max = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
    const ns::Range r = clampRange(range, text.size());

    // Deleting never makes the text longer: the delete key and a deleted
    // selection both pass.
    if (repl.empty()) return true;

    // Every character of what is typed or pasted must be in an allowed class,
    // unless exactly one character is being replaced.
    if (range.length != 1) {
        for (char16_t c : repl) {
            const bool ok = (ch && chinese().matches(c)) || (numbers && digit().matches(c)) ||
                            (letters && asciiLetter().matches(c)) ||
                            (moneyChars && money().matches(c)) || (email && emailSign().matches(c));
            if (!ok) return false;
        }
    }

    if (range.length != 1 && text.size() >= max) return false;

    const std::size_t resulting = text.size() - r.length + repl.size();
    if ((repl.size() < 2 || range.location + repl.size() < max) && resulting <= max) return true;

    // A paste that would overflow: put it where it was pasted and cut the result.
    std::u16string result = text;
    result.replace(r.location, r.length, repl);
    fieldText = ns::toUtf8(cutTo(std::move(result), max));
    return false;
}

}  // namespace

std::string CommonUtil::md5_sign(std::string_view text) {
    const auto digest = cc::md5(text);
    return cc::hexString(digest.data(), digest.size(), true);
}

std::string CommonUtil::encode(std::string_view text) {
    std::string salted(text);
    salted += ns::Settings::shared().string(kEncodeSaltKey);
    return md5_sign(salted);
}

void CommonUtil::commonAlert(const std::string& title, const std::string& msg) {
    commonAlert(title, msg, nullptr);
}

void CommonUtil::commonAlert(const std::string& title, const std::string& msg,
                             ui::AlertViewDelegate* delegate) {
    std::make_shared<ui::AlertView>(title, msg, delegate, "确定")->show();
}

bool CommonUtil::commonValidate(const ns::Array& values, const std::vector<std::string>& regexArray,
                                const std::vector<std::string>& nilStrArray,
                                const std::vector<std::string>& regexStrArray) {
    const auto failure = commonValidateMessage(values, regexArray, nilStrArray, regexStrArray);
    if (!failure) return true;
    commonAlert("提示", *failure);
    return false;
}

std::optional<std::string> CommonUtil::commonValidateMessage(
    const ns::Array& values, const std::vector<std::string>& regexArray,
    const std::vector<std::string>& nilStrArray, const std::vector<std::string>& regexStrArray) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const ns::Value& value = values[i];
        if (commonValidateNullStr(value)) return at(nilStrArray, i);
        if (i >= regexArray.size()) continue;
        const std::string& rule = regexArray[i];
        const std::string text = value.stringValue();
        if (rule == "PWD") {
            // A good password does not end the walk: fields after it are still
            // checked.
            if (ns::utf16Length(text) > 5 && commonRegexPwd(text)) continue;
            return at(regexStrArray, i);
        }
        if (!commonRegex(text, rule)) return at(regexStrArray, i);
    }
    return std::nullopt;
}

bool CommonUtil::commonValidateNullStr(const ns::Value& text, std::string_view) {
    if (text.isNilOrNull()) return true;
    for (char c : text.stringValue())
        if (c != ' ' && c != '\t') return false;
    return true;
}

bool CommonUtil::commonRegex(std::string_view text, std::string_view regexStr) {
    if (regexStr == "CH") return commonRegexCHStr(text);
    return ns::Regex::fullMatch(regexStr, text);
}

bool CommonUtil::commonRegexPwd(std::string_view text) {
    return anyIn(text, digit()) && anyIn(text, asciiLetter());
}

bool CommonUtil::commonRegexCHStr(std::string_view text) { return allIn(text, chinese()); }
bool CommonUtil::isIncludeNumbersAndPunctuation(std::string_view text) {
    return allIn(text, chinese());
}
bool CommonUtil::isIncludeNumbers(std::string_view text) { return allIn(text, digit()); }
bool CommonUtil::isIncludePunctuation(std::string_view text) {
    return text.empty() || allIn(text, asciiLetter());
}
bool CommonUtil::isIncludeMoney(std::string_view text) { return allIn(text, money()); }
bool CommonUtil::isIncludeEmail(std::string_view text) { return allIn(text, emailSign()); }
bool CommonUtil::isIncludeCHStr(std::string_view text) { return anyIn(text, chinese()); }
bool CommonUtil::isIncludeCHStr2(std::string_view text) { return anyIn(text, chinese()); }

bool CommonUtil::Custom_textField(std::string& fieldText, ns::Range range,
                                  std::string_view replacementString, int shouldMaxLength,
                                  bool isAllowInputChStr, bool isAllowInputNumbers,
                                  bool isAllowInputPunctuation, bool isAllowInputMoney) {
    return customFilter(fieldText, range, replacementString, shouldMaxLength, isAllowInputChStr,
                        isAllowInputNumbers, isAllowInputPunctuation, isAllowInputMoney, false);
}

bool CommonUtil::Custom_textField(std::string& fieldText, ns::Range range,
                                  std::string_view replacementString, int shouldMaxLength,
                                  bool isAllowInputChStr, bool isAllowInputNumbers,
                                  bool isAllowInputPunctuation, bool isAllowInputMoney,
                                  bool isAllowInputEmail) {
    return customFilter(fieldText, range, replacementString, shouldMaxLength, isAllowInputChStr,
                        isAllowInputNumbers, isAllowInputPunctuation, isAllowInputMoney,
                        isAllowInputEmail);
}

bool CommonUtil::textField_money(std::string_view fieldText, ns::Range range,
                                 std::string_view replacementString) {
    const std::u16string repl = ns::toUtf16(replacementString);
    if (repl.empty()) return true;
    const char16_t c = repl.front();
    const bool isDigit = c >= u'0' && c <= u'9';
    if (!isDigit && c != u'.') return c == u'\n';

    const std::u16string text = ns::toUtf16(fieldText);
    const std::size_t dot = text.find(u'.');
    if (c == u'.') return dot == std::u16string::npos;
    if (dot == std::u16string::npos || range.location <= dot) return true;
    if (range.location - dot > 2) return false;
    // Judge the decimals on the text as it would become: typing between the point
    // and two decimals must not make a third.
    std::u16string result = text;
    const ns::Range r = clampRange(range, text.size());
    result.replace(r.location, r.length, repl);
    return result.size() - dot - 1 <= 2;
}

std::string CommonUtil::getMobileNumberByCustom(std::string_view mobile) {
    const std::u16string u = ns::toUtf16(mobile);
    if (u.size() != 11) return std::string(mobile);
    return u16sub(u, 0, 3) + " " + u16sub(u, 3, 4) + " " + u16sub(u, 7, 4);
}

std::string CommonUtil::getMobileNumberByNomal(std::string_view grouped) {
    const std::u16string u = ns::toUtf16(grouped);
    if (u.size() != 13) return std::string(grouped);
    return u16sub(u, 0, 3) + u16sub(u, 4, 4) + u16sub(u, 9, 4);
}

std::string CommonUtil::getCryptoMobileNumber(std::string_view mobile) {
    const std::u16string u = ns::toUtf16(mobile);
    if (u.size() < 11) return "";
    return u16sub(u, 0, 3) + "*****" + u16sub(u, u.size() - 3, 3);
}

std::string CommonUtil::getCryptoCardNo(std::string_view cardNo) {
    const std::u16string u = ns::toUtf16(cardNo);
    if (u.size() < 16) return std::string(cardNo);
    return u16sub(u, 0, 6) + "****" + u16sub(u, u.size() - 4, 4);
}

std::string CommonUtil::getCryptoIdNumber(std::string_view idNumber) {
    const std::u16string u = ns::toUtf16(idNumber);
    if (u.size() < 13) return "";
    return u16sub(u, 0, 6) + "********" + u16sub(u, u.size() - 4, 4);
}

std::string CommonUtil::getCustomStrForNull(const ns::Value& text) {
    if (validateNullItem(text)) return "--";
    return text.stringValue();
}

int CommonUtil::getYYSbyMobileNumber(std::string_view mobile) {
    const std::string prefix = ns::substringToIndex(mobile, 3);
    static const char* const unicom[] = {"130", "131", "132", "155", "156", "185", "186"};
    static const char* const telecom[] = {"133", "153", "180", "189"};
    for (const char* p : unicom)
        if (prefix == p) return 1;
    for (const char* p : telecom)
        if (prefix == p) return 2;
    return 0;  // the mobile operator's prefixes, and any other
}

void CommonUtil::ToastNotification(const std::string& text, ui::View* view, bool loading,
                                   bool isBottom) {
    if (!view) return;
    auto bar = DiscreetNotificationView::initWithText(
        text, loading,
        isBottom ? DiscreetNotificationViewPresentationModeBottom
                 : DiscreetNotificationViewPresentationModeTop,
        view);
    if (!bar) return;
    bar->show(true);
    bar->hideAnimatedAfter(2.6);
}

void CommonUtil::displayMsgView(ui::View* receiver) {
    if (!receiver) return;
    auto box = std::make_shared<ui::View>(ui::Rect(200, 200, 50, 30));
    box->setBackgroundColor(ui::Color::blackColor());
    auto label = std::make_shared<ui::Label>(ui::Rect(5, 5, 20, 30));
    label->setText("请输入用户名");
    box->addSubview(label);
    receiver->addSubview(box);
}

bool CommonUtil::isUserLogin() { return !Global::getLoginFlag().empty(); }

std::string CommonUtil::getStrYYSbyMobileNumber(std::string_view mobile) {
    return std::to_string(getYYSbyMobileNumber(mobile));
}

std::string CommonUtil::getAmOrPm(std::string_view name) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return getAmOrPmAtHour(name, local.tm_hour);
}

std::string CommonUtil::getAmOrPmAtHour(std::string_view name, int hour) {
    const std::string n(name);
    if (hour < 6) return "夜深了，" + n + "，早点休息";
    if (hour < 12) return "上午好，" + n;
    if (hour < 18) return "下午好，" + n;
    return "晚上好，" + n;
}

std::optional<std::string> CommonUtil::validateMoney(std::string_view text) {
    const auto parts = ns::componentsSeparatedByString(text, ".");
    if (parts.size() == 2 && ns::utf16Length(parts[1]) >= 3) return "金额小数位数不能超过两位";
    if (parts.size() >= 3) return "金额格式不正确";
    return std::nullopt;
}

std::optional<std::string> CommonUtil::CreateReqParams(const ns::Value& dictionary) {
    return JSONRepresentation(dictionary);
}

std::optional<std::string> CommonUtil::encodeRsaUtil(std::string_view text,
                                                     std::string_view publicKey) {
    return CryptUtil::encodeRsaUtil(text, publicKey);
}

bool CommonUtil::validateOneItem(const ns::Value&, std::string_view) { return true; }

bool CommonUtil::validateRegexItem(std::string_view text, std::string_view regex) {
    return ns::Regex::fullMatch(regex, text);
}

bool CommonUtil::validateNullItem(const ns::Value& value) {
    return value.isNilOrNull() || (value.kind() == ns::Value::Kind::String && value.str().empty());
}

}  // namespace core
