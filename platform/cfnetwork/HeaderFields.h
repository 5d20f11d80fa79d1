#pragma once
// Header fields of an HTTP message: one value per name, names compared without letter case.

#include <map>
#include <string>
#include <string_view>

namespace cf {

struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

using HeaderFields = std::map<std::string, std::string, CaseInsensitiveLess>;

bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string lowercase(std::string_view text);
std::string trim(std::string_view text);

}  // namespace cf
