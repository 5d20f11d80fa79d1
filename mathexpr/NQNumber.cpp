/*
 * Builds decimals from text and reads numbers back as integers, truth values, orderings and text.
 * A number carries a double and, when exact, a 64-bit integer as well; conversions and comparisons
 * prefer the integer, so large whole numbers lose no digits. Parsing hands its result to the
 * decimal factory, which derives the double from the integer whenever there is one.
 */
#include "mathexpr/NQNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mathexpr {

NQNumber NQNumber::decimal(double value, std::optional<std::int64_t> exact) {
    NQNumber n;
    n.kind_ = Kind::Decimal;
    n.double_ = exact ? static_cast<double>(*exact) : value;
    n.exact_ = exact.has_value();
    n.integer_ = exact.value_or(0);
    return n;
}

std::optional<NQNumber> NQNumber::decimalFromString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double d = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, d, std::chars_format::general);
    // The whole text has to be consumed, so '12x' is refused. A number out of range passes here,
    // because its end is still reported, and is settled further down.
    if (ptr != last) return std::nullopt;
    bool whole = text.find_first_of(".eE") == std::string_view::npos;
    // Eighteen digits stay below 2^63, so the sum cannot overflow. '007' gives an exact 7, while
    // '1e5' or a text of nineteen digits stays a plain double.
    if (whole && text.size() <= 18) {
        std::int64_t v = 0;
        for (char c : text) v = v * 10 + (c - '0');
        return decimal(static_cast<double>(v), v);
    }
    if (ec == std::errc::result_out_of_range) {
        // Beyond what a decimal holds: too large is not a number, too small is zero.
        std::size_t e = text.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        return decimal(tiny ? 0.0 : std::numeric_limits<double>::quiet_NaN());
    }
    if (ec != std::errc()) return std::nullopt;
    return decimal(d);
}

std::int64_t NQNumber::saturatingInteger(double value) {
    if (std::isnan(value)) return 0;
    // This constant rounds to 2^63, the first double that no longer fits, so the cast below sees
    // values in range.
    if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t NQNumber::longLongValue() const {
    if (exact_) return integer_;
    return saturatingInteger(double_);
}

bool NQNumber::boolValue() const {
    if (exact_) return integer_ != 0;
    return double_ != 0;
}

int NQNumber::compare(const NQNumber& o) const {
    // As doubles, 9007199254740993 and 9007199254740992 would compare equal.
    if (exact_ && o.exact_) return integer_ < o.integer_ ? -1 : (integer_ > o.integer_ ? 1 : 0);
    double a = double_, b = o.double_;
    bool an = std::isnan(a), bn = std::isnan(b);
    if (an || bn) return an && bn ? 0 : (an ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string NQNumber::description() const {
    if (exact_) return std::to_string(integer_);
    // Fixed notation can be long: 1e300 as a decimal prints 301 digits.
    char buf[400];
    if (std::isnan(double_)) return kind_ == Kind::Decimal ? "NaN" : "nan";
    if (std::isinf(double_)) return double_ > 0 ? "inf" : "-inf";
    // Decimals never use exponent notation; doubles use the shortest text that reads back.
    auto fmt = kind_ == Kind::Decimal ? std::chars_format::fixed : std::chars_format::general;
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, double_, fmt);
    if (ec != std::errc()) return "nan";
    return std::string(buf, ptr);
}

}  // namespace mathexpr
