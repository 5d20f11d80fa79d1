// Any text: tokenizing, parsing, rewriting and evaluating answer a value or an error, never
// crash, hang or recurse without end; a parsed tree's printed form parses back to an equal tree.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mathexpr/NQExpression.h"
#include "mathexpr/NQMathEvaluator.h"
#include "mathexpr/NQMathStringTokenizer.h"
#include "mathexpr/NQParser.h"

using namespace mathexpr;

namespace {

bool printsPlainNumbers(const std::string& s) {
    return s.find("NaN") == std::string::npos && s.find("nan") == std::string::npos &&
           s.find("inf") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    // A "\n" splits the text from a substitution that may refer to itself.
    std::size_t cut = all.find('\n');
    std::string text(all.substr(0, cut));
    std::string value(cut == std::string_view::npos ? "" : all.substr(cut + 1));

    NQErrorPtr error;
    auto tokenizer = NQMathStringTokenizer::initWithString(text, &error);
    auto parser = NQParser::parserWithTokenizer(tokenizer, &error);
    NQExpressionPtr tree = parser ? parser->parsedExpressionWithError(&error) : nullptr;
    if (!tree) return 0;

    std::string printed = tree->description();
    if (printsPlainNumbers(printed)) {
        NQErrorPtr again;
        NQExpressionPtr reparsed = NQExpression::expressionFromString(printed, &again);
        if (!reparsed || !reparsed->isEqual(*tree)) std::abort();
    }

    NQMathEvaluator* evaluator = NQMathEvaluator::sharedMathEvaluator();
    NQSubstitutions subs{{"a", value}, {"b", "$a"}, {"x", NQNumber::real(1.5)}, {"t", tree}};
    NQErrorPtr evalError;
    tree->evaluateWithSubstitutions(&subs, evaluator, &evalError);
    NQExpressionPtr rewritten = evaluator->expressionByRewritingExpression(tree);
    if (!rewritten) std::abort();
    rewritten->evaluateWithSubstitutions(nullptr, nullptr, &evalError);
    tree->simplifiedExpression();
    NQExpression::expressionWithArchivedValue(tree->archivedValue());
    return 0;
}
