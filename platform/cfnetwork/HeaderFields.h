#pragma once
// Header fields of an HTTP message: one value per name, names compared without letter case.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace cf {

namespace detail {
// Header names and schemes are ASCII: letter case folds without the locale (whose tolower is
// a call per byte, and would fold other bytes in a single-byte locale).
inline unsigned char foldCase(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
// The same for eight bytes at once: 'A'..'Z' gain 0x20, every other byte stays as it is.
inline std::uint64_t foldCase8(std::uint64_t w) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL, kHigh = 0x8080808080808080ULL;
    const std::uint64_t x = w & kLow7;
    const std::uint64_t atLeastA = x + 0x3f3f3f3f3f3f3f3fULL;     // high bit: x >= 'A'
    const std::uint64_t aboveZ = x + 0x2525252525252525ULL;       // high bit: x > 'Z'
    const std::uint64_t upper = atLeastA & ~aboveZ & ~w & kHigh;  // and no high bit of its own
    return w | (upper >> 2);
}
inline std::uint64_t load8(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;  // the first byte most significant: words order as their bytes do
}
}  // namespace detail

// Names are looked up on every request and every answer line: the comparison works a word at a
// time and is inlined into the map's search.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        const std::size_t n = std::min(a.size(), b.size());
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t x = detail::foldCase8(detail::load8(a.data() + i));
            const std::uint64_t y = detail::foldCase8(detail::load8(b.data() + i));
            if (x != y) return x < y;
        }
        for (; i < n; ++i) {
            const unsigned char x = detail::foldCase(static_cast<unsigned char>(a[i]));
            const unsigned char y = detail::foldCase(static_cast<unsigned char>(b[i]));
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};

using HeaderFields = std::map<std::string, std::string, CaseInsensitiveLess>;

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const std::size_t n = a.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        if (detail::foldCase8(detail::load8(a.data() + i)) !=
            detail::foldCase8(detail::load8(b.data() + i)))
            return false;
    for (; i < n; ++i)
        if (detail::foldCase(static_cast<unsigned char>(a[i])) !=
            detail::foldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
std::string lowercase(std::string_view text);
std::string trim(std::string_view text);

}  // namespace cf
