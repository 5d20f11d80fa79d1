/*
 * Edits, searches, splits, trims and case-maps UTF-8 text while answering positions in UTF-16
 * units. Operations that take an index convert the whole text to UTF-16, clamp, cut or replace
 * there and convert back, so their cost grows with the whole text and not with the range.
 * Searching and splitting stay on the UTF-8 bytes, and rangeOfString translates its byte position
 * into units afterwards. toUtf16, utf16Length and trimming share one decoder, so they agree on how
 * malformed bytes are counted.
 */
#include "platform/foundation/Strings.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace ns {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i (advancing i); malformed input yields U+FFFD and skips one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(); this read is not checked.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte's high bits give the number of continuation bytes and its low bits the top of
    // the code point; min is the smallest value that needs this length. For E4 B8 AD, extra is 2
    // and cp goes 0x4, 0x138, 0x4E2D.
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        // A stray continuation byte (80 to BF) or a byte from F8 up cannot start a sequence.
        ++i;
        return kReplacement;
    }
    // The text ends inside the sequence. E4 B8 at the end gives two U+FFFD: E4 stops here, then B8
    // is met as a stray continuation byte.
    if (i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: E4 41 42 gives U+FFFD, "A", "B".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. C0 80 yields
    // 0, which is below min 0x80, so it does not pass as a NUL.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

// Does not check cp: callers must replace surrogates and values above 0x10FFFF first, or the
// output is not valid UTF-8.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Works by subtraction and never adds location and length, so a length of NotFound cannot
// overflow: {3, NotFound} on 5 units gives {3, 2}.
Range clamp(Range r, std::size_t size) {
    const std::size_t loc = std::min(r.location, size);
    const std::size_t len = std::min(r.length, size - loc);
    return {loc, len};
}

// Scans forwards only, since the decoder cannot step backwards. keepEnd follows the end of the
// last code point to keep: for "  a b " start is 2, keepEnd moves to 3 and then 5, and the last
// space leaves it there, giving "a b".
template <typename Pred>
std::string trimIf(std::string_view text, Pred pred) {
    // Work in code points so a multi-byte space (U+3000) is trimmed as one.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!pred(decodeUtf8(text, next))) break;
        start = next;
    }
    std::size_t end = start;
    // If the text was all trimmed characters, the loop below does not run and the result is empty.
    std::size_t keepEnd = start;
    while (end < text.size()) {
        std::size_t next = end;
        const char32_t cp = decodeUtf8(text, next);
        if (!pred(cp)) keepEnd = next;
        end = next;
    }
    return std::string(text.substr(start, keepEnd - start));
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // The byte count is an upper bound: one to three bytes give at most one unit each, and four
    // bytes give two.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // Splits the 20 bits above 0x10000 into two halves: U+1F600 gives v = 0xF600, then
            // D83D and DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // A high surrogate counts as a pair only when a low one follows; at the end of the text or
        // before anything else it falls to the next branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::string toUtf8(char32_t codePoint) {
    std::string out;
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = kReplacement;
    appendUtf8(out, codePoint);
    return out;
}

// Counts just as toUtf16 would produce units, without building the string; the two must stay in
// step or ranges would miss their text.
std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < utf8.size()) n += decodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
    return n;
}

// An index inside a surrogate pair returns that half as it is, not U+FFFD.
char16_t characterAtIndex(std::string_view text, std::size_t index) {
    const std::u16string u = toUtf16(text);
    return index < u.size() ? u[index] : 0;
}

std::string substringWithRange(std::string_view text, Range range) {
    const std::u16string u = toUtf16(text);
    const Range r = clamp(range, u.size());
    return toUtf8(std::u16string_view(u).substr(r.location, r.length));
}

std::string substringFromIndex(std::string_view text, std::size_t from) {
    // NotFound is the largest size, so the clamp cuts it to whatever remains after from.
    return substringWithRange(text, {from, NotFound});
}

std::string substringToIndex(std::string_view text, std::size_t to) {
    return substringWithRange(text, {0, to});
}

std::string replaceCharactersInRange(std::string_view text, Range range,
                                     std::string_view replacement) {
    std::u16string u = toUtf16(text);
    const Range r = clamp(range, u.size());
    u.replace(r.location, r.length, toUtf16(replacement));
    return toUtf8(u);
}

Range rangeOfString(std::string_view text, std::string_view needle) {
    if (needle.empty()) return {NotFound, 0};
    // With valid UTF-8 a byte match can only begin at a code point boundary, so the part before it
    // can be counted on its own. For "b" in "a😀b" the byte position is 5 and the answer is {3, 1}.
    const std::size_t pos = text.find(needle);
    if (pos == std::string_view::npos) return {NotFound, 0};
    return {utf16Length(text.substr(0, pos)), utf16Length(needle)};
}

bool containsString(std::string_view text, std::string_view needle) {
    return rangeOfString(text, needle).found();
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
    // An empty prefix answers false, as an empty needle does in rangeOfString; hasSuffix follows
    // the same rule.
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.size() >= suffix.size() &&
           text.substr(text.size() - suffix.size()) == suffix;
}

std::string replaceOccurrences(std::string_view text, std::string_view target,
                               std::string_view replacement) {
    // An empty target would match at each position without moving start, so the loop would not
    // end.
    if (target.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(target, start);
        if (pos == std::string_view::npos) break;
        out.append(text.substr(start, pos - start));
        out.append(replacement);
        // Continues after the match, so matches do not overlap and inserted text is not searched
        // again: replacing "aa" in "aaa" leaves the last "a".
        start = pos + target.size();
    }
    out.append(text.substr(start));
    return out;
}

std::vector<std::string> componentsSeparatedByString(std::string_view text,
                                                     std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) break;
        out.emplace_back(text.substr(start, pos - start));
        start = pos + separator.size();
    }
    // The rest is added even when empty, so "a,,b," split on "," gives "a", "", "b", "".
    out.emplace_back(text.substr(start));
    return out;
}

std::string componentsJoinedByString(const std::vector<std::string>& parts,
                                     std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

bool isWhitespace(char32_t c) {
    // The space separator category includes U+00A0 and U+3000 but not tab, which is a control
    // character and is tested by itself.
    return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isWhitespaceOrNewline(char32_t c) {
    switch (c) {
        case U'\n':
        case U'\r':
        case 0x0B:
        case 0x0C:
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return isWhitespace(c);
    }
}

std::string trimWhitespace(std::string_view text) { return trimIf(text, isWhitespace); }

std::string trimWhitespaceAndNewlines(std::string_view text) {
    return trimIf(text, isWhitespaceOrNewline);
}

std::string lowercaseString(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string out;
    // The root locale keeps the result independent of the device language, such as Turkish rules
    // for "i". Case mapping can change the length, so earlier ranges may not fit the result.
    s.toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

std::string uppercaseString(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string out;
    s.toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

std::string stringWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy and the real pass keeps
    // args.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // Room for the terminating NUL that vsnprintf writes; the second resize drops it. A failed
        // (negative) or zero length leaves the result empty.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

}  // namespace ns
