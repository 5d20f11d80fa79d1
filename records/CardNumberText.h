#pragma once
// Card numbers as the records screens show them: the last four, and grouped by four.

#include <string>
#include <string_view>

namespace records {

// The last four characters; the whole text when it is shorter.
std::string lastFour(std::string_view text);
// Spaces removed, then a space before every fourth character after the first.
std::string speraterCardNo(std::string_view text);
std::string withoutSpaces(std::string_view text);

}  // namespace records
