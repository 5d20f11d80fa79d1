// Keypad expressions through our evaluator and through muparser, side by side: parse and
// evaluate a text, and evaluate an already parsed one. Prints time ratios ours/muparser.

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "mathexpr/NQExpression.h"
#include "mathexpr/NQMathEvaluator.h"
#include "mathexpr/NQMathStringTokenizer.h"
#include "mathexpr/NQParser.h"

using namespace mathexpr;

namespace {

// What the keypad hands over: non-negative decimals joined by "+" and "*".
const std::vector<std::string>& keypadTexts() {
    static const std::vector<std::string> texts = {
        "12.5+3*4", "2+3*4", "999999*9", "0.1+0.2", "1.23+4.56*7+8.9", "100", "35.5*2+0.75*4",
    };
    return texts;
}

NQExpressionPtr parse(const std::string& text, NQErrorPtr* error) {
    auto tokenizer = NQMathStringTokenizer::initWithString(text, error);
    auto parser = NQParser::parserWithTokenizer(tokenizer, error);
    return parser ? parser->parsedExpressionWithError(error) : nullptr;
}

void parseEvaluateOurs(benchmark::State& state) {
    NQMathEvaluator::sharedMathEvaluator();
    double sum = 0;
    for (auto _ : state) {
        for (const std::string& text : keypadTexts()) {
            NQErrorPtr error;
            NQExpressionPtr tree = parse(text, &error);
            auto n =
                tree ? tree->evaluateWithSubstitutions(nullptr, nullptr, &error) : std::nullopt;
            sum += n ? n->doubleValue() : 0;
        }
    }
    benchmark::DoNotOptimize(sum);
}

// The keypad's whole chain, rewriting included.
void keypadChainOurs(benchmark::State& state) {
    NQMathEvaluator* evaluator = NQMathEvaluator::sharedMathEvaluator();
    double sum = 0;
    for (auto _ : state) {
        for (const std::string& text : keypadTexts()) {
            NQErrorPtr error;
            NQExpressionPtr tree = evaluator->expressionByRewritingExpression(parse(text, &error));
            auto n =
                tree ? tree->evaluateWithSubstitutions(nullptr, nullptr, &error) : std::nullopt;
            sum += n ? n->doubleValue() : 0;
        }
    }
    benchmark::DoNotOptimize(sum);
}

void parseEvaluateMuparser(benchmark::State& state) {
    mu::Parser parser;
    double sum = 0;
    for (auto _ : state) {
        for (const std::string& text : keypadTexts()) {
            parser.SetExpr(text);
            sum += parser.Eval();
        }
    }
    benchmark::DoNotOptimize(sum);
}

void evaluateOurs(benchmark::State& state) {
    std::vector<NQExpressionPtr> trees;
    for (const std::string& text : keypadTexts()) {
        NQErrorPtr error;
        trees.push_back(parse(text, &error));
    }
    NQMathEvaluator* evaluator = NQMathEvaluator::sharedMathEvaluator();
    double sum = 0;
    for (auto _ : state) {
        for (const NQExpressionPtr& tree : trees) {
            NQErrorPtr error;
            auto n = tree->evaluateWithSubstitutions(nullptr, evaluator, &error);
            sum += n ? n->doubleValue() : 0;
        }
    }
    benchmark::DoNotOptimize(sum);
}

// optimize: muparser folds constant expressions into one value when it compiles them.
void evaluateMuparser(benchmark::State& state, bool optimize) {
    std::vector<mu::Parser> parsers(keypadTexts().size());
    for (std::size_t i = 0; i < parsers.size(); ++i) {
        parsers[i].EnableOptimizer(optimize);
        parsers[i].SetExpr(keypadTexts()[i]);
        parsers[i].Eval();
    }
    double sum = 0;
    for (auto _ : state) {
        for (mu::Parser& p : parsers) sum += p.Eval();
    }
    benchmark::DoNotOptimize(sum);
}

// Texts with variables cannot be worked out in advance by either side.
const char* const kVariableText = "12.5+3*$x+$y*4";
const char* const kMuparserVariableText = "12.5+3*x+y*4";

void evaluateVariablesOurs(benchmark::State& state) {
    NQErrorPtr error;
    NQExpressionPtr tree = parse(kVariableText, &error);
    NQSubstitutions subs{{"x", NQNumber::real(2)}, {"y", NQNumber::real(0.5)}};
    NQMathEvaluator* evaluator = NQMathEvaluator::sharedMathEvaluator();
    double sum = 0;
    for (auto _ : state) {
        NQErrorPtr e;
        auto n = tree->evaluateWithSubstitutions(&subs, evaluator, &e);
        sum += n ? n->doubleValue() : 0;
    }
    benchmark::DoNotOptimize(sum);
}

void evaluateVariablesMuparser(benchmark::State& state) {
    mu::Parser parser;
    double x = 2, y = 0.5;
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
    parser.SetExpr(kMuparserVariableText);
    parser.Eval();
    double sum = 0;
    for (auto _ : state) sum += parser.Eval();
    benchmark::DoNotOptimize(sum);
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        std::printf("\ntime ratios ours/muparser (target: parse+evaluate <= 3, evaluate <= 2)\n");
        ratio("parse+evaluate", "parse+evaluate/ours", "parse+evaluate/muparser");
        ratio("keypad chain (with rewriting)", "keypad-chain/ours", "parse+evaluate/muparser");
        ratio("evaluate", "evaluate/ours", "evaluate/muparser");
        ratio("evaluate (muparser without folding)", "evaluate/ours", "evaluate/muparser-unfolded");
        ratio("evaluate with variables", "evaluate-variables/ours", "evaluate-variables/muparser");
    }

  private:
    void ratio(const char* label, const std::string& ours, const std::string& theirs) const {
        auto o = times_.find(ours);
        auto t = times_.find(theirs);
        if (o == times_.end() || t == times_.end() || t->second <= 0) return;
        std::printf("  %-40s %.2f\n", label, o->second / t->second);
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("parse+evaluate/ours", parseEvaluateOurs);
    benchmark::RegisterBenchmark("keypad-chain/ours", keypadChainOurs);
    benchmark::RegisterBenchmark("parse+evaluate/muparser", parseEvaluateMuparser);
    benchmark::RegisterBenchmark("evaluate/ours", evaluateOurs);
    benchmark::RegisterBenchmark("evaluate/muparser", evaluateMuparser, true);
    benchmark::RegisterBenchmark("evaluate/muparser-unfolded", evaluateMuparser, false);
    benchmark::RegisterBenchmark("evaluate-variables/ours", evaluateVariablesOurs);
    benchmark::RegisterBenchmark("evaluate-variables/muparser", evaluateVariablesMuparser);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("%zu keypad expressions per iteration\n", keypadTexts().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
