#pragma once
// Small helpers the evaluator tests share: texts of token lists and trees, one-step evaluation.

#include <optional>
#include <string>

#include "mathexpr/NQExpression.h"
#include "mathexpr/NQMathEvaluator.h"
#include "mathexpr/NQMathStringTokenizer.h"
#include "mathexpr/NQParser.h"

// Tokens joined by spaces; operators by their function name.
inline std::string tokenText(const std::string& text, mathexpr::NQErrorPtr* error = nullptr) {
    // Takes the error when the caller passed no location, so the tokenizer always has somewhere to
    // write.
    mathexpr::NQErrorPtr local;
    auto tokenizer =
        mathexpr::NQMathStringTokenizer::tokenizerWithString(text, error ? error : &local);
    if (!tokenizer) return "<none>";
    std::string out;
    for (const auto& t : tokenizer->tokens()) {
        if (!out.empty()) out += ' ';
        out += t->isOperator() ? std::string(t->operatorType()) : t->description();
    }
    return out;
}

// The tree prints in call form, so "1+2*3" becomes add(1,multiply(2,3)) and grouping can be
// compared as text.
inline std::string treeText(const std::string& text, mathexpr::NQErrorPtr* error = nullptr) {
    mathexpr::NQErrorPtr local;
    mathexpr::NQExpressionPtr e =
        mathexpr::NQExpression::expressionFromString(text, error ? error : &local);
    return e ? e->description() : "<none>";
}

// Value and error do not exclude each other: l_and(0, $nope) sets both, and a lone "*" sets
// neither.
struct Outcome {
    std::optional<mathexpr::NQNumber> value;
    mathexpr::NQErrorPtr error;
};

inline Outcome evaluate(const std::string& text,
                        const mathexpr::NQSubstitutions* substitutions = nullptr,
                        mathexpr::NQMathEvaluator* evaluator = nullptr) {
    Outcome o;
    mathexpr::NQExpressionPtr e = mathexpr::NQExpression::expressionFromString(text, &o.error);
    // Skipped when parsing failed, so the parser's error stays in place.
    if (e) o.value = e->evaluateWithSubstitutions(substitutions, evaluator, &o.error);
    return o;
}

// The amount keypad's chain: tokenizer, parser, rewriting, evaluation, one error location.
inline double keypadAmount(const std::string& text, mathexpr::NQErrorPtr* error) {
    auto tokenizer = mathexpr::NQMathStringTokenizer::initWithString(text, error);
    auto parser = mathexpr::NQParser::parserWithTokenizer(tokenizer, error);
    mathexpr::NQExpressionPtr tree = parser ? parser->parsedExpressionWithError(error) : nullptr;
    // After a failed step tree is null here, so the rewriting must accept null.
    tree = mathexpr::NQMathEvaluator::sharedMathEvaluator()->expressionByRewritingExpression(tree);
    std::optional<mathexpr::NQNumber> n =
        tree ? tree->evaluateWithSubstitutions(nullptr, nullptr, error) : std::nullopt;
    return n ? n->doubleValue() : 0.0;
}
