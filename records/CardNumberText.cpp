/*
 * Cuts and groups text by UTF-8 characters rather than bytes, so a multi-byte character isn't
 * split.
 */
#include "records/CardNumberText.h"

#include <vector>

namespace records {

namespace {
// Byte offsets of the UTF-8 characters of a text.
std::vector<std::size_t> charStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character, so the others mark the starts.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}
}  // namespace

std::string lastFour(std::string_view text) {
    const auto starts = charStarts(text);
    if (starts.size() <= 4) return std::string(text);
    return std::string(text.substr(starts[starts.size() - 4]));
}

std::string withoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string speraterCardNo(std::string_view text) {
    const std::string plain = withoutSpaces(text);
    const auto starts = charStarts(plain);
    std::string out;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The space goes before characters 4, 8, 12 and so on, counted from 0, so "123456789"
        // becomes "1234 5678 9" with no space at the end.
        if (i > 0 && i % 4 == 0) out += ' ';
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : plain.size();
        out += plain.substr(starts[i], end - starts[i]);
    }
    return out;
}

}  // namespace records
