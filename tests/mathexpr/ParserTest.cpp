/*
 * Checks how the parser groups a text, which malformed texts it refuses and how deep a tree it
 * accepts. Trees are compared in their printed call form through treeText(), so a wrong precedence
 * shows as different nesting. Two limits are at work: groups and calls are held to 256 levels,
 * while flat operator chains may be far longer. Trees within the limits must survive being printed
 * and parsed again. The closing test evaluates long and mixed chains, where the order of operands
 * and fresh substitutions matter.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"

using namespace mathexpr;

namespace {

struct TreeCase {
    const char* text;
    const char* tree;
};

TEST(NQParser, BuildsTreesByPrecedenceAndAssociativity) {
    // Rows that are easy to break: + binds tighter than ==, which binds tighter than &&. A postfix
    // ! takes the whole power before it, so 2**3! is the factorial of 8. A trailing comma in an
    // argument list is dropped. A stray closing parenthesis becomes a call named close_paren, so
    // "2)" parses. Both the degree sign U+00B0 and the similar U+00BA mean degrees. Numbers print
    // in normal form, so 1.50 gives 1.5 and 007 gives 7.
    const TreeCase cases[] = {
        {"1+2*3", "add(1,multiply(2,3))"},
        {"(1+2)*3", "multiply(add(1,2),3)"},
        {"12.5+3*2", "add(12.5,multiply(3,2))"},
        {"0.1+0.2", "add(0.1,0.2)"},
        {"8-2-1", "subtract(subtract(8,2),1)"},
        {"2**3**2", "pow(2,pow(3,2))"},
        {"-2**2", "negate(pow(2,2))"},
        {"2**-3", "pow(2,negate(3))"},
        {"2**3!", "factorial(pow(2,3))"},
        {"2)", "close_paren(2)"},
        {"f(1,)", "f(1)"},
        {"f()", "f()"},
        {"f(1,2,3)", "f(1,2,3)"},
        {"f(1+2,g(3))", "f(add(1,2),g(3))"},
        {"90\u00B0", "dtor(90)"},
        {"90\u00BA", "dtor(90)"},
        {"5!", "factorial(5)"},
        {"~5", "not(5)"},
        {"1<2", "l_lt(1,2)"},
        {"--3", "negate(negate(3))"},
        {"7%3", "modulo(7,3)"},
        {"1+2==3&&!0", "l_and(l_eq(add(1,2),3),l_not(0))"},
        {"$a*2", "multiply($a,2)"},
        {"SIN(1)", "sin(1)"},
        {"2pi", "multiply(2,pi())"},
        {"1.50", "1.5"},
        {"007", "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(treeText(c.text), c.tree) << c.text;
}

struct ErrorCase {
    const char* text;
    int code;
    const char* description;
};

TEST(NQParser, ReportsMalformedTexts) {
    // The same sign can fail in two ways: in "2-" the minus is binary and gives code 10, but after
    // ** it is unary, so "2**-" gives code 12. An unclosed group and an unclosed call share code 7
    // and differ only in the message. An empty argument between two commas is an error, although a
    // trailing comma is accepted.
    const ErrorCase cases[] = {
        {"2-", 10, "no right operand to binary -"},
        {"*2", 9, "no left operand to binary *"},
        {"(2", 7, "imbalanced parentheses"},
        {"sin(3", 7, "missing parentheses after function \"sin\""},
        {"", 1, "Unable to create expression from term: ()"},
        {"1,2", 8, "unknown arity for operator: ,"},
        {"2**-", 12, "no right operand to unary -"},
        {"2*!", 12, "no right operand to unary !"},
        {"-~3", 1, "invalid format: (negate(~)3)"},
        {"f(1,,2)", 1, "Unable to create expression from term: ()"},
    };
    for (const auto& c : cases) {
        NQErrorPtr error;
        EXPECT_EQ(treeText(c.text, &error), "<none>") << c.text;
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->code(), c.code) << c.text;
        EXPECT_EQ(error->localizedDescription(), c.description) << c.text;
    }
}

TEST(NQParser, AnOperatorLeftAloneFailsWithoutAnError) {
    for (const char* text : {"*", "f(*)"}) {
        // Declared inside the loop so that an error from one text cannot show up under the next.
        // Since these texts set none, callers have to test the result and not the error.
        NQErrorPtr error;
        EXPECT_EQ(treeText(text, &error), "<none>") << text;
        EXPECT_FALSE(error) << text;
    }
}

TEST(NQParser, PassesAFailedTokenizerThrough) {
    NQErrorPtr error;
    // A null tokenizer means an earlier step has already failed, so the parser adds no error of
    // its own. keypadAmount() relies on this when it passes its tokenizer on unchecked.
    EXPECT_EQ(NQParser::parserWithTokenizer(nullptr, &error), nullptr);
    EXPECT_FALSE(error);
    EXPECT_EQ(NQParser::parserWithString("5+.", &error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 2);
}

TEST(NQParser, ParsesAgainFromTheStart) {
    NQErrorPtr error;
    auto parser = NQParser::parserWithString("1+2", &error);
    ASSERT_TRUE(parser);
    // Parsing must leave the parser's input intact, or the second call would find nothing left to
    // read.
    auto first = parser->parsedExpressionWithError(&error);
    auto second = parser->parsedExpressionWithError(&error);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isEqual(*second));
}

TEST(NQParser, AssociativitySettingsChangeTheGrouping) {
    NQErrorPtr error;
    auto parser = NQParser::parserWithString("8-2-1", &error);
    ASSERT_TRUE(parser);
    // Has to be set before parsing. The addition setting also governs subtraction: grouping to the
    // right makes 8-(2-1) = 7 instead of (8-2)-1 = 5.
    parser->setAdditionAssociativity(NQAssociativity::Right);
    EXPECT_EQ(parser->parsedExpressionWithError(&error)->description(),
              "subtract(8,subtract(2,1))");
    parser = NQParser::parserWithString("2**3**2", &error);
    // Grouped to the left, (2**3)**2 is 64; the usual 2**(3**2) is 512.
    parser->setPowerAssociativity(NQAssociativity::Left);
    EXPECT_EQ(parser->parsedExpressionWithError(&error)->description(), "pow(pow(2,3),2)");
    EXPECT_EQ(parser->associativityForOperator("negate"), NQAssociativity::Right);
    EXPECT_EQ(parser->associativityForOperator("factorial"), NQAssociativity::Left);

    // The class defaults live in the operator table and reach later parsers.
    EXPECT_EQ(NQParser::defaultPowerAssociativity(), NQAssociativity::Right);
    // This default is shared by the whole process, so it has to be set back to Left before the
    // test ends, or later tests would read 8/4/2 as 8/(4/2) = 4 instead of 1. The check between is
    // an EXPECT, so its failure still reaches the reset.
    NQParser::setDefaultMultiplicationAssociativity(NQAssociativity::Right);
    EXPECT_EQ(treeText("8/4/2"), "divide(8,divide(4,2))");
    NQParser::setDefaultMultiplicationAssociativity(NQAssociativity::Left);
    EXPECT_EQ(treeText("8/4/2"), "divide(divide(8,4),2)");
}

TEST(NQParser, BoundsTheNestingOfHugeTexts) {
    // The four texts get deep in different ways: by parentheses, by a chain of operators, by
    // prefix signs and by nested calls. Each has to end in the nesting error instead of
    // overflowing the stack.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    const std::string chain = "1" + [] {
        std::string s;
        for (int i = 0; i < 50000; ++i) s += "+1";
        return s;
    }();
    const std::string negations = std::string(100000, '-') + "1";
    const std::string calls = [] {
        std::string s;
        for (int i = 0; i < 3000; ++i) s += "sin(";
        return s + "1" + std::string(3000, ')');
    }();
    for (const std::string* text : {&deep, &chain, &negations, &calls}) {
        NQErrorPtr error;
        EXPECT_EQ(treeText(*text, &error), "<none>");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), NQMathParserErrorCodeNestingTooDeep);
    }
    // Wide is fine: a long argument list nests two levels.
    std::string wide = "sum(1";
    for (int i = 0; i < 20000; ++i) wide += ",1";
    wide += ")";
    // 20001 arguments of 1 add up to 20001.
    Outcome o = evaluate(wide);
    ASSERT_TRUE(o.value);
    EXPECT_EQ(o.value->doubleValue(), 20001);
    // Within the bound nesting still works.
    EXPECT_EQ(evaluate(std::string(100, '(') + "2" + std::string(100, ')')).value->doubleValue(),
              2);
}

TEST(NQParser, AcceptsLongFlatChainsAndBoundsChainsOfChains) {
    // n operands joined by op, starting with first.
    auto chain = [](int n, const std::string& first, const std::string& op) {
        std::string s = first;
        // n operands need n - 1 operators: chain(3, "1", "+") gives "1+1+1".
        for (int i = 1; i < n; ++i) s += op + "1";
        return s;
    };
    // 257 operands make 256 calls, each inside the next, plus the leaf. That is more than 256
    // levels, but a flat chain is not held to that limit.
    Outcome sum = evaluate(chain(257, "1", "+"));
    ASSERT_TRUE(sum.value);
    EXPECT_EQ(sum.value->doubleValue(), 257);
    // At the bound the keypad's whole chain still works, rewriting and all.
    NQErrorPtr error;
    EXPECT_EQ(keypadAmount(chain(4000, "1", "+"), &error), 4000);
    EXPECT_FALSE(error);
    // Even in a long chain subtraction groups to the left, so the printed form opens with nested
    // calls; 18 is the length of the expected prefix.
    EXPECT_EQ(treeText(chain(300, "1", "-")).substr(0, 18), "subtract(subtract(");
    // A chain inside a group inside a chain is one deep tree.
    const std::string inner = "(" + chain(3000, "1", "+") + ")";
    NQErrorPtr nested;
    EXPECT_EQ(treeText(chain(3000, inner, "+"), &nested), "<none>");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->code(), NQMathParserErrorCodeNestingTooDeep);
    // Nesting still counts each group however short the chains between them.
    std::string groups = "1";
    // Each round puts the previous text into one more group, "1+(1)", then "1+(1+(1))". The chains
    // between the groups have only two operands, so it is the 300 groups that go over the limit.
    for (int i = 0; i < 300; ++i) groups = "1+(" + groups + ")";
    NQErrorPtr deep;
    EXPECT_EQ(treeText(groups, &deep), "<none>");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->localizedDescription(),
              "expression is nested too deeply (more than 256 levels)");
}

TEST(NQParser, ThePrintedFormOfAnAcceptedTreeParsesBackToIt) {
    auto chain = [](int n, const std::string& op) {
        std::string s = "1";
        for (int i = 1; i < n; ++i) s += op + "1";
        return s;
    };
    // A text call of a two-operand operator's function nests as the operator does.
    const std::string cases[] = {
        "1-1" + std::string(255, ')'),
        std::string(255, '(') + "1" + std::string(255, ')'),
        "1" + std::string(255, ')'),
        chain(4096, "-"),
        chain(300, "*") + std::string(200, ')'),
        "sum(1,2," + chain(4000, "+") + ")",
        "-" + chain(100, "**"),
        "f(1,g(2)+3)",
    };
    for (const std::string& text : cases) {
        NQErrorPtr error;
        NQExpressionPtr tree = NQExpression::expressionFromString(text, &error);
        // The message after << is built only when the assertion fails, so the error is not
        // dereferenced on success, when it may be null.
        ASSERT_TRUE(tree) << text.substr(0, 40) << ": " << error->localizedDescription();
        const std::string printed = tree->description();
        NQErrorPtr again;
        // The printed form uses calls alone, so "1-1" comes back as subtract(1,1) and takes
        // another path through the parser.
        NQExpressionPtr reparsed = NQExpression::expressionFromString(printed, &again);
        ASSERT_TRUE(reparsed) << printed.substr(0, 40) << ": " << again->localizedDescription();
        EXPECT_TRUE(reparsed->isEqual(*tree)) << printed.substr(0, 40);
    }
    // What nests too deeply as a text still does when written with calls.
    std::string calls = "1";
    // 257 nested calls go over the 256 levels for groups and calls. The add calls below nest like
    // a chain of + and are refused at 5000 for exceeding the longer chain limit.
    for (int i = 0; i < 257; ++i) calls = "close_paren(" + calls + ")";
    std::string adds = "1";
    for (int i = 0; i < 5000; ++i) adds = "add(" + adds + ",1)";
    for (const std::string* text : {&calls, &adds}) {
        NQErrorPtr error;
        EXPECT_EQ(treeText(*text, &error), "<none>");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), NQMathParserErrorCodeNestingTooDeep);
    }
}

TEST(NQExpression, EvaluatesLongChainsWithVariablesInOrder) {
    std::string text = "$x";
    // Odd steps multiply by $y, which is 1, and even steps add $x. There are 1499 even steps up to
    // 2999, so the result is 1 + 1499 = 1500.
    for (int i = 1; i < 3000; ++i) text += i % 2 ? "*$y" : "+$x";
    NQSubstitutions subs{{"x", NQNumber::real(1)}, {"y", NQNumber::integer(1)}};
    Outcome o = evaluate(text, &subs);
    ASSERT_TRUE(o.value);
    EXPECT_EQ(o.value->doubleValue(), 1500);
    // Each operator keeps its operands' order, whichever of them is worked out first.
    const std::pair<const char*, double> orders[] = {
        {"$x-($y*3)", -1}, {"($y*3)-$x", 1},     {"$x/($y+3)", 0.5},    {"($y+3)/$x", 2},
        {"$x**($y+2)", 8}, {"($y+2)**$x", 9},    {"$x%($y+1)", 0},      {"(7*$y)%($x+3)", 2},
        {"$x-7-$y", -6},   {"$x-(7-$y)", -4},    {"2**$x**$y", 4},      {"$x*(1+$y*(2+$x))", 10},
        {"1+$x%$y", 1},    {"$x**2-$y/4", 3.75}, {"$y/4-$x**2", -3.75}, {"$x*$y-$y*$x", 0},
    };
    NQSubstitutions small{{"x", NQNumber::real(2)}, {"y", NQNumber::integer(1)}};
    for (const auto& [expression, expected] : orders) {
        Outcome r = evaluate(expression, &small);
        ASSERT_TRUE(r.value) << expression;
        EXPECT_EQ(r.value->doubleValue(), expected) << expression;
    }
    // A text substitution is worked out where it is used; a missing one fails the first use.
    NQSubstitutions texts{{"x", "2-1"}, {"y", NQNumber::integer(1)}};
    EXPECT_EQ(evaluate(text, &texts).value->doubleValue(), 1500);
    // All variables resolve here, so the unknown function is what fails. In the next text $z and
    // the function would both fail, and the variable wins because it is the first operand to be
    // used.
    Outcome missing = evaluate("$x+2*$y+unknown(1)", &subs);
    EXPECT_EQ(evaluate("1+$z*unknown(1)", &subs).error->code(), 14);
    EXPECT_EQ(missing.error->code(), 15);
    // The same parsed tree gives each evaluation its own substitutions.
    NQErrorPtr error;
    // The tree must keep nothing from an earlier run: x=1, y=2 gives 12, x=3, y=4 gives 34, and
    // the run without substitutions has to fail instead of reusing either.
    NQExpressionPtr tree = NQExpression::expressionFromString("$x*10+$y", &error);
    NQSubstitutions a{{"x", NQNumber::real(1)}, {"y", NQNumber::real(2)}};
    NQSubstitutions b{{"x", NQNumber::real(3)}, {"y", NQNumber::real(4)}};
    EXPECT_EQ(tree->evaluateWithSubstitutions(&a, nullptr, &error)->doubleValue(), 12);
    EXPECT_EQ(tree->evaluateWithSubstitutions(&b, nullptr, &error)->doubleValue(), 34);
    EXPECT_FALSE(tree->evaluateWithSubstitutions(nullptr, nullptr, &error));
    EXPECT_EQ(error->code(), 14);
    // Values changed in place between evaluations are the ones each evaluation reads.
    tree = NQExpression::expressionFromString("$x*1.5-$y+2.25*$y+$x/4-3+$x*$y-(7-$x)", &error);
    NQSubstitutions changing{{"x", NQNumber::real(0)}, {"y", NQNumber::real(0)}};
    // Assigning through these references changes the values while the map stays the same object,
    // so anything remembered per map would show up as a stale result.
    NQObject& x = changing.at("x");
    NQObject& y = changing.at("y");
    for (double v : {0.5, 2.0, -3.25, 1e6}) {
        x = NQNumber::real(v);
        y = NQNumber::real(v / 3);
        // Dividing by 3 rounds, and the comparison below is exact, so the expected formula uses
        // the same rounded w and follows the text operation by operation. Regrouping either side
        // could change the last bits.
        const double w = v / 3;
        EXPECT_EQ(tree->evaluateWithSubstitutions(&changing, nullptr, &error)->doubleValue(),
                  v * 1.5 - w + 2.25 * w + v / 4 - 3 + v * w - (7 - v))
            << v;
    }
    // y turns from a number into a text in place. x still holds 1e6 from the last round, so y is
    // now worth 2e6.
    y = "2*$x";
    EXPECT_EQ(tree->evaluateWithSubstitutions(&changing, nullptr, &error)->doubleValue(),
              1e6 * 1.5 - 2e6 + 2.25 * 2e6 + 1e6 / 4 - 3 + 1e6 * 2e6 - (7 - 1e6));
}

}  // namespace
