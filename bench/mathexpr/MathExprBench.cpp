// The evaluator next to muparser on the same texts, both sides computing: evaluation of parsed
// expressions at growing sizes with variables that change before every evaluation, a long flat
// chain, and the amount keypad's whole chain from text to number. Prints the ratio of median times
// ours/muparser for each.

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

// What the keypad shows: non-negative decimals joined by "+" and "x", at times with the operator
// just typed.
const std::vector<std::string> kKeypadTexts = {
    "12.5+3x4", "2+3x4", "999999x9", "0.1+0.2", "1.23+4.56x7+8.9", "100", "35.5x2+0.75x4", "12+",
};

// The values the variables take in turn, one pair per evaluation, as a caller that evaluates a
// formula over changing inputs gives them.
struct Inputs {
    std::vector<double> x, y;
    std::size_t next = 0;
    Inputs() {
        for (int i = 0; i < 1024; ++i) {
            x.push_back(0.5 + 0.25 * (i % 37));
            y.push_back(2.0 - 0.125 * (i % 23));
        }
    }
    std::size_t step() { return next = (next + 1) & 1023; }
};

bool evaluateVariables(int terms) {
    NQErrorPtr error;
    NQExpressionPtr tree = parse(variableText(terms, "$"), &error);
    if (!tree) {
        std::printf("  %d terms: ours refuses the text (%s)\n", terms,
                    error ? error->localizedDescription().c_str() : "no error");
        return false;
    }
    NQMathEvaluator* evaluator = NQMathEvaluator::sharedMathEvaluator();
    // Each side keeps its variables where it reads them and changes them in place before each
    // evaluation: muparser through the pointers it was given (as its documentation has it),
    // ours through the substitutions' entries.
    NQSubstitutions subs{{"x", NQNumber::real(2)}, {"y", NQNumber::real(0.5)}};
    NQObject& ourX = subs.at("x");
    NQObject& ourY = subs.at("y");
    double x = 2, y = 0.5;
    mu::Parser mp;
    mp.DefineVar("x", &x);
    mp.DefineVar("y", &y);
    mp.SetExpr(variableText(terms, ""));
    Inputs ours, theirs;
    for (int i = 0; i < 64; ++i) {
        const std::size_t k = ours.step();
        ourX = NQNumber::real(ours.x[k]);
        ourY = NQNumber::real(ours.y[k]);
        x = ours.x[k];
        y = ours.y[k];
        NQErrorPtr e;
        auto a = tree->evaluateWithSubstitutions(&subs, evaluator, &e);
        const double b = mp.Eval();
        if (!a || a->doubleValue() != b) {
            std::printf("  %d terms: results differ at x=%g y=%g: ours %.17g, muparser %.17g\n",
                        terms, x, y, a ? a->doubleValue() : 0.0, b);
            return false;
        }
    }
    bench::Comparison c = bench::compare(
        [&] {
            const std::size_t k = ours.step();
            ourX = NQNumber::real(ours.x[k]);
            ourY = NQNumber::real(ours.y[k]);
            NQErrorPtr err;
            bench::keep(tree->evaluateWithSubstitutions(&subs, evaluator, &err));
        },
        [&] {
            const std::size_t k = theirs.step();
            x = theirs.x[k];
            y = theirs.y[k];
            bench::keep(mp.Eval());
        });
    std::printf("  (%.2f ns per term ours, %.2f muparser)\n", c.ours * 1e9 / terms,
                c.theirs * 1e9 / terms);
    return bench::printTimeRatio(
        "evaluate, variables changed each time, " + std::to_string(terms) + " terms", c, 1.5);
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

// Text to number on both sides, as the amount keypad calls it: its "x" read as "*", a trailing
// operator dropped, then the whole chain on the text.
bool keypadChain() {
    auto keypadText = [](const std::string& shown) {
        std::string text;
        for (char ch : shown) text += ch == 'x' ? '*' : ch;
        if (!text.empty() && (text.back() == '*' || text.back() == '+')) text.pop_back();
        return text;
    };
    mu::Parser mp;
    bench::Comparison c = bench::compare(
        [&] {
            for (const std::string& shown : kKeypadTexts)
                bench::keep(numberByEvaluatingString(keypadText(shown)));
        },
        [&] {
            for (const std::string& shown : kKeypadTexts) {
                mp.SetExpr(keypadText(shown));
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
