/*
 * Follows expression trees from creation through evaluation, simplification and archiving. tree()
 * gives a parsed node to inspect, while evaluate() gives a value together with its error.
 * Variables are looked up during evaluation in a substitutions map whose values may be numbers,
 * texts or trees, which may name further variables; loops and overlong chains among them must end
 * in an error. A few tests work on fixed values, which a tree offers without any evaluator.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "MathTestSupport.h"

using namespace mathexpr;

namespace {

// Uses EXPECT_TRUE because ASSERT_TRUE works only in functions returning void. A text that does
// not parse therefore still returns null, so callers should pass valid texts only.
NQExpressionPtr tree(const char* text) {
    NQErrorPtr error;
    NQExpressionPtr e = NQExpression::expressionFromString(text, &error);
    EXPECT_TRUE(e) << text;
    return e;
}

TEST(NQExpression, EvaluatesWithTheSharedEvaluator) {
    Outcome o = evaluate("12.5+3*2");
    ASSERT_TRUE(o.value);
    EXPECT_EQ(o.value->doubleValue(), 18.5);
    EXPECT_EQ(numberByEvaluatingString("0.1+0.2")->doubleValue(), 0.1 + 0.2);
    EXPECT_FALSE(numberByEvaluatingString("2-"));
}

TEST(NQExpression, ResolvesVariablesThroughSubstitutions) {
    NQSubstitutions subs{{"a", NQNumber::integer(3)}};
    EXPECT_EQ(evaluate("$a*2", &subs).value->doubleValue(), 6);
    // A text value is evaluated as a unit and not pasted in: (1+1)*2 gives 4, where pasting would
    // give 1+1*2 = 3.
    subs["a"] = "1+1";
    EXPECT_EQ(evaluate("$a*2", &subs).value->doubleValue(), 4);
    subs["a"] = tree("2+2");
    EXPECT_EQ(evaluate("$a*2", &subs).value->doubleValue(), 8);
    // Values may lead through other variables.
    subs = {{"a", "$b+1"}, {"b", tree("$c*2")}, {"c", NQNumber::integer(5)}};
    // Worked from the end: c is 5, b is 5*2 = 10, a is 10+1 = 11.
    EXPECT_EQ(evaluate("$a", &subs).value->doubleValue(), 11);

    // The braced list needs elements of one type, and a bare nullptr has its own, hence the typed
    // null.
    const NQSubstitutions* none = nullptr;
    for (const NQSubstitutions* s : {none, static_cast<const NQSubstitutions*>(&subs)}) {
        // No map at all and a map without the name fail alike. The message shows the variable with
        // its $, the user info without it.
        Outcome o = evaluate("$z*2", s);
        EXPECT_FALSE(o.value);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code(), 14);
        EXPECT_EQ(o.error->localizedDescription(), "unable to resolve variable: $z");
        EXPECT_EQ(o.error->userInfo()[NQMathParserVariableKey].str(), "z");
    }
    // A value that is present but is an array cannot be evaluated and counts as unresolved too.
    NQSubstitutions other{{"a", ns::Value(ns::Array{})}};
    EXPECT_EQ(evaluate("$a", &other).error->code(), 14);
}

TEST(NQExpression, RefusesSubstitutionsThatReferToThemselves) {
    const NQSubstitutions cases[] = {
        {{"a", "$a+1"}},
        {{"a", "$b"}, {"b", "$a"}},
        {{"a", tree("2*$b")}, {"b", "1+$a"}},
    };
    // The loops run through one text, through two texts, and through a tree and a text. They
    // report the code of an unresolved variable, not the one for deep nesting.
    for (const auto& subs : cases) {
        Outcome o = evaluate("$a", &subs);
        EXPECT_FALSE(o.value);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code(), 14);
    }
    // The same variable used twice side by side is no loop.
    NQSubstitutions twice{{"a", "$b+$b"}, {"b", "2"}};
    // A check that remembered every name already met would refuse the second $b; here 2+2 gives 4.
    EXPECT_EQ(evaluate("$a", &twice).value->doubleValue(), 4);
}

TEST(NQExpression, BoundsLongChainsOfSubstitutions) {
    NQSubstitutions subs;
    // v0 leads to v1 and so on up to v5000. No name repeats, so loop detection cannot stop it;
    // only a depth bound keeps the recursion from using up the stack.
    for (int i = 0; i < 5000; ++i) subs["v" + std::to_string(i)] = "$v" + std::to_string(i + 1);
    subs["v5000"] = NQNumber::integer(1);
    Outcome o = evaluate("$v0", &subs);
    EXPECT_FALSE(o.value);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), NQMathParserErrorCodeNestingTooDeep);
}

TEST(NQExpression, MakesAndComparesNodes) {
    auto x1 = NQExpression::variableExpressionWithVariable("$x");
    auto x2 = NQExpression::variableExpressionWithVariable("x");
    ASSERT_TRUE(x1 && x2);
    EXPECT_TRUE(x1->isEqual(*x2));
    EXPECT_EQ(x1->description(), "$x");
    // A leading $ is not part of the name, so "$" is as empty as "".
    EXPECT_FALSE(NQExpression::variableExpressionWithVariable(""));
    EXPECT_FALSE(NQExpression::variableExpressionWithVariable("$"));
    EXPECT_TRUE(tree("2*3")->isEqual(*tree("2 * 3")));
    // Equality compares structure, not results: both trees are worth 6 but their operands are
    // swapped.
    EXPECT_FALSE(tree("2*3")->isEqual(*tree("3*2")));
    // Numbers compare by value, so an integer 2 equals a real 2.0.
    EXPECT_TRUE(NQExpression::numberExpressionWithNumber(NQNumber::integer(2))
                    ->isEqual(*NQExpression::numberExpressionWithNumber(NQNumber::real(2.0))));

    NQErrorPtr error;
    auto sin = NQExpression::functionExpressionWithFunction("SIN", {x1}, &error);
    ASSERT_TRUE(sin);
    EXPECT_EQ(sin->function(), "sin");
    EXPECT_EQ(sin->expressionType(), NQExpressionType::Function);
    // Making a call also sets it as the parent of its arguments, so x1 is changed here.
    EXPECT_EQ(x1->parentExpression(), sin);
    // One null argument refuses the whole call.
    EXPECT_FALSE(NQExpression::functionExpressionWithFunction("f", {x1, nullptr}, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 18);
    EXPECT_EQ(error->localizedDescription(), "function arguments must be NQExpression objects");
}

TEST(NQExpression, AccessorsOfAnotherKindThrow) {
    auto n = tree("2");
    auto f = tree("f(1)");
    auto v = tree("$v");
    // An accessor for the wrong kind throws instead of answering something empty, so check
    // expressionType() before calling one.
    EXPECT_THROW(n->function(), std::invalid_argument);
    EXPECT_THROW(n->arguments(), std::invalid_argument);
    EXPECT_THROW(n->variable(), std::invalid_argument);
    EXPECT_THROW(f->number(), std::invalid_argument);
    EXPECT_THROW(v->function(), std::invalid_argument);
    EXPECT_NO_THROW(v->variable());
}

TEST(NQExpression, SimplifiesConstantSubtrees) {
    EXPECT_EQ(tree("1+2*3")->simplifiedExpression()->description(), "7");
    // Both calls contain $x, directly or below them, so nothing folds. In the next case sin(0) is
    // a constant subtree and folds to 0 while the add around it stays.
    EXPECT_EQ(tree("1+2*$x")->simplifiedExpression()->description(), "add(1,multiply(2,$x))");
    EXPECT_EQ(tree("$x+sin(0)")->simplifiedExpression()->description(), "add($x,0)");
    // A long chain of calls that are not fixed in advance is worked out level by level.
    std::string chain = "sin(0)";
    for (int i = 0; i < 3000; ++i) chain += "-1";
    // sin(0) is 0, and 3000 subtractions of 1 leave -3000.
    EXPECT_EQ(tree(chain.c_str())->simplifiedExpression()->description(), "-3000");
    // A call that cannot be evaluated stays; the error marks the result as failed.
    EXPECT_FALSE(tree("foo(1)")->simplifiedExpression());
    NQErrorPtr error;
    // This variant hands back the unsimplified tree along with the error, so a non-null result
    // does not mean success; check the error.
    EXPECT_EQ(tree("foo(1)")->simplifiedExpressionWithEvaluator(nullptr, &error)->description(),
              "foo(1)");
    EXPECT_EQ(error->code(), 15);
}

TEST(NQExpression, WorksOutFixedArithmeticOnce) {
    ASSERT_TRUE(tree("12.5+3*2")->fixedValue());
    EXPECT_EQ(tree("12.5+3*2")->fixedValue()->doubleValue(), 18.5);
    EXPECT_EQ(tree("7")->fixedValue()->longLongValue(), 7);
    // A fixed value needs plain arithmetic on numbers. percent is left out although its argument
    // is constant, because its result depends on the operator around it: 50+percent(10) is 55,
    // 50*percent(10) is 5.
    for (const char* text : {"2*$x", "sin(1)+1", "50+percent(10)", "f(1)"})
        EXPECT_FALSE(tree(text)->fixedValue()) << text;
    // No evaluator can take the arithmetic names over, so every one agrees.
    NQMathEvaluator evaluator;
    // If this registration were accepted, a call of add would give 0 while the tree's fixed value
    // for 1+2 stayed 3.
    EXPECT_FALSE(evaluator.registerFunction(
        [](const NQExpressionList&, const NQSubstitutions*, NQMathEvaluator*, NQErrorPtr*) {
            return NQObject(NQNumber::real(0));
        },
        "ADD"));
    EXPECT_EQ(evaluate("1+2", nullptr, &evaluator).value->doubleValue(), 3);
}

TEST(NQExpression, ArchivesAndRestoresTrees) {
    // The texts cover a nested tree with a variable, an empty argument list and a name with an
    // underscore.
    for (const char* text : {"add(12.5,multiply(3,$x))", "f()", "l_not(1)"}) {
        auto original = tree(text);
        auto restored = NQExpression::expressionWithArchivedValue(original->archivedValue());
        ASSERT_TRUE(restored) << text;
        EXPECT_TRUE(restored->isEqual(*original)) << text;
    }
    EXPECT_FALSE(NQExpression::expressionWithArchivedValue(ns::Value("nonsense")));
    // Each pass wraps the previous value in one more negate call. Restoring must answer null
    // instead of recursing as deep as the archive happens to go.
    ns::Value deep = ns::Dictionary{{"number", 1}};
    for (int i = 0; i < 1000; ++i)
        deep = ns::Dictionary{{"function", "negate"}, {"arguments", ns::Array{deep}}};
    EXPECT_FALSE(NQExpression::expressionWithArchivedValue(deep));
}

}  // namespace
