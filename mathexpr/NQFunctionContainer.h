#pragma once
// One registered function and the normalized names it is found under.

#include <set>
#include <string>
#include <string_view>

#include "mathexpr/NQMathFunction.h"

class NQFunctionContainer {
public:
    NQFunctionContainer(NQMathFunction function, std::string_view name);

    // Names are case-insensitive: they are lower-cased before every use.
    static std::string normalizedAlias(std::string_view alias);

    const NQMathFunction& function() const { return function_; }
    void addAlias(std::string_view alias);
    void removeAlias(std::string_view alias);
    bool containsAlias(std::string_view alias) const;
    const std::set<std::string, std::less<>>& aliases() const { return aliases_; }

private:
    NQMathFunction function_;
    std::set<std::string, std::less<>> aliases_;
};
