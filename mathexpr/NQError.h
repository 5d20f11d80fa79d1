#pragma once
// Failures of the evaluator: an error object with the domain, a numeric code, a localized
// description and user information, handed back through an optional out-location
// (NQErrorPtr*), the way every operation of the evaluator reports a failure.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace mathexpr {

inline constexpr const char* NQMathParserErrorDomain = "com.quillmaren.nqmathparser";
inline constexpr const char* NQMathParserVariableKey = "com.quillmaren.nqmathparser.Variable";
inline constexpr const char* NQMathParserFunctionKey = "com.quillmaren.nqmathparser.Function";
inline constexpr const char* NQLocalizedDescriptionKey = "NSLocalizedDescription";

enum NQMathParserErrorCode : int {
    NQMathParserErrorCodeInvalidFormat = 1,
    NQMathParserErrorCodeInvalidOperator = 2,
    NQMathParserErrorCodeInvalidIdentifier = 3,
    NQMathParserErrorCodeInvalidVariable = 4,
    NQMathParserErrorCodeInvalidNumber = 5,
    NQMathParserErrorCodeUnknownPrecedence = 6,
    NQMathParserErrorCodeImbalancedParentheses = 7,
    NQMathParserErrorCodeUnknownArity = 8,
    NQMathParserErrorCodeMissingLeftOperandBinary = 9,
    NQMathParserErrorCodeMissingRightOperandBinary = 10,
    NQMathParserErrorCodeMissingLeftOperandUnary = 11,
    NQMathParserErrorCodeMissingRightOperandUnary = 12,
    NQMathParserErrorCodeUnresolvedVariable = 14,
    NQMathParserErrorCodeUnresolvedFunction = 15,
    NQMathParserErrorCodeInvalidReturnType = 16,
    NQMathParserErrorCodeInvalidArgumentCount = 17,
    NQMathParserErrorCodeInvalidArgument = 18,
    // Input nested beyond what the evaluator walks (parentheses, operator chains, substitutions).
    NQMathParserErrorCodeNestingTooDeep = 19,
};

// How deep a parsed tree or a chain of evaluations may nest.
inline constexpr int NQMaximumNestingDepth = 256;
// How deep a tree may grow through flat chains of binary operators ('1+1+...+1'), which nest
// no deeper than their operands but still make a tree as deep as the chain is long.
inline constexpr int NQMaximumTreeDepth = 4096;

class NQError {
  public:
    NQError(int code, std::string description, ns::Dictionary extraUserInfo = {});

    const std::string& domain() const { return domain_; }
    int code() const { return code_; }
    const std::string& localizedDescription() const { return description_; }
    // The description under NQLocalizedDescriptionKey, plus any extra entries.
    const ns::Dictionary& userInfo() const { return userInfo_; }

  private:
    std::string domain_ = NQMathParserErrorDomain;
    int code_ = 0;
    std::string description_;
    ns::Dictionary userInfo_;
};

using NQErrorPtr = std::shared_ptr<const NQError>;

// Sets *error when an out-location is given.
void NQSetError(NQErrorPtr* error, int code, std::string description,
                ns::Dictionary extraUserInfo = {});

}  // namespace mathexpr
