/*
 * Drives the evaluator's function table: which names it knows, how names are added, aliased and
 * removed, and what becomes of the objects that functions return. Tests that register functions
 * build their own evaluator, because sharedMathEvaluator() hands out one instance and a name added
 * there would reach other tests. Texts go through evaluate(), which parses them and runs the tree
 * against the evaluator passed in. The closing test runs amounts through keypadAmount(), where a
 * failure shows as 0 beside an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MathTestSupport.h"
#include "mathexpr/NQFunctionUtilities.h"

using namespace mathexpr;

namespace {

// The value is captured by copy, so the function stays usable after this call returns. Arguments
// are ignored, so no argument count is refused.
NQMathFunction constantFunction(double value) {
    return [value](const NQExpressionList&, const NQSubstitutions*, NQMathEvaluator*,
                   NQErrorPtr*) -> NQObject { return NQNumber::real(value); };
}

TEST(NQMathEvaluator, KnowsEveryStandardName) {
    NQMathEvaluator evaluator;
    std::vector<std::string> names = evaluator.registeredFunctions();
    std::set<std::string> set(names.begin(), names.end());
    EXPECT_EQ(NQFunctionUtilities::functionNames().size(), 89u);
    for (const auto& n : NQFunctionUtilities::functionNames()) EXPECT_TRUE(set.count(n)) << n;
    for (const char* alias : {"avg", "mean", "trunc", "\u03C0", "tau_2", "\u03C4", "\u03D5", "vers",
                              "ver", "vercos", "cvs", "chord", "modulo"})
        EXPECT_TRUE(set.count(alias)) << alias;
    // Adding a standard function or an alias changes this total of 102, so the counts here have to
    // follow.
    EXPECT_EQ(names.size(), 89u + 13u);
}

TEST(NQMathEvaluator, RegistersUserFunctionsCaseInsensitively) {
    NQMathEvaluator evaluator;
    // Case is ignored and aliases count as taken: "SIN" meets the function sin, "Avg" meets the
    // alias avg.
    EXPECT_FALSE(evaluator.registerFunction(constantFunction(1), "SIN"));
    EXPECT_FALSE(evaluator.registerFunction(constantFunction(1), "Avg"));
    EXPECT_TRUE(evaluator.registerFunction(constantFunction(42), "Answer"));
    EXPECT_FALSE(evaluator.registerFunction(constantFunction(1), "answer"));
    // The bare word parses as a call without arguments, so "Answer" and "answer()" are the same
    // expression.
    for (const char* text : {"answer()", "ANSWER()", "Answer"})
        EXPECT_EQ(evaluate(text, nullptr, &evaluator).value->doubleValue(), 42) << text;

    // The new alias comes first, the existing name second. It fails when the alias is already
    // taken, even by an earlier addAlias, or when the target name is not registered.
    EXPECT_TRUE(evaluator.addAlias("reply", "answer"));
    EXPECT_FALSE(evaluator.addAlias("reply", "sin"));
    EXPECT_FALSE(evaluator.addAlias("cos", "answer"));
    EXPECT_FALSE(evaluator.addAlias("nothing", "missing"));
    EXPECT_EQ(evaluate("reply", nullptr, &evaluator).value->doubleValue(), 42);
    EXPECT_TRUE(evaluator.functionContainerWithName("REPLY")->containsAlias("answer"));

    // Removing an alias removes the whole function.
    evaluator.removeAlias("reply");
    EXPECT_FALSE(evaluator.functionWithName("answer"));
    EXPECT_FALSE(evaluator.functionWithName("reply"));

    // Standard names stay.
    evaluator.unregisterFunctionWithName("sin");
    evaluator.removeAlias("avg");
    EXPECT_TRUE(evaluator.functionWithName("sin"));
    EXPECT_TRUE(evaluator.functionWithName("avg"));
    // Another evaluator is untouched by all this.
    EXPECT_FALSE(NQMathEvaluator::sharedMathEvaluator()->functionWithName("answer"));
}

TEST(NQMathEvaluator, ResolvesAliasesAndNamesAnyCase) {
    for (const char* text : {"mean(2,4)", "AVG(2,4)", "average(2,4)"})
        EXPECT_EQ(evaluate(text).value->doubleValue(), 3) << text;
    EXPECT_EQ(evaluate("chord(1)").value->doubleValue(), evaluate("crd(1)").value->doubleValue());
    // The operator % parses to modulo(7,3), and modulo is an alias, so this also checks that
    // operators can reach aliases.
    EXPECT_EQ(evaluate("7%3").value->doubleValue(), 1);
    EXPECT_EQ(evaluate("trunc(2.7)").value->doubleValue(), 2);
    EXPECT_EQ(evaluate("2\u03C0").value->doubleValue(), 2 * 3.141592653589793);
}

TEST(NQMathEvaluator, ReportsUnknownFunctions) {
    Outcome o = evaluate("foo(1)");
    EXPECT_FALSE(o.value);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), 15);
    EXPECT_EQ(o.error->localizedDescription(), "unable to resolve function: foo");
    EXPECT_EQ(o.error->userInfo()[NQMathParserFunctionKey].str(), "foo");
    // A stray closing parenthesis parses to the call close_paren(2), so the failure comes from
    // evaluation as an unresolved function and not from the parser.
    EXPECT_EQ(evaluate("2)").error->code(), 15);
}

TEST(NQMathEvaluator, AcceptsNumbersExpressionsAndTextsFromFunctions) {
    NQMathEvaluator evaluator;
    // Wraps one fixed answer as a function; the closure keeps its own copy, so a returned tree
    // lives as long as the registration.
    auto returning = [](NQObject value) {
        return [value](const NQExpressionList&, const NQSubstitutions*, NQMathEvaluator*,
                       NQErrorPtr*) { return value; };
    };
    NQErrorPtr error;
    evaluator.registerFunction(returning(NQExpression::expressionFromString("2*3", &error)),
                               "tree");
    // A returned text is parsed and evaluated with the caller's substitutions: $k is 4, so 1+$k
    // gives 5.
    evaluator.registerFunction(returning("1+$k"), "text");
    evaluator.registerFunction(returning(ns::Value("other")), "bad");
    evaluator.registerFunction(returning("myself()"), "myself");
    NQSubstitutions subs{{"k", NQNumber::integer(4)}};
    EXPECT_EQ(evaluate("tree()", &subs, &evaluator).value->doubleValue(), 6);
    EXPECT_EQ(evaluate("text()", &subs, &evaluator).value->doubleValue(), 5);
    Outcome bad = evaluate("bad()", &subs, &evaluator);
    EXPECT_FALSE(bad.value);
    EXPECT_EQ(bad.error->code(), 16);
    EXPECT_EQ(bad.error->localizedDescription(), "invalid return type from bad function");
    // A function that keeps answering itself is stopped.
    EXPECT_EQ(evaluate("myself()", nullptr, &evaluator).error->code(),
              NQMathParserErrorCodeNestingTooDeep);
}

TEST(NQMathEvaluator, EvaluatesTexts) {
    NQMathEvaluator* shared = NQMathEvaluator::sharedMathEvaluator();
    EXPECT_EQ(shared, NQMathEvaluator::sharedMathEvaluator());
    NQSubstitutions subs{{"x", NQNumber::real(1.5)}};
    EXPECT_EQ(shared->evaluateString("$x*4", &subs)->doubleValue(), 6);
    NQErrorPtr error;
    // Parse errors arrive through the same error location as evaluation errors.
    EXPECT_FALSE(shared->evaluateString("(", nullptr, &error));
    EXPECT_EQ(error->code(), 7);
}

// An amount of 0 is ambiguous: "3*0" really computes it, while "5+." gets it from a failure.
struct KeypadCase {
    const char* text;  // as the keypad hands it over: "x" already "*", no trailing operator
    double amount;
};

TEST(NQMathEvaluator, ComputesTheKeypadAmounts) {
    const KeypadCase cases[] = {
        {"12.5+3*2", 18.5},
        {"2+3*4", 14},
        {"0.1+0.2", 0.1 + 0.2},
        {"999999*9", 8999991},
        {"5+5", 10},
        {"1*7", 7},
        {"3*0", 0},
        {"2*2*2", 8},
        {"0.01", 0.01},
        {"123456", 123456},
        {"1.23+0.02*3", 1.23 + 0.06},
        {"5+.", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        NQErrorPtr error;
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since 0.02*3 need not round to
        // the same double as the literal 0.06.
        EXPECT_DOUBLE_EQ(keypadAmount(c.text, &error), c.amount) << c.text;
    }
    // The loop compares amounts only, so this second run shows that the 0 for "5+." came with an
    // error.
    NQErrorPtr error;
    keypadAmount("5+.", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 2);
}

}  // namespace
