#pragma once
// One token of an expression text: a number, an operator, a function name or a variable.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mathexpr/NQNumber.h"
#include "mathexpr/NQOperatorInfo.h"

namespace mathexpr {

enum class NQTokenType : int { Number = 0, Operator = 1, Function = 2, Variable = 3 };

class NQMathStringToken;
using NQMathStringTokenPtr = std::shared_ptr<NQMathStringToken>;

class NQMathStringToken {
  public:
    // Nothing for an operator text that is not in the operator table.
    static NQMathStringTokenPtr mathStringTokenWithToken(std::string token, NQTokenType type);
    static NQMathStringTokenPtr initWithToken(std::string token, NQTokenType type) {
        return mathStringTokenWithToken(std::move(token), type);
    }

    const std::string& token() const { return token_; }
    NQTokenType tokenType() const { return type_; }
    bool isOperator() const { return type_ == NQTokenType::Operator; }

    // The number of a number token (0 when its text reads as none); nothing for other kinds.
    std::optional<NQNumber> numberValue() const;

    bool ambiguous() const { return ambiguous_; }
    const NQOperatorInfo* operatorInfo() const { return info_; }
    // "invalid" while ambiguous; empty for tokens that are not operators.
    std::string_view operatorType() const;
    int operatorPrecedence() const;
    int operatorArity() const;
    NQAssociativity operatorAssociativity() const;
    std::string_view operatorFunction() const;
    bool isPrefixOperator() const;
    bool isPostfixOperator() const;

    // Takes the first table entry of that function; answers whether there was one.
    bool resolveToOperator(std::string_view function);

    std::string description() const;
    std::string debugDescription() const;

    NQMathStringToken(std::string token, NQTokenType type);

  private:
    std::string token_;
    NQTokenType type_;
    mutable std::optional<NQNumber> number_;
    const NQOperatorInfo* info_ = nullptr;
    bool ambiguous_ = false;
};

}  // namespace mathexpr
