#pragma once
// Text helpers. Text is UTF-8 std::string everywhere; lengths, indices and ranges are counted in
// UTF-16 code units, the way the phone platform counts them (a Chinese character is one unit, an
// emoji two). Every range is clamped to the text: a range past the end or an index inside a
// surrogate pair never fails. A half of a surrogate pair left alone by a cut becomes U+FFFD when
// the result is turned back into UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

// Answered by searches that find nothing.
inline constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

struct Range {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool found() const { return location != NotFound; }
    bool operator==(const Range&) const = default;
};

// UTF-8 <-> UTF-16. Invalid UTF-8 bytes and lone surrogates become U+FFFD.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
std::string toUtf8(char32_t codePoint);

// Number of UTF-16 code units of a UTF-8 text.
std::size_t utf16Length(std::string_view utf8);

// The code unit at an index, 0 when the index is past the end.
char16_t characterAtIndex(std::string_view text, std::size_t index);

// Substrings by UTF-16 units, clamped to the text.
std::string substringWithRange(std::string_view text, Range range);
std::string substringFromIndex(std::string_view text, std::size_t from);
std::string substringToIndex(std::string_view text, std::size_t to);

// Replaces the (clamped) range with the replacement.
std::string replaceCharactersInRange(std::string_view text, Range range,
                                     std::string_view replacement);

// First occurrence of needle, in UTF-16 units; {NotFound, 0} when absent or needle is empty.
Range rangeOfString(std::string_view text, std::string_view needle);
bool containsString(std::string_view text, std::string_view needle);

bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);

// Every occurrence replaced; an empty target leaves the text as it is.
std::string replaceOccurrences(std::string_view text, std::string_view target,
                               std::string_view replacement);

// Splits on each separator; an empty text gives one empty component, like the platform.
std::vector<std::string> componentsSeparatedByString(std::string_view text,
                                                     std::string_view separator);
std::string componentsJoinedByString(const std::vector<std::string>& parts,
                                     std::string_view separator);

// Trimming at both ends. Whitespace = Unicode space separators and tab; the second form also
// takes line and paragraph separators (CR, LF, U+0085, U+2028, U+2029, VT, FF).
std::string trimWhitespace(std::string_view text);
std::string trimWhitespaceAndNewlines(std::string_view text);

bool isWhitespace(char32_t c);
bool isWhitespaceOrNewline(char32_t c);

// Case mapping of the whole text (Unicode, locale independent).
std::string lowercaseString(std::string_view text);
std::string uppercaseString(std::string_view text);

// printf-style formatting into a std::string ("%.2f", "%d", "%s" with C strings).
std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ns
