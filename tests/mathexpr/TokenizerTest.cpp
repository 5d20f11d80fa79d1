/*
 * Texts are split into tokens and compared with a flat list of names, which also shows the
 * operators the tokenizer adds or drops by itself. Further tests cover refused texts and how
 * errors are reported, the data a token carries, stepping through the token list, and the operator
 * table that tokens are resolved against. An operator sign with several meanings is settled by
 * what stands before it.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "mathexpr/NQOperatorInfo.h"

using namespace mathexpr;

namespace {

// In the expected list, numbers and variables stand as written, while operators appear under their
// function names, with blanks between tokens.
struct TokenCase {
    const char* text;
    const char* tokens;
};

TEST(NQMathStringTokenizer, TurnsTextsIntoTokens) {
    // A multiply is inserted where a value directly follows a number, a variable, a closing
    // parenthesis or a factorial. A name without parentheses gets an empty pair, so "sin 3" reads
    // as sin() times 3, not sin(3). A leading plus vanishes, and a minus after another operator is
    // a negation. An exponent needs digits: "1e5" is one number, but "1e" is 1 times the function
    // e.
    const TokenCase cases[] = {
        {"12.5+3*2", "12.5 add 3 multiply 2"},
        {"2(3)", "2 multiply open_paren 3 close_paren"},
        {"(1)(2)", "open_paren 1 close_paren multiply open_paren 2 close_paren"},
        {"2pi", "2 multiply pi open_paren close_paren"},
        {"3 4", "3 multiply 4"},
        {"3!2", "3 factorial multiply 2"},
        {"2-3", "2 subtract 3"},
        {"2*-3", "2 multiply negate 3"},
        {"--3", "negate negate 3"},
        {"max(1,-2)", "max open_paren 1 comma subtract 2 close_paren"},
        {"+5", "5"},
        {"2*+3", "2 multiply 3"},
        {"sin 3", "sin open_paren close_paren multiply 3"},
        {"1e5", "1e5"},
        {"1e", "1 multiply e open_paren close_paren"},
        {"1e+", "1 multiply e open_paren close_paren add"},
        {"1.2.3", "1.2 multiply .3"},
        {"007", "007"},
        {".5", ".5"},
        {"5.", "5."},
        {"$x", "$x"},
        {"$x$y", "$x multiply $y"},
        {"2**3", "2 pow 3"},
        {"2^3", "2 xor 3"},
        {"*-", "multiply negate"},
        {"3!", "3 factorial"},
        {"!0", "l_not 0"},
        {"(3)!", "open_paren 3 close_paren factorial"},
        {"a b", "a open_paren close_paren multiply b open_paren close_paren"},
        {"1<=2", "1 l_ltoe 2"},
        {"1<<2", "1 lshift 2"},
        {"1=2", "1 l_eq 2"},
        {"2\u03C0", "2 multiply \u03C0 open_paren close_paren"},
        {"3\u22122\u00D74\u00F72", "3 subtract 2 multiply 4 divide 2"},
        {"\u22123", "negate 3"},
        {"90\u00B0", "90 dtor"},
        {" \t\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tokenText(c.text), c.tokens) << c.text;
}

struct ErrorCase {
    const char* text;
    int code;
    const char* description;
};

TEST(NQMathStringTokenizer, RefusesTextsThatStartNoToken) {
    // A lone dot has no digit and a lone $ has no name, so neither starts a token. The byte FF is
    // not valid UTF-8 and is reported as the replacement character U+FFFD.
    const ErrorCase cases[] = {
        {"5+.", 2, ". is not a valid operator"},
        {"$", 2, "$ is not a valid operator"},
        {"2#3", 2, "# is not a valid operator"},
        {"1+\u20AC", 2, "\u20AC is not a valid operator"},
        {"\xFF", 2, "\uFFFD is not a valid operator"},
    };
    for (const auto& c : cases) {
        NQErrorPtr error;
        EXPECT_EQ(NQMathStringTokenizer::tokenizerWithString(c.text, &error), nullptr) << c.text;
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->code(), c.code) << c.text;
        EXPECT_EQ(error->domain(), NQMathParserErrorDomain);
        EXPECT_EQ(error->localizedDescription(), c.description) << c.text;
        EXPECT_EQ(error->userInfo()[NQLocalizedDescriptionKey].str(), c.description);
    }
}

TEST(NQMathStringTokenizer, EmptyTextSucceedsOnlyWithAClearErrorLocation) {
    NQErrorPtr error;
    EXPECT_NE(NQMathStringTokenizer::tokenizerWithString("  ", &error), nullptr);
    // Empty text has no token whose reading would reset the error, so a leftover one makes the
    // call return null. A caller that reuses an error pointer must clear it first.
    error = std::make_shared<NQError>(1, "left over");
    EXPECT_EQ(NQMathStringTokenizer::tokenizerWithString("", &error), nullptr);
    // Reading a token clears a stale error.
    EXPECT_NE(NQMathStringTokenizer::tokenizerWithString("1", &error), nullptr);
    EXPECT_FALSE(error);
}

TEST(NQMathStringTokenizer, TokensCarryTheirOperatorAndNumber) {
    NQErrorPtr error;
    auto t = NQMathStringTokenizer::tokenizerWithString("007-2", &error);
    ASSERT_TRUE(t);
    auto tokens = t->tokens();
    ASSERT_EQ(tokens.size(), 3u);
    // The token keeps its text "007", as the table above shows, while its number value is 7.
    EXPECT_EQ(tokens[0]->numberValue()->longLongValue(), 7);
    EXPECT_EQ(tokens[1]->operatorPrecedence(), 13);
    EXPECT_EQ(tokens[1]->operatorArity(), 2);
    EXPECT_FALSE(tokens[1]->ambiguous());
    EXPECT_EQ(tokens[1]->debugDescription(),
              "- (arity:BIN, precedence:13, associativity:LEFT, function:subtract)");
    EXPECT_FALSE(tokens[1]->numberValue());

    // Made on its own, "-" has no neighbours to decide between subtract and negate. Until
    // resolveToOperator picks one, it reports the type "invalid", precedence -1 and an unknown
    // arity.
    auto minus = NQMathStringToken::mathStringTokenWithToken("-", NQTokenType::Operator);
    EXPECT_TRUE(minus->ambiguous());
    EXPECT_EQ(minus->operatorType(), "invalid");
    EXPECT_EQ(minus->operatorPrecedence(), -1);
    EXPECT_EQ(minus->debugDescription(),
              "- (arity:UNK, precedence:-1, associativity:LEFT, function:)");
    EXPECT_TRUE(minus->resolveToOperator("negate"));
    EXPECT_EQ(minus->operatorArity(), 1);
    EXPECT_EQ(NQMathStringToken::mathStringTokenWithToken("#", NQTokenType::Operator), nullptr);
}

TEST(NQMathStringTokenizer, WalksItsTokenList) {
    NQErrorPtr error;
    auto t = NQMathStringTokenizer::tokenizerWithString("1+2", &error);
    ASSERT_TRUE(t);
    // Before the first nextToken there is no current token, and peeking shows the first one
    // without moving.
    EXPECT_FALSE(t->currentToken());
    EXPECT_EQ(t->peekNextToken()->token(), "1");
    EXPECT_EQ(t->nextToken()->token(), "1");
    EXPECT_EQ(t->currentToken()->token(), "1");
    EXPECT_FALSE(t->previousToken());
    t->nextToken();
    EXPECT_EQ(t->previousToken()->token(), "1");
    EXPECT_EQ(t->nextToken()->token(), "2");
    // Past the end, both stepping and peeking give null; reset returns to the place before the
    // first token.
    EXPECT_FALSE(t->nextToken());
    EXPECT_FALSE(t->peekNextToken());
    t->reset();
    EXPECT_EQ(t->nextToken()->token(), "1");
}

TEST(NQOperatorInfo, LooksUpTheTable) {
    EXPECT_EQ(NQOperatorInfo::allOperators().size(), 39u);
    // Gives the function name when a sign has exactly one entry, otherwise the count in brackets:
    // "-" would give "<2>", so a mismatch shows how many entries were found.
    auto single = [](const char* token) {
        const auto& infos = NQOperatorInfo::infosForOperatorToken(token);
        return infos.size() == 1 ? infos.front()->function()
                                 : std::string("<") + std::to_string(infos.size()) + ">";
    };
    EXPECT_EQ(single("**"), "pow");
    EXPECT_EQ(single("*"), "multiply");
    EXPECT_EQ(single("^"), "xor");
    EXPECT_EQ(single("="), "l_eq");
    EXPECT_EQ(single("%"), "modulo");
    const auto& minus = NQOperatorInfo::infosForOperatorToken("-");
    ASSERT_EQ(minus.size(), 2u);
    EXPECT_EQ(minus[0]->function(), "subtract");
    EXPECT_EQ(minus[1]->function(), "negate");
    EXPECT_EQ(NQOperatorInfo::infosForOperatorToken("!").size(), 2u);
    EXPECT_EQ(NQOperatorInfo::infosForOperatorToken("\u2212").size(), 2u);
    EXPECT_EQ(NQOperatorInfo::infosForOperatorFunction("positive").size(), 1u);
    // The ASCII minus and U+2212 have separate entries, hence two for subtract.
    EXPECT_EQ(NQOperatorInfo::infosForOperatorFunction("subtract").size(), 2u);
    // "invalid" is just what an unresolved token reports; the table has no such function.
    EXPECT_TRUE(NQOperatorInfo::infosForOperatorFunction("invalid").empty());
    const NQOperatorInfo* pow = NQOperatorInfo::infosForOperatorFunction("pow").front();
    EXPECT_EQ(pow->precedence(), 19);
    // Right associativity groups 2**3**2 as 2**(3**2), which is 512, where left grouping would
    // give 64.
    EXPECT_EQ(pow->defaultAssociativity(), NQAssociativity::Right);
    EXPECT_EQ(NQOperatorInfo::infosForOperatorFunction("comma").front()->arity(), 0);
}

}  // namespace
