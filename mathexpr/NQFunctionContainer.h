#pragma once
// One registered function and the normalized names it is found under.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "mathexpr/NQMathFunction.h"

namespace mathexpr {

class NQFunctionContainer {
  public:
    NQFunctionContainer(NQMathFunction function, std::string_view name);

    // Names are case-insensitive: they are lower-cased before every use.
    static std::string normalizedAlias(std::string_view alias);

    // A small number for a normalized name, the same in every evaluator, so that a call node
    // finds its function without hashing its name. Only so many names get one.
    static constexpr std::uint32_t kNoIdentifier = 0xFFFFFFFFu;
    static std::uint32_t identifierForNormalizedName(std::string_view normalizedName);

    const NQMathFunction& function() const { return function_; }

    // For the library's two-operand arithmetic: the same computation without the call protocol.
    using BinaryArithmetic = double (*)(double, double);
    BinaryArithmetic binaryArithmetic() const { return binaryArithmetic_; }
    void setBinaryArithmetic(BinaryArithmetic f) { binaryArithmetic_ = f; }
    void addAlias(std::string_view alias);
    void removeAlias(std::string_view alias);
    bool containsAlias(std::string_view alias) const;
    const std::set<std::string, std::less<>>& aliases() const { return aliases_; }

  private:
    NQMathFunction function_;
    BinaryArithmetic binaryArithmetic_ = nullptr;
    std::set<std::string, std::less<>> aliases_;
};

}  // namespace mathexpr
