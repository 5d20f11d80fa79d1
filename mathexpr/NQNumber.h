#pragma once
// The number value of the evaluator: what a number token reads as, what a number node holds and
// what every function returns. Kinds follow what the functions make: integers (bitwise, abs,
// random), doubles (arithmetic), booleans (logic) and decimals (number texts, count).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class NQNumber {
public:
    enum class Kind : std::uint8_t { Integer, Double, Boolean, Decimal };

    NQNumber() = default;
    static NQNumber integer(std::int64_t value);
    static NQNumber real(double value);
    static NQNumber boolean(bool value);
    // A decimal read from text; exact keeps the integer value of a whole number that fits.
    static NQNumber decimal(double value, std::optional<std::int64_t> exact = std::nullopt);
    // A number text as a number token holds it ("12.5", "007", ".5", "1e5"); nullopt for a text
    // that is not one.
    static std::optional<NQNumber> decimalFromString(std::string_view text);

    Kind kind() const { return kind_; }
    double doubleValue() const;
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
