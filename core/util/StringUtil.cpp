/*
 * Turns texts and values into display forms: grouped, masked, looked up or with a currency sign.
 * Functions that cut by position first convert to UTF-16, so that lengths and positions count
 * UTF-16 units rather than UTF-8 bytes. Only alert has an effect beyond its return value; the
 * class keeps no state.
 */
#include "core/util/StringUtil.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/Strings.h"
#include "platform/uikit/AlertView.h"

namespace core {

namespace {

std::string maskSixFour(std::string_view s) {
    // The hidden part becomes eight stars whatever its length, so a masked result has 18 units: an
    // input of 13 hides 3, one of 16 hides 6.
    const std::u16string u = ns::toUtf16(s);
    if (u.size() < 13) return std::string(s);
    return ns::toUtf8(std::u16string_view(u).substr(0, 6)) + "********" +
           ns::toUtf8(std::u16string_view(u).substr(u.size() - 4));
}

}  // namespace

void StringUtil::alert(const std::string& s) {
    std::make_shared<ui::AlertView>("提示", s, nullptr, "确定")->show();
}

std::string StringUtil::stringTrim(std::string_view s) {
    return ns::replaceOccurrences(s, " ", "");
}

std::string StringUtil::stringPhoneFormat(std::string_view s) {
    const std::u16string u = ns::toUtf16(s);
    if (u.size() != 11) return std::string(s);
    const std::u16string_view v(u);
    return ns::toUtf8(v.substr(0, 3)) + " " + ns::toUtf8(v.substr(3, 4)) + " " +
           ns::toUtf8(v.substr(7, 4));
}

std::string StringUtil::stringCardNoFormat(std::string_view s) {
    const std::u16string u = ns::toUtf16(stringTrim(s));
    std::u16string out;
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (i > 0 && i % 4 == 0) out.push_back(u' ');
        out.push_back(u[i]);
    }
    return ns::toUtf8(out);
}

std::string StringUtil::stringCardNoFormat2(std::string_view s) { return maskSixFour(s); }

std::string StringUtil::stringIdCardFormat(std::string_view s) { return maskSixFour(s); }

std::string StringUtil::stringYYScodeForString(std::string_view s) {
    if (s == "0") return "中国移动";
    if (s == "1") return "中国联通";
    return "中国电信";
}

std::string StringUtil::stringMoneyFormat(const ns::Value& s) {
    if (validateNull(s)) return s.stringValue();
    // prepend puts its second argument first, so "12" gives "12元".
    return prepend("元", s.stringValue());
}

std::string StringUtil::stringMoneyFormat2(const ns::Value& s) {
    if (validateNull(s)) return "";
    return ns::stringWithFormat("%.2f", s.doubleValue());
}

std::string StringUtil::stringMoneyFormat3(const ns::Value& s) {
    double value = s.doubleValue();
    // NaN and infinities have no digits to group.
    if (!std::isfinite(value)) return s.stringValue();
    // Decimal style: grouping by thousands, at most three decimals, no trailing
    // zeros.
    std::string text = ns::stringWithFormat("%.3f", std::fabs(value));
    while (text.back() == '0') text.pop_back();
    // The point stops the loop above, so 100 goes from "100.000" to "100." and then to "100".
    if (text.back() == '.') text.pop_back();
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Counts from the right end: "1234567" has 7 digits, so commas go in before indexes 1 and
        // 4, giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(whole[i]);
    }
    // Drops the sign when rounding leaves zero: -0.0001 gives "0", not "-0".
    const bool negative = value < 0 && (grouped != "0" || !fraction.empty());
    return (negative ? "-" : "") + grouped + fraction;
}

std::string StringUtil::prepend(std::string_view receiver, std::string_view prefix) {
    std::string out(prefix);
    out.append(receiver);
    return out;
}

bool StringUtil::validateNull(const ns::Value& s) {
    return s.isNilOrNull() || (s.isString() && s.str().empty());
}

}  // namespace core
