#include "platform/bluetooth/UUID.h"

#include <cctype>

namespace cb {

namespace {
constexpr std::string_view kBaseTail = "-0000-1000-8000-00805F9B34FB";

bool allHex(std::string_view s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
}  // namespace

UUID UUID::fromString(std::string_view t) {
    UUID u;
    if ((t.size() == 4 || t.size() == 8) && allHex(t)) {
        u.full_ = upper(std::string(8 - t.size(), '0') + std::string(t)) + std::string(kBaseTail);
    } else if (t.size() == 36 && t[8] == '-' && t[13] == '-' && t[18] == '-' && t[23] == '-') {
        std::string digits;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (i != 8 && i != 13 && i != 18 && i != 23) digits.push_back(t[i]);
        if (allHex(digits)) u.full_ = upper(t);
    }
    return u;
}

std::string UUID::str() const {
    if (full_.size() == 36 && std::string_view(full_).substr(8) == kBaseTail) {
        if (full_.compare(0, 4, "0000") == 0) return full_.substr(4, 4);
        return full_.substr(0, 8);
    }
    return full_;
}

}  // namespace cb
