// The evaluator next to muparser on the same texts, both sides computing: evaluation of parsed
// expressions with variables at growing sizes, a long flat chain, and the keypad's whole chain
// from text to number. Prints the ratio of median times ours/muparser for each.

#include <muParser.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "mathexpr/NQExpression.h"
#include "mathexpr/NQMathEvaluator.h"
#include "mathexpr/NQMathStringTokenizer.h"
#include "mathexpr/NQParser.h"

using namespace mathexpr;

namespace {

NQExpressionPtr parse(const std::string& text, NQErrorPtr* error) {
    auto tokenizer = NQMathStringTokenizer::initWithString(text, error);
    auto parser = NQParser::parserWithTokenizer(tokenizer, error);
    return parser ? parser->parsedExpressionWithError(error) : nullptr;
}

// n terms over two variables, joined by "+" and "-": no constant part can be worked out in
// advance by either side. prefix is "$" for ours and "" for muparser.
std::string variableText(int n, const char* prefix) {
    static const char* const forms[] = {"%sx*1.5", "%sy", "2.25*%sy", "%sx/4", "3", "%sx*%sy"};
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += i % 3 == 1 ? "-" : "+";
        char term[32];
        std::snprintf(term, sizeof term, forms[i % 6], prefix, prefix);
        s += term;
    }
    return s;
}

// What the keypad hands over: non-negative decimals joined by "+" and "*".
const std::vector<std::string> kKeypadTexts = {
    "12.5+3*4", "2+3*4", "999999*9", "0.1+0.2", "1.23+4.56*7+8.9", "100", "35.5*2+0.75*4",
};

bool evaluateVariables(int terms) {
    NQErrorPtr error;
    NQExpressionPtr tree = parse(variableText(terms, "$"), &error);
    if (!tree) {
        std::printf("  %d terms: ours refuses the text (%s)\n", terms,
                    error ? error->localizedDescription().c_str() : "no error");
        return false;
    }
    NQSubstitutions subs{{"x", NQNumber::real(2)}, {"y", NQNumber::real(0.5)}};
    NQMathEvaluator* evaluator = NQMathEvaluator::sharedMathEvaluator();
    double x = 2, y = 0.5;
    mu::Parser mp;
    mp.DefineVar("x", &x);
    mp.DefineVar("y", &y);
    mp.SetExpr(variableText(terms, ""));
    NQErrorPtr e;
    const double ours = tree->evaluateWithSubstitutions(&subs, evaluator, &e)->doubleValue();
    const double theirs = mp.Eval();
    if (ours != theirs) {
        std::printf("  %d terms: results differ: ours %.17g, muparser %.17g\n", terms, ours,
                    theirs);
        return false;
    }
    bench::Comparison c = bench::compare(
        [&] {
            NQErrorPtr err;
            bench::keep(tree->evaluateWithSubstitutions(&subs, evaluator, &err));
        },
        [&] { bench::keep(mp.Eval()); });
    std::printf("  (%.2f ns per term ours, %.2f muparser)\n", c.ours * 1e9 / terms,
                c.theirs * 1e9 / terms);
    return bench::printTimeRatio("evaluate with variables, " + std::to_string(terms) + " terms", c,
                                 1.5);
}

bool flatChain() {
    std::string text = "1";
    for (int i = 1; i < 257; ++i) text += "+1";
    NQErrorPtr error;
    NQExpressionPtr tree = parse(text, &error);
    std::printf(
        "  flat chain of 257 operands: %s\n",
        tree ? "accepted"
             : ("refused: " + (error ? error->localizedDescription() : std::string())).c_str());
    return tree != nullptr;
}

// Text to number on both sides; ours also rewrites the tree as the keypad does.
bool keypadChain() {
    NQMathEvaluator* evaluator = NQMathEvaluator::sharedMathEvaluator();
    mu::Parser mp;
    bench::Comparison c = bench::compare(
        [&] {
            for (const std::string& text : kKeypadTexts) {
                NQErrorPtr error;
                NQExpressionPtr tree =
                    evaluator->expressionByRewritingExpression(parse(text, &error));
                bench::keep(tree ? tree->evaluateWithSubstitutions(nullptr, nullptr, &error)
                                 : std::nullopt);
            }
        },
        [&] {
            for (const std::string& text : kKeypadTexts) {
                mp.SetExpr(text);
                bench::keep(mp.Eval());
            }
        });
    return bench::printTimeRatio("keypad texts, text to number", c, 3);
}

}  // namespace

int main(int argc, char** argv) {
    bench::readOptions(argc, argv);
    std::printf("evaluator vs muparser, medians of %d interleaved repetitions\n",
                bench::options().repetitions);
    bool met = flatChain();
    for (int terms : {10, 100, 1000, 4000}) met = evaluateVariables(terms) && met;
    met = keypadChain() && met;
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
