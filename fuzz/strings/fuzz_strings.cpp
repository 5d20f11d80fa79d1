// UTF-16 unit helpers and the text-field filters on arbitrary bytes and ranges: no crash, the
// UTF-8 they give back is stable, and a filter never leaves a field longer than its maximum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/util/CommonUtil.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Strings.h"

using namespace core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first four bytes choose the ranges and limits and the rest becomes the strings, so an
    // input of exactly four bytes runs with both strings empty.
    if (size < 4) return 0;
    const std::size_t location = data[0] % 40;
    const std::size_t length = data[1] % 40;
    const int max = data[2] % 30;
    // The extra 1 lets the split fall at the very end too. With size 10 there are 6 text bytes,
    // and data[3] = 9 gives 9 % 7 = 2: two bytes of text, four of replacement.
    const std::size_t split = size > 4 ? data[3] % (size - 4 + 1) : 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string text(rest.substr(0, split));
    const std::string replacement(rest.substr(split));

    // Arbitrary bytes need not be valid UTF-8, so the first round trip may change them; its result
    // must then survive a second one unchanged.
    const std::string clean = ns::toUtf8(ns::toUtf16(text));
    if (ns::toUtf8(ns::toUtf16(clean)) != clean) std::abort();
    if (ns::utf16Length(clean) != ns::toUtf16(clean).size()) std::abort();

    const ns::Range range{location, length};
    (void)ns::substringWithRange(text, range);
    (void)ns::replaceCharactersInRange(text, range, replacement);
    (void)ns::characterAtIndex(text, location);
    (void)ns::trimWhitespaceAndNewlines(text);
    (void)ns::rangeOfString(text, replacement);
    (void)ns::Regex::fullMatch("[\\u4e00-\\u9fa5]+\\d*", text);

    std::string field = text;
    const bool accepted =
        CommonUtil::Custom_textField(field, range, replacement, max, true, true, true, true, true);
    // A refusal may still have rewritten the field, and that rewritten text is what has to fit;
    // max is 0 to 29, so the cast keeps its value.
    if (!accepted && field != text && ns::utf16Length(field) > static_cast<std::size_t>(max))
        std::abort();
    (void)CommonUtil::textField_money(text, range, replacement);
    (void)CommonUtil::getCryptoCardNo(text);
    (void)CommonUtil::getMobileNumberByNomal(text);
    return 0;
}
