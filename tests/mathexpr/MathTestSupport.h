#pragma once
// Small helpers the evaluator tests share: texts of token lists and trees, one-step evaluation.

#include <optional>
#include <string>

#include "mathexpr/NQExpression.h"
#include "mathexpr/NQMathEvaluator.h"
#include "mathexpr/NQMathStringTokenizer.h"
#include "mathexpr/NQParser.h"

// Tokens joined by spaces; operators by their function name.
inline std::string tokenText(const std::string& text, NQErrorPtr* error = nullptr) {
    NQErrorPtr local;
    auto tokenizer = NQMathStringTokenizer::tokenizerWithString(text, error ? error : &local);
    if (!tokenizer) return "<none>";
    std::string out;
    for (const auto& t : tokenizer->tokens()) {
        if (!out.empty()) out += ' ';
        out += t->isOperator() ? std::string(t->operatorType()) : t->description();
    }
    return out;
}

inline std::string treeText(const std::string& text, NQErrorPtr* error = nullptr) {
    NQErrorPtr local;
    NQExpressionPtr e = NQExpression::expressionFromString(text, error ? error : &local);
    return e ? e->description() : "<none>";
}

struct Outcome {
    std::optional<NQNumber> value;
    NQErrorPtr error;
};

inline Outcome evaluate(const std::string& text, const NQSubstitutions* substitutions = nullptr,
                        NQMathEvaluator* evaluator = nullptr) {
    Outcome o;
    NQExpressionPtr e = NQExpression::expressionFromString(text, &o.error);
    if (e) o.value = e->evaluateWithSubstitutions(substitutions, evaluator, &o.error);
    return o;
}

// The amount keypad's chain: tokenizer, parser, rewriting, evaluation, one error location.
inline double keypadAmount(const std::string& text, NQErrorPtr* error) {
    auto tokenizer = NQMathStringTokenizer::initWithString(text, error);
    auto parser = NQParser::parserWithTokenizer(tokenizer, error);
    NQExpressionPtr tree = parser ? parser->parsedExpressionWithError(error) : nullptr;
    tree = NQMathEvaluator::sharedMathEvaluator()->expressionByRewritingExpression(tree);
    std::optional<NQNumber> n =
        tree ? tree->evaluateWithSubstitutions(nullptr, nullptr, error) : std::nullopt;
    return n ? n->doubleValue() : 0.0;
}
