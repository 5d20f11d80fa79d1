#pragma once
// The number value of the evaluator: what a number token reads as, what a number node holds and
// what every function returns. Kinds follow what the functions make: integers (bitwise, abs,
// random), doubles (arithmetic), booleans (logic) and decimals (number texts, count).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mathexpr {

class NQNumber {
  public:
    enum class Kind : std::uint8_t { Integer, Double, Boolean, Decimal };

    NQNumber() = default;
    static NQNumber integer(std::int64_t value) {
        NQNumber n;
        n.kind_ = Kind::Integer;
        n.integer_ = value;
        n.double_ = static_cast<double>(value);
        n.exact_ = true;
        return n;
    }
    static NQNumber real(double value) {
        NQNumber n;
        n.kind_ = Kind::Double;
        n.double_ = value;
        n.exact_ = false;
        return n;
    }
    static NQNumber boolean(bool value) {
        NQNumber n = integer(value ? 1 : 0);
        n.kind_ = Kind::Boolean;
        return n;
    }
    // A decimal read from text; exact keeps the integer value of a whole number that fits.
    static NQNumber decimal(double value, std::optional<std::int64_t> exact = std::nullopt);
    // A number text as a number token holds it ("12.5", "007", ".5", "1e5"); nullopt for a text
    // that is not one.
    static std::optional<NQNumber> decimalFromString(std::string_view text);

    Kind kind() const { return kind_; }
    double doubleValue() const { return double_; }
    // Truncated toward zero; NaN reads as 0 and out-of-range values saturate.
    std::int64_t longLongValue() const;
    bool boolValue() const;
    // -1 ascending, 0 same, 1 descending. NaN sorts below every other value.
    int compare(const NQNumber& other) const;
    bool isEqualToNumber(const NQNumber& other) const { return compare(other) == 0; }
    std::string description() const;

    static std::int64_t saturatingInteger(double value);

  private:
    Kind kind_ = Kind::Integer;
    bool exact_ = true;  // integer_ holds the exact value
    std::int64_t integer_ = 0;
    double double_ = 0;
};

}  // namespace mathexpr
