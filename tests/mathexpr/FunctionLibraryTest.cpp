/*
 * Checks the results of the function library: values, number kinds, argument errors and random
 * draws. Tables of texts go through evaluate(), so each row also depends on the parser and on name
 * lookup. Arithmetic faults give NaN or infinity as ordinary values, while wrong argument counts
 * and unresolved variables give no value and an error. The logic functions differ: they answer a
 * value and can leave an operand's error set beside it. The last test calls library functions
 * directly, without an evaluator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MathTestSupport.h"
#include "mathexpr/NQFunctionUtilities.h"

using namespace mathexpr;

namespace {

struct ValueCase {
    const char* text;
    double value;
};

// Some operators differ from everyday notation: ^ is bitwise exclusive or, so 6^3 is 110 xor 011 =
// 101, which is 5, and ** is the power. Negation binds looser than the power, so -2**2 is -(2**2)
// = -4.
TEST(NQFunctionUtilities, ComputesEveryFunction) {
    const double pi = 3.141592653589793;
    const double inf = std::numeric_limits<double>::infinity();
    // Rows worth tracing: lshift(1,65) takes the count modulo 64, so it shifts by 1 and gives 2.
    // mod(-7,3) keeps the sign of the dividend. stddev divides by n: the eight values have mean 5
    // and squared deviations adding up to 32, and 32/8 = 4 has the root 2. percent after + or - is
    // a share of the left operand, so 50+percent(10) is 50+5, while elsewhere it is the plain
    // fraction 0.1. The median of an even count averages the two middle values, here 2 and 3.
    const ValueCase cases[] = {
        {"12.5+3*2", 18.5},
        {"0.1+0.2", 0.1 + 0.2},
        {"8-2-1", 5},
        {"2*3", 6},
        {"7/2", 3.5},
        {"divide(1,0)", inf},
        {"mod(7,3)", 1},
        {"mod(-7,3)", -1},
        {"2**10", 1024},
        {"nthroot(8,3)", 2},
        {"negate(2)", -2},
        {"factorial(5)", 120},
        {"5!", 120},
        {"factorial(0.5)", std::tgamma(1.5)},
        {"and(6,3)", 2},
        {"or(6,3)", 7},
        {"6^3", 5},
        {"not(0)", -1},
        {"rshift(-8,1)", -4},
        {"lshift(1,65)", 2},
        {"1<<3", 8},
        {"sum(7)", 7},
        {"sum(1,2,3.5)", 6.5},
        {"count(1,2,3)", 3},
        {"average(4,8)", 6},
        {"min(2,1,3)", 1},
        {"max(2,5,3)", 5},
        {"median(3,1,2)", 2},
        {"median(4,1,3,2)", 2.5},
        {"stddev(2,4,4,4,5,5,7,9)", 2},
        {"sqrt(16)", 4},
        {"log(1000)", 3},
        {"ln(e)", 1},
        {"log2(8)", 3},
        {"exp(0)", 1},
        {"ceil(-1.5)", -1},
        {"floor(-1.5)", -2},
        {"abs(-2.7)", 2},
        {"sin(0)", 0},
        {"cos(0)", 1},
        {"tan(0)", 0},
        {"asin(1)", pi / 2},
        {"acos(1)", 0},
        {"atan(1)", pi / 4},
        {"sinh(0)", 0},
        {"cosh(0)", 1},
        {"tanh(0)", 0},
        {"asinh(0)", 0},
        {"acosh(1)", 0},
        {"atanh(0)", 0},
        {"csc(1)", 1 / std::sin(1.0)},
        {"sec(0)", 1},
        {"cotan(1)", 1 / std::tan(1.0)},
        {"acsc(1)", 1 / std::asin(1.0)},
        {"asec(0.5)", 1 / std::acos(0.5)},
        {"acotan(1)", 1 / std::atan(1.0)},
        {"csch(1)", 1 / std::sinh(1.0)},
        {"sech(0)", 1},
        {"cotanh(1)", 1 / std::tanh(1.0)},
        {"acsch(1)", 1 / std::asinh(1.0)},
        {"asech(1)", inf},
        {"acotanh(0.5)", 1 / std::atanh(0.5)},
        {"versin(0)", 0},
        {"vercosin(0)", 2},
        {"coversin(0)", 1},
        {"covercosin(0)", 1},
        {"haversin(0)", 0},
        {"havercosin(0)", 1},
        {"hacoversin(0)", 0.5},
        {"hacovercosin(0)", 0.5},
        {"exsec(0)", 0},
        {"excsc(1)", 1 / std::sin(1.0) - 1},
        {"crd(1)", 2 * std::sin(0.5)},
        {"dtor(180)", pi},
        {"rtod(pi)", 180},
        {"90\u00B0", pi / 2},
        {"phi", 1.618033988749895},
        {"pi", pi},
        {"pi_2", 1.5707963267948966},
        {"pi_4", 0.7853981633974483},
        {"tau", 6.283185307179586},
        {"sqrt2", 1.4142135623730951},
        {"e", 2.718281828459045},
        {"log2e", 1.4426950408889634},
        {"log10e", 0.4342944819032518},
        {"ln2", 0.6931471805599453},
        {"ln10", 2.302585092994046},
        {"l_and(1,2)", 1},
        {"l_and(1,0)", 0},
        {"l_or(0,3)", 1},
        {"l_not(0)", 1},
        {"!5", 0},
        {"2==2.0", 1},
        {"1!=2", 1},
        {"1<2", 1},
        {"1>2", 0},
        {"2<=2", 1},
        {"1>=2", 0},
        {"50+percent(10)", 55},
        {"50-percent(10)", 45},
        {"percent(10)", 0.1},
        {"50*percent(10)", 5},
        {"2**3**2", 512},
        {"-2**2", -4},
    };
    for (const auto& c : cases) {
        Outcome o = evaluate(c.text);
        // Stops at the first row without a value, because the optional is dereferenced next. The
        // error is tested before use since a text can fail without setting one.
        ASSERT_TRUE(o.value) << c.text << ": "
                             << (o.error ? o.error->localizedDescription() : "no error");
        // Tolerates a few units in the last place, and infinity compares equal to itself, so rows
        // expecting inf work here.
        EXPECT_DOUBLE_EQ(o.value->doubleValue(), c.value) << c.text;
    }
}

TEST(NQFunctionUtilities, ArithmeticFaultsAreIeeeValues) {
    // NaN is unequal even to itself, so these texts cannot be rows in the table of values.
    // nthroot(-8,3) belongs here as well: like pow() with a negative base and a fractional
    // exponent, it answers NaN.
    for (const char* text : {"mod(5,0)", "sqrt(-1)", "nthroot(-8,3)", "0/0", "ln(-1)"})
        EXPECT_TRUE(std::isnan(evaluate(text).value->doubleValue())) << text;
    // Both results lie far beyond the largest double, about 1.8e308; a factorial already passes it
    // at 171.
    EXPECT_TRUE(std::isinf(evaluate("2**99999999").value->doubleValue()));
    EXPECT_TRUE(std::isinf(evaluate("factorial(1e10)").value->doubleValue()));
    // Out-of-range values saturate when read as integers.
    EXPECT_EQ(evaluate("abs(-1e300)").value->longLongValue(),
              std::numeric_limits<std::int64_t>::max());
    // NaN reads as integer 0, and inverting all bits of 0 gives -1.
    EXPECT_EQ(evaluate("not(0/0)").value->longLongValue(), -1);
    EXPECT_EQ(evaluate("1e999").value->description(), "NaN");
}

TEST(NQFunctionUtilities, ResultsKeepTheirKind) {
    EXPECT_EQ(evaluate("abs(-2.7)").value->kind(), NQNumber::Kind::Integer);
    EXPECT_EQ(evaluate("count(1,2)").value->kind(), NQNumber::Kind::Decimal);
    EXPECT_EQ(evaluate("1<2").value->kind(), NQNumber::Kind::Boolean);
    // Adding two whole numbers still gives a Double, and count gives a Decimal, so a whole value
    // does not imply the Integer kind.
    EXPECT_EQ(evaluate("1+2").value->kind(), NQNumber::Kind::Double);
    EXPECT_EQ(evaluate("max(3, 2.5)").value->kind(), NQNumber::Kind::Decimal);
    // max hands back the winning argument with its kind: the literal 3 above is a Decimal, abs(3)
    // is an Integer.
    EXPECT_EQ(evaluate("max(abs(3), 2.5)").value->kind(), NQNumber::Kind::Integer);
    // min keeps the first of equal values.
    EXPECT_EQ(evaluate("min(2, abs(1), 1)").value->kind(), NQNumber::Kind::Integer);
    // Sorted, the arguments are 1, 2, 3, and the middle one is handed back unchanged, kind
    // included.
    EXPECT_EQ(evaluate("median(abs(2), 1, 3)").value->kind(), NQNumber::Kind::Integer);
}

struct ErrorCase {
    const char* text;
    int code;
    const char* description;
};

TEST(NQFunctionUtilities, ChecksArgumentCounts) {
    // Code 17 marks a wrong argument count, 18 an unusable argument value and 14 a variable
    // failure passed up from an operand. Messages are compared in full, including the singular "1
    // argument". random needs its upper bound strictly above the lower one, so equal bounds fail.
    const ErrorCase cases[] = {
        {"add(1)", 17, "addFunction requires 2 arguments"},
        {"add(1,2,3)", 17, "addFunction requires 2 arguments"},
        {"negate(1,2)", 17, "negateFunction requires 1 argument"},
        {"pi(1)", 17, "piFunction requires 0 arguments"},
        {"count()", 17, "countFunction requires at least 1 argument"},
        {"sum()", 17, "sumFunction requires at least 1 argument"},
        {"average(4)", 17, "averageFunction requires at least 2 arguments"},
        {"median(1)", 17, "medianFunction requires at least 2 arguments"},
        {"l_not()", 17, "l_notFunction requires 1 argument"},
        {"sin(1,2)", 17, "sinFunction requires 1 argument"},
        {"random(1,2,3)", 17, "random() may only have up to 2 arguments"},
        {"random(5,5)", 18, "upper bound (5) of random() must be larger than lower bound (5)"},
        {"sum(1,$nope)", 14, "unable to resolve variable: $nope"},
        {"1<$nope", 14, "unable to resolve variable: $nope"},
    };
    for (const auto& c : cases) {
        Outcome o = evaluate(c.text);
        EXPECT_FALSE(o.value) << c.text;
        ASSERT_TRUE(o.error) << c.text;
        EXPECT_EQ(o.error->code(), c.code) << c.text;
        EXPECT_EQ(o.error->localizedDescription(), c.description) << c.text;
    }
}

TEST(NQFunctionUtilities, LogicReadsFailedOperandsAsFalse) {
    // In l_and(0, $nope) the first operand already settles the answer, yet the error of the second
    // is set, so the operands are not short-circuited. Code that calls these functions must not
    // take a set error to mean that there is no value.
    for (const char* text : {"l_and(0, $nope)", "l_or($nope, 0)", "l_and($nope, 1)"}) {
        Outcome o = evaluate(text);
        ASSERT_TRUE(o.value) << text;
        EXPECT_FALSE(o.value->boolValue()) << text;
        ASSERT_TRUE(o.error) << text;  // the operand's error stands
        EXPECT_EQ(o.error->code(), 14);
    }
    // The failed operand counts as false, so its negation is true.
    EXPECT_TRUE(evaluate("l_not($nope)").value->boolValue());
    // count looks at no argument.
    EXPECT_EQ(evaluate("count($a, $b, $c)").value->doubleValue(), 3);
}

TEST(NQFunctionUtilities, DrawsRandomNumbersWithinBounds) {
    // Draws differ from run to run, so only the bounds are checked, repeatedly, to give an
    // occasional slip a chance to show.
    for (int i = 0; i < 200; ++i) {
        auto any = evaluate("random()").value->longLongValue();
        EXPECT_GE(any, 0);
        // The largest unsigned 32-bit value, 2^32 - 1, is the upper limit when no bounds are
        // given.
        EXPECT_LE(any, 4294967295LL);
        // A single argument is the lower bound, not the upper one.
        EXPECT_GE(evaluate("random(5)").value->longLongValue(), 5);
        auto die = evaluate("random(1, 6)").value->longLongValue();
        EXPECT_GE(die, 1);
        EXPECT_LE(die, 6);
        EXPECT_GE(evaluate("random(9e18)").value->longLongValue(), 9000000000000000000LL);
        // The span here is 1.8e19, more than a signed 64-bit integer holds, so subtracting the
        // bounds as signed integers would overflow.
        auto wide = evaluate("random(-9e18, 9e18)").value->longLongValue();
        EXPECT_GE(wide, -9000000000000000000LL);
    }
}

TEST(NQFunctionUtilities, MakesFunctionsByName) {
    EXPECT_TRUE(NQFunctionUtilities::functionNamed("pi_2"));
    // Only the standard names are known here; modulo is an alias and exists just in an evaluator's
    // table.
    EXPECT_FALSE(NQFunctionUtilities::functionNamed("modulo"));
    NQErrorPtr error;
    // The argument count is checked before the evaluator is needed, so a null evaluator is fine
    // for this call.
    NQObject r = NQFunctionUtilities::addFunction()({}, nullptr, nullptr, &error);
    EXPECT_TRUE(r.isNothing());
    EXPECT_EQ(error->localizedDescription(), "addFunction requires 2 arguments");
    // Without an error location a function just answers nothing.
    EXPECT_TRUE(NQFunctionUtilities::addFunction()({}, nullptr, nullptr, nullptr).isNothing());
}

}  // namespace
