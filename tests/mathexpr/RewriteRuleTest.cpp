/*
 * Expressions are parsed from text, put through the rule set of an NQMathEvaluator, and compared
 * by their printed tree, their value or their identity. The shared evaluator stands for the
 * standard rules; tests that add rules build an evaluator of their own, so the additions don't
 * leak into the shared one. Single rules are also made and matched directly, to check how
 * placeholders bind.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "mathexpr/NQRewriteRule.h"

using namespace mathexpr;

namespace {

NQExpressionPtr tree(const std::string& text) {
    NQErrorPtr error;
    return NQExpression::expressionFromString(text, &error);
}

std::string rewritten(const std::string& text, NQMathEvaluator* evaluator = nullptr) {
    if (!evaluator) evaluator = NQMathEvaluator::sharedMathEvaluator();
    NQExpressionPtr e = evaluator->expressionByRewritingExpression(tree(text));
    return e ? e->description() : "<none>";
}

struct RewriteCase {
    const char* text;
    const char* result;
};

TEST(NQRewriteRule, StandardRulesSimplifyTrees) {
    // Rewriting reaches nested nodes: in 1+(2*(0+$q)) the sum becomes $q, then 2*$q is reordered
    // to multiply($q,2), while the outer add stays. A quotient is cancelled for plain numbers, as
    // in 4/4, but $x/$x is left standing.
    const RewriteCase cases[] = {
        {"5+5", "multiply(2,5)"},
        {"0+3", "3"},
        {"3+0", "3"},
        {"3*0", "0"},
        {"0*$x", "0"},
        {"1*7", "7"},
        {"7*1", "7"},
        {"2*2", "pow(2,2)"},
        {"$x-$x", "0"},
        {"2*$x", "multiply($x,2)"},
        {"$x/$x", "divide($x,$x)"},
        {"4/4", "1"},
        {"(3*$y)/$y", "divide(multiply($y,3),$y)"},
        {"(3*5)/5", "3"},
        {"--$y", "$y"},
        {"abs(-3)", "3"},
        {"abs(-$y)", "abs($y)"},
        {"exp($a)*exp($b)", "exp(add($a,$b))"},
        {"pow($a,3)*pow($b,3)", "pow(multiply($a,$b),3)"},
        {"pow($a,0)", "1"},
        {"pow($a,1)", "$a"},
        {"sqrt(pow($a,2))", "abs($a)"},
        {"dtor(rtod($a))", "$a"},
        {"nthroot(pow(-3,2),2)", "3"},
        {"nthroot(pow($a,3),3)", "$a"},
        {"1+(2*(0+$q))", "add(1,multiply($q,2))"},
    };
    for (const auto& c : cases) EXPECT_EQ(rewritten(c.text), c.result) << c.text;
}

TEST(NQRewriteRule, KeepsTheValueOfKeypadSums) {
    for (const char* text : {"5+5", "2*2", "1*7", "3*0", "12.5+3*2", "2+2+2*2", "0.5*0.5+1"}) {
        NQErrorPtr error;
        auto plain = tree(text)->evaluateWithSubstitutions(nullptr, nullptr, &error);
        auto after =
            NQMathEvaluator::sharedMathEvaluator()->expressionByRewritingExpression(tree(text));
        ASSERT_TRUE(plain && after) << text;
        // The doubles are compared exactly, so a rule may not change even the last bit of these
        // results.
        EXPECT_EQ(after->evaluateWithSubstitutions(nullptr, nullptr, &error)->doubleValue(),
                  plain->doubleValue())
            << text;
    }
}

TEST(NQRewriteRule, LeavesUnmatchedTreesAsTheyAre) {
    NQExpressionPtr e = tree("12.5+3*2");
    // This compares pointers: when no rule applies, the very same object must come back, not an
    // equal copy.
    EXPECT_EQ(NQMathEvaluator::sharedMathEvaluator()->expressionByRewritingExpression(e), e);
    EXPECT_EQ(NQMathEvaluator::sharedMathEvaluator()->expressionByRewritingExpression(nullptr),
              nullptr);
}

TEST(NQRewriteRule, MatchesPlaceholdersByKind) {
    auto rule = NQRewriteRule::rewriteRuleWithTemplate("f(__num1, __var1, __exp1)", "g(__exp1)",
                                                       std::nullopt);
    ASSERT_TRUE(rule);
    NQMathEvaluator* ev = NQMathEvaluator::sharedMathEvaluator();
    EXPECT_TRUE(rule->ruleMatchesExpression(tree("f(1,$x,2+3)"), ev));
    // A number placeholder refuses the variable $x; the next case fails because two arguments
    // can't fill three places.
    EXPECT_FALSE(rule->ruleMatchesExpression(tree("f($x,$x,2)"), ev));
    EXPECT_FALSE(rule->ruleMatchesExpression(tree("f(1,$x)"), ev));
    EXPECT_EQ(rule->expressionByRewritingExpression(tree("f(1,$x,2+3)"), ev)->description(),
              "g(add(2,3))");
    // A placeholder used twice must stand for equal subtrees, so 2*$a pairs with 2*$a but not with
    // 2*$b.
    auto same = NQRewriteRule::rewriteRuleWithTemplate("h(__exp1, __exp1)", "1", std::nullopt);
    EXPECT_TRUE(same->ruleMatchesExpression(tree("h(2*$a, 2*$a)"), ev));
    EXPECT_FALSE(same->ruleMatchesExpression(tree("h(2*$a, 2*$b)"), ev));
    NQRewriteRule::Bindings bindings;
    EXPECT_TRUE(rule->matchExpression(tree("f(1,$x,2)"), bindings, ev));
    EXPECT_EQ(bindings.size(), 3u);
    EXPECT_NE(rule->description().find("(f(__num1(),__var1(),__exp1()) => g(__exp1()))"),
              std::string::npos);
}

TEST(NQRewriteRule, RefusesRulesThatCannotBeMade) {
    EXPECT_FALSE(NQRewriteRule::rewriteRuleWithTemplate("2", "1", std::nullopt));
    EXPECT_FALSE(NQRewriteRule::rewriteRuleWithTemplate("f(", "1", std::nullopt));
    EXPECT_FALSE(NQRewriteRule::rewriteRuleWithTemplate("f(__exp1)", "1", std::string_view("(")));
    NQMathEvaluator evaluator;
    std::size_t standard = evaluator.rewriteRules().size();
    EXPECT_EQ(standard, 26u);
    // addRewriteRule takes the replacement first and the pattern second, the reverse of
    // rewriteRuleWithTemplate. The pattern here is thus "2", which was refused above, and the rule
    // list keeps its size.
    evaluator.addRewriteRule("1", "2", std::nullopt);
    EXPECT_EQ(evaluator.rewriteRules().size(), standard);
}

TEST(NQRewriteRule, ProgramRulesComeAfterTheStandardOnes) {
    NQMathEvaluator evaluator;
    evaluator.addRewriteRule("__exp1", "twice(__exp1)", std::nullopt);
    EXPECT_EQ(rewritten("twice(3)", &evaluator), "3");
    EXPECT_EQ(rewritten("twice(3)"), "twice(3)");  // the shared evaluator is untouched
}

TEST(NQRewriteRule, StopsARuleThatNeverSettles) {
    NQMathEvaluator evaluator;
    // The rule matches its own output. As 255 is odd, the result differs from the input; an even
    // number of swaps would look like no rewriting at all.
    evaluator.addRewriteRule("flip(__exp2, __exp1)", "flip(__exp1, __exp2)", std::nullopt);
    // Every pass swaps the arguments; after 256 changing passes the last pass is dropped, so
    // the tree stands as at the start of the 256th pass: swapped 255 times.
    EXPECT_EQ(rewritten("flip(1,2)", &evaluator), "flip(2,1)");
}

}  // namespace
