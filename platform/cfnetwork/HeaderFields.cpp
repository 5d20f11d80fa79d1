/*
 * Makes changed copies of text: one with ASCII capitals folded to lower case, one without white
 * space at its ends.
 */
#include "platform/cfnetwork/HeaderFields.h"

#include <algorithm>
#include <cctype>

namespace cf {

std::string lowercase(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(detail::foldCase(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // Text of white space alone leaves b == e and gives "".
    return std::string(text.substr(b, e - b));
}

}  // namespace cf
