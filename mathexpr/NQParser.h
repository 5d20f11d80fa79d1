/*
 * Declares the parser, which joins a tokenizer to a set of associativities. Make it from text or
 * from a tokenizer, adjust the associativities if needed, then ask for the expression; the parser
 * keeps no result, so each request parses again. The settings exist twice, per parser and
 * process-wide, and the process-wide ones matter to a parser only at its creation, except for
 * operators it has no setting for.
 */
#pragma once
// Turns the tokens of a tokenizer into an expression tree: first a tree of terms mirroring the
// parentheses and calls of the text, then each flat list folded at its operator of highest
// precedence, then the terms converted into expressions.

#include <memory>
#include <string_view>

#include "mathexpr/NQError.h"
#include "mathexpr/NQExpression.h"
#include "mathexpr/NQMathStringTokenizer.h"
#include "mathexpr/NQOperatorInfo.h"

namespace mathexpr {

class NQParser;
using NQParserPtr = std::shared_ptr<NQParser>;

// Associativity decides how operators of one precedence group: with Left, 8-3-2 is (8-3)-2 = 3,
// with Right it is 8-(3-2) = 7. Precedence itself cannot be changed here.
class NQParser {
  public:
    // Nothing (and no error) without a tokenizer.
    static NQParserPtr parserWithTokenizer(NQMathStringTokenizerPtr tokenizer, NQErrorPtr* error);
    static NQParserPtr initWithTokenizer(NQMathStringTokenizerPtr tokenizer, NQErrorPtr* error) {
        return parserWithTokenizer(std::move(tokenizer), error);
    }
    // Returns nothing when the text cannot be tokenized; errors of structure, such as a missing
    // operand, appear only when the expression is requested.
    static NQParserPtr parserWithString(std::string_view text, NQErrorPtr* error);
    static NQParserPtr initWithString(std::string_view text, NQErrorPtr* error) {
        return parserWithString(text, error);
    }

    // May be called again: every call starts from the first token.
    NQExpressionPtr parsedExpressionWithError(NQErrorPtr* error);

    const NQMathStringTokenizerPtr& tokenizer() const { return tokenizer_; }
    // Takes the name of the function, not the operator text: 'subtract', not '-'. The two
    // operators of a pair such as add and subtract share one setting.
    NQAssociativity associativityForOperator(std::string_view function) const;

    // These accessors touch this parser alone. A new value counts from the next parse on, since
    // expressions already returned are not revisited.
    NQAssociativity bitwiseOrAssociativity() const { return bitwiseOr_; }
    void setBitwiseOrAssociativity(NQAssociativity a) { bitwiseOr_ = a; }
    NQAssociativity bitwiseXorAssociativity() const { return bitwiseXor_; }
    void setBitwiseXorAssociativity(NQAssociativity a) { bitwiseXor_ = a; }
    NQAssociativity bitwiseAndAssociativity() const { return bitwiseAnd_; }
    void setBitwiseAndAssociativity(NQAssociativity a) { bitwiseAnd_ = a; }
    NQAssociativity bitwiseLeftShiftAssociativity() const { return leftShift_; }
    void setBitwiseLeftShiftAssociativity(NQAssociativity a) { leftShift_ = a; }
    NQAssociativity bitwiseRightShiftAssociativity() const { return rightShift_; }
    void setBitwiseRightShiftAssociativity(NQAssociativity a) { rightShift_ = a; }
    NQAssociativity additionAssociativity() const { return addition_; }
    void setAdditionAssociativity(NQAssociativity a) { addition_ = a; }
    NQAssociativity multiplicationAssociativity() const { return multiplication_; }
    void setMultiplicationAssociativity(NQAssociativity a) { multiplication_ = a; }
    NQAssociativity modAssociativity() const { return mod_; }
    void setModAssociativity(NQAssociativity a) { mod_ = a; }
    NQAssociativity powerAssociativity() const { return power_; }
    void setPowerAssociativity(NQAssociativity a) { power_ = a; }

    // Process-wide defaults, kept in the operator table; a parser copies them when made.
    static NQAssociativity defaultBitwiseOrAssociativity();
    // Reaches parsers made afterwards, in the whole process; existing parsers keep the value they
    // copied.
    static void setDefaultBitwiseOrAssociativity(NQAssociativity a);
    static NQAssociativity defaultBitwiseXorAssociativity();
    static void setDefaultBitwiseXorAssociativity(NQAssociativity a);
    static NQAssociativity defaultBitwiseAndAssociativity();
    static void setDefaultBitwiseAndAssociativity(NQAssociativity a);
    static NQAssociativity defaultBitwiseLeftShiftAssociativity();
    static void setDefaultBitwiseLeftShiftAssociativity(NQAssociativity a);
    static NQAssociativity defaultBitwiseRightShiftAssociativity();
    static void setDefaultBitwiseRightShiftAssociativity(NQAssociativity a);
    static NQAssociativity defaultAdditionAssociativity();
    static void setDefaultAdditionAssociativity(NQAssociativity a);
    static NQAssociativity defaultMultiplicationAssociativity();
    static void setDefaultMultiplicationAssociativity(NQAssociativity a);
    static NQAssociativity defaultModAssociativity();
    static void setDefaultModAssociativity(NQAssociativity a);
    static NQAssociativity defaultPowerAssociativity();
    static void setDefaultPowerAssociativity(NQAssociativity a);

    // Public because make_shared has to reach it. It does not check the tokenizer, which must not
    // be null as parsing dereferences it; the factories above refuse a null one.
    explicit NQParser(NQMathStringTokenizerPtr tokenizer);

  private:
    // Shared, including its read position: a parse rewinds it and moves it forward, so two parsers
    // on one tokenizer must not parse at the same time.
    NQMathStringTokenizerPtr tokenizer_;
    NQAssociativity bitwiseOr_, bitwiseXor_, bitwiseAnd_, leftShift_, rightShift_, addition_,
        multiplication_, mod_, power_;
};

}  // namespace mathexpr
