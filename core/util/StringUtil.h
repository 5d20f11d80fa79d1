#pragma once
// Formatting and masking helpers on a text (the receiver is the first
// argument).

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace core {

class StringUtil {
  public:
    StringUtil() = delete;

    // Shows an alert titled "提示" with the text as message and the one button
    // "确定".
    static void alert(const std::string& s);
    // Every blank " " removed, also inside.
    static std::string stringTrim(std::string_view s);
    // 11 characters as "138 0013 8000"; any other length unchanged.
    static std::string stringPhoneFormat(std::string_view s);
    // Blanks removed, then groups of four: "6222 0212 3456 7890 123".
    static std::string stringCardNoFormat(std::string_view s);
    // 13 characters or more: the first 6, "********", the last 4; shorter ones
    // unchanged.
    static std::string stringCardNoFormat2(std::string_view s);
    static std::string stringIdCardFormat(std::string_view s);
    // Carrier name from its code: "0", "1", anything else.
    static std::string stringYYScodeForString(std::string_view s);
    // The text followed by "元", unchanged when null, nil or empty.
    static std::string stringMoneyFormat(const ns::Value& s);
    // "%.2f" of the text's numeric value; "" for nil or empty.
    static std::string stringMoneyFormat2(const ns::Value& s);
    // The numeric value in decimal style with grouping ("1,234,567.891"; up to 3
    // decimals).
    static std::string stringMoneyFormat3(const ns::Value& s);
    // The argument followed by the receiver.
    static std::string prepend(std::string_view receiver, std::string_view prefix);
    // True for the null value, nil, or an empty text.
    static bool validateNull(const ns::Value& s);
};

}  // namespace core
