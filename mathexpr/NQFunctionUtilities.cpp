/*
 * Builds the library's functions as closures sharing one protocol: check the argument count,
 * evaluate the argument nodes with the caller's substitutions and evaluator, compute, and wrap the
 * result as a number. The function receives unevaluated expressions, so each one decides which
 * arguments to evaluate and how to treat a failure; an empty object means no result. Small
 * templates supply the protocol for the common shapes, and functions with special needs write it
 * out. The tables at the end are generated from the macro list in the header, which ties each
 * registered name to the method that makes its function.
 */
#include "mathexpr/NQFunctionUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_map>

#include "mathexpr/NQOperatorInfo.h"

namespace mathexpr {

namespace {

using Args = NQExpressionList;
using Subs = const NQSubstitutions*;
using Ev = NQMathEvaluator*;

constexpr double kPi = 3.141592653589793;

std::string plural(int n) { return n == 1 ? "" : "s"; }

// Must run before an argument is indexed, because the callers read a[0] and a[1] without a further
// check. The operation's name opens the message, as in "addFunction requires 2 arguments".
bool requireCount(const Args& a, int n, const char* op, NQErrorPtr* error) {
    if (a.size() == static_cast<std::size_t>(n)) return true;
    NQSetError(error, NQMathParserErrorCodeInvalidArgumentCount,
               std::string(op) + " requires " + std::to_string(n) + " argument" + plural(n));
    return false;
}

// Sets a lower limit only, for functions that take a list of arguments; anything above n passes.
bool requireAtLeast(const Args& a, int n, const char* op, NQErrorPtr* error) {
    if (a.size() >= static_cast<std::size_t>(n)) return true;
    NQSetError(
        error, NQMathParserErrorCodeInvalidArgumentCount,
        std::string(op) + " requires at least " + std::to_string(n) + " argument" + plural(n));
    return false;
}

// Hands on the same substitutions, evaluator and error slot, so a nested failure reports through
// the caller's error. The pointer is dereferenced unchecked: argument lists must hold no null
// entries.
inline std::optional<NQNumber> eval(const NQExpressionPtr& e, Subs s, Ev ev, NQErrorPtr* error) {
    return e->evaluateWithSubstitutions(s, ev, error);
}

// The closures here and below keep op as a bare pointer, so it must outlive them; string literals
// do. The result of f is not checked for its domain: sqrt(-1) passes NaN on to NQNumber::real and
// sets no error here.
template <class F>
NQMathFunction unaryReal(const char* op, F f) {
    return [op, f](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 1, op, error)) return {};
        auto x = eval(a[0], s, ev, error);
        if (!x) return {};
        return NQNumber::real(f(x->doubleValue()));
    };
}

template <class F>
NQMathFunction binaryReal(const char* op, F f) {
    return [op, f](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 2, op, error)) return {};
        auto x = eval(a[0], s, ev, error);
        // Returning before the second operand is evaluated leaves the first operand's error as the
        // one reported.
        if (!x) return {};
        auto y = eval(a[1], s, ev, error);
        if (!y) return {};
        return NQNumber::real(f(x->doubleValue(), y->doubleValue()));
    };
}

// Same order of work as binaryReal, but the operands are read as 64-bit integers and f works on
// those, so the result stays an integer instead of passing through a double.
template <class F>
NQMathFunction binaryInteger(const char* op, F f) {
    return [op, f](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 2, op, error)) return {};
        auto x = eval(a[0], s, ev, error);
        if (!x) return {};
        auto y = eval(a[1], s, ev, error);
        if (!y) return {};
        return NQNumber::integer(f(x->longLongValue(), y->longLongValue()));
    };
}

// Constants are calls without arguments, so pi() gives the value while pi(1) is an argument count
// error.
NQMathFunction constant(const char* op, double value) {
    return [op, value](const Args& a, Subs, Ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 0, op, error)) return {};
        return NQNumber::real(value);
    };
}

// Logic reads a failed operand as false and still answers.
template <class F>
NQMathFunction logic2(const char* op, F f) {
    return [op, f](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 2, op, error)) return {};
        // Both operands are evaluated before f sees them, so there is no short circuit: the right
        // side runs even when the left one already settles the answer.
        auto x = eval(a[0], s, ev, error);
        auto y = eval(a[1], s, ev, error);
        return NQNumber::boolean(f(x && x->boolValue(), y && y->boolValue()));
    };
}

// Comparisons evaluate both operands and answer nothing when one fails.
template <class F>
NQMathFunction comparison(const char* op, F f) {
    return [op, f](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 2, op, error)) return {};
        auto x = eval(a[0], s, ev, error);
        auto y = eval(a[1], s, ev, error);
        if (!x || !y) return {};
        // f receives the three-way result of compare, negative, zero or positive, and turns it
        // into the truth value; each comparison differs only in that test.
        return NQNumber::boolean(f(x->compare(*y)));
    };
}

// Evaluates every argument in order, stopping at the first that fails.
bool evaluateAll(const Args& a, Subs s, Ev ev, NQErrorPtr* error, std::vector<NQNumber>& out) {
    // Values are appended in argument order, so on success out[i] belongs to a[i]. After a failure
    // it holds just the values before the failing one, and callers drop it.
    out.reserve(a.size());
    for (const auto& e : a) {
        auto v = eval(e, s, ev, error);
        if (!v) return false;
        out.push_back(*v);
    }
    return true;
}

// Shared scan for min and max. replace gets the kept value compared with the new one and says
// whether the new one takes over. In max(3, 7, 5), 3 against 7 is negative, so 7 is kept; 7
// against 5 is positive, so 7 stays. A tie keeps the earlier value, and the winner is returned as
// evaluated, without conversion to double.
template <class Keep>
NQMathFunction extreme(const char* op, Keep replace) {
    return [op, replace](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireAtLeast(a, 2, op, error)) return {};
        std::optional<NQNumber> kept;
        for (const auto& e : a) {
            auto v = eval(e, s, ev, error);
            if (!v) return {};
            if (!kept || replace(kept->compare(*v))) kept = v;
        }
        // Dereferencing is valid because the count check guarantees at least two arguments, and
        // the first one that evaluates is kept.
        return *kept;
    };
}

std::uint32_t random32() {
    // One generator for each thread, seeded on that thread's first call, so concurrent evaluations
    // need no lock. The results span 0 to 4294967295.
    thread_local std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

}  // namespace

namespace {
// Named functions rather than lambdas, because both the call protocol and binaryArithmeticNamed
// use them; sharing them keeps the two routes to the same result.
double addDoubles(double a, double b) { return a + b; }
double subtractDoubles(double a, double b) { return a - b; }
double multiplyDoubles(double a, double b) { return a * b; }
// Division by zero follows floating-point rules, giving an infinity or NaN, and is not reported as
// an error.
double divideDoubles(double a, double b) { return a / b; }
// The result takes the sign of the dividend: mod(-7, 3) is -1, not 2.
double modDoubles(double a, double b) { return std::fmod(a, b); }
double powDoubles(double a, double b) { return std::pow(a, b); }
}  // namespace

NQMathFunction NQFunctionUtilities::addFunction() { return binaryReal("addFunction", addDoubles); }
NQMathFunction NQFunctionUtilities::subtractFunction() {
    return binaryReal("subtractFunction", subtractDoubles);
}
NQMathFunction NQFunctionUtilities::multiplyFunction() {
    return binaryReal("multiplyFunction", multiplyDoubles);
}
NQMathFunction NQFunctionUtilities::divideFunction() {
    return binaryReal("divideFunction", divideDoubles);
}
NQMathFunction NQFunctionUtilities::modFunction() { return binaryReal("modFunction", modDoubles); }
NQMathFunction NQFunctionUtilities::powFunction() { return binaryReal("powFunction", powDoubles); }
NQMathFunction NQFunctionUtilities::nthrootFunction() {
    // Computes the root as a power: nthroot(16, 4) is pow(16, 0.25), which is 2. The degree is the
    // second argument.
    return binaryReal("nthrootFunction", [](double a, double b) { return std::pow(a, 1 / b); });
}
NQMathFunction NQFunctionUtilities::negateFunction() {
    return unaryReal("negateFunction", [](double a) { return -a; });
}
NQMathFunction NQFunctionUtilities::factorialFunction() {
    // The gamma function shifted by one equals the factorial on whole numbers, so 5 gives
    // tgamma(6) = 120, and fractions are accepted too.
    return unaryReal("factorialFunction", [](double a) { return std::tgamma(a + 1); });
}

NQMathFunction NQFunctionUtilities::andFunction() {
    return binaryInteger("andFunction", [](std::int64_t a, std::int64_t b) { return a & b; });
}
NQMathFunction NQFunctionUtilities::orFunction() {
    return binaryInteger("orFunction", [](std::int64_t a, std::int64_t b) { return a | b; });
}
NQMathFunction NQFunctionUtilities::xorFunction() {
    return binaryInteger("xorFunction", [](std::int64_t a, std::int64_t b) { return a ^ b; });
}
NQMathFunction NQFunctionUtilities::notFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 1, "notFunction", error)) return {};
        auto x = eval(a[0], s, ev, error);
        if (!x) return {};
        // Flips all 64 bits in two's complement, so not(5) is -6.
        return NQNumber::integer(~x->longLongValue());
    };
}
NQMathFunction NQFunctionUtilities::rshiftFunction() {
    return binaryInteger("rshiftFunction",
                         [](std::int64_t a, std::int64_t b) { return a >> (b & 63); });
}
NQMathFunction NQFunctionUtilities::lshiftFunction() {
    return binaryInteger("lshiftFunction", [](std::int64_t a, std::int64_t b) {
        // Shifting as unsigned lets high bits fall off without signed overflow; the cast back
        // restores the sign reading.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << (b & 63));
    });
}

NQMathFunction NQFunctionUtilities::sumFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireAtLeast(a, 1, "sumFunction", error)) return {};
        double sum = 0.0;
        for (const auto& e : a) {
            auto v = eval(e, s, ev, error);
            if (!v) return {};
            sum += v->doubleValue();
        }
        return NQNumber::real(sum);
    };
}
NQMathFunction NQFunctionUtilities::countFunction() {
    return [](const Args& a, Subs, Ev, NQErrorPtr* error) -> NQObject {
        if (!requireAtLeast(a, 1, "countFunction", error)) return {};
        // Counts the argument nodes without evaluating them, so an argument that would fail still
        // counts.
        auto n = static_cast<std::int64_t>(a.size());
        return NQNumber::decimal(static_cast<double>(n), n);
    };
}
NQMathFunction NQFunctionUtilities::averageFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        // Checked here before sumFunction runs its own check, which accepts a single argument and
        // would quote its own name in the error.
        if (!requireAtLeast(a, 2, "averageFunction", error)) return {};
        NQObject sum = sumFunction()(a, s, ev, error);
        if (!sum.number()) return {};
        return NQNumber::real(sum.number()->doubleValue() / static_cast<double>(a.size()));
    };
}
NQMathFunction NQFunctionUtilities::minFunction() {
    // A positive comparison means the kept value is larger than the new one, so the smaller takes
    // its place.
    return extreme("minFunction", [](int keptVersusNew) { return keptVersusNew > 0; });
}
NQMathFunction NQFunctionUtilities::maxFunction() {
    return extreme("maxFunction", [](int keptVersusNew) { return keptVersusNew < 0; });
}
NQMathFunction NQFunctionUtilities::medianFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireAtLeast(a, 2, "medianFunction", error)) return {};
        std::vector<NQNumber> values;
        if (!evaluateAll(a, s, ev, error, values)) return {};
        std::stable_sort(values.begin(), values.end(),
                         [](const NQNumber& x, const NQNumber& y) { return x.compare(y) < 0; });
        std::size_t n = values.size();
        // An odd count returns the middle element unchanged. An even count averages the two middle
        // ones as doubles: 1, 3, 5, 9 has n = 4, so elements 1 and 2 give (3 + 5) * 0.5 = 4.
        if (n % 2 == 1) return values[(n - 1) / 2];
        return NQNumber::real((values[n / 2 - 1].doubleValue() + values[n / 2].doubleValue()) *
                              0.5);
    };
}
NQMathFunction NQFunctionUtilities::stddevFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireAtLeast(a, 2, "stddevFunction", error)) return {};
        // The mean is needed before the deviations can be summed, so the arguments are evaluated
        // once inside averageFunction and again in the loop below.
        NQObject average = averageFunction()(a, s, ev, error);
        if (!average.number()) return {};
        double m = average.number()->doubleValue();
        double squares = 0.0;
        for (const auto& e : a) {
            auto v = eval(e, s, ev, error);
            if (!v) return {};
            double d = m - v->doubleValue();
            squares += d * d;
        }
        // Divides by n, not n - 1, which is the population deviation. For 2 and 4 the mean is 3,
        // the squares add up to 2, and sqrt(2 / 2) is 1.
        return NQNumber::real(std::sqrt(squares / static_cast<double>(a.size())));
    };
}

NQMathFunction NQFunctionUtilities::randomFunction() {
    // Unlike the other operations, this one builds its closure once and returns copies of it.
    static const NQMathFunction shared = [](const Args& a, Subs s, Ev ev,
                                            NQErrorPtr* error) -> NQObject {
        if (a.size() > 2) {
            NQSetError(error, NQMathParserErrorCodeInvalidArgumentCount,
                       "random() may only have up to 2 arguments");
            return {};
        }
        std::vector<NQNumber> bounds;
        if (!evaluateAll(a, s, ev, error, bounds)) return {};
        // Widened to signed 64 bits so that it compares correctly with negative bounds; r itself
        // is never negative.
        const std::int64_t r = random32();
        if (bounds.empty()) return NQNumber::integer(r);
        const std::int64_t lower = bounds[0].longLongValue();
        if (bounds.size() == 1) {
            // With one bound, a draw already at or above it is used as it is. Otherwise the bound
            // is added: a lower bound of 5000000000 and a draw of 7 give 5000000007.
            if (r >= lower) return NQNumber::integer(r);
            // One addition always reaches the bound; keep it within 64 bits.
            const __int128 sum = static_cast<__int128>(r) + lower;
            const __int128 top = std::numeric_limits<std::int64_t>::max();
            return NQNumber::integer(static_cast<std::int64_t>(sum > top ? top : sum));
        }
        const std::int64_t upper = bounds[1].longLongValue();
        // Equal bounds are refused as well, so the range computed below is at least 2 and the
        // remainder never divides by zero.
        if (upper <= lower) {
            NQSetError(error, NQMathParserErrorCodeInvalidArgument,
                       "upper bound (" + std::to_string(upper) +
                           ") of random() must be larger than lower bound (" +
                           std::to_string(lower) + ")");
            return {};
        }
        // Both ends are included, hence the + 1. The subtraction is done in 128 bits because two
        // distant 64-bit bounds can differ by more than 64 bits hold. For random(1, 6) the range
        // is 6, and a draw of 10 gives 1 + 10 % 6 = 5.
        __int128 range = static_cast<__int128>(upper) - lower + 1;
        if (range < 0) range = -range;
        return NQNumber::integer(static_cast<std::int64_t>(lower + r % range));
    };
    return shared;
}

NQMathFunction NQFunctionUtilities::sqrtFunction() {
    return unaryReal("sqrtFunction", [](double x) { return std::sqrt(x); });
}
NQMathFunction NQFunctionUtilities::logFunction() {
    return unaryReal("logFunction", [](double x) { return std::log10(x); });
}
NQMathFunction NQFunctionUtilities::lnFunction() {
    return unaryReal("lnFunction", [](double x) { return std::log(x); });
}
NQMathFunction NQFunctionUtilities::log2Function() {
    return unaryReal("log2Function", [](double x) { return std::log2(x); });
}
NQMathFunction NQFunctionUtilities::expFunction() {
    return unaryReal("expFunction", [](double x) { return std::exp(x); });
}
NQMathFunction NQFunctionUtilities::ceilFunction() {
    return unaryReal("ceilFunction", [](double x) { return std::ceil(x); });
}
NQMathFunction NQFunctionUtilities::floorFunction() {
    return unaryReal("floorFunction", [](double x) { return std::floor(x); });
}
NQMathFunction NQFunctionUtilities::absFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 1, "absFunction", error)) return {};
        auto x = eval(a[0], s, ev, error);
        if (!x) return {};
        std::int64_t v = x->longLongValue();
        // The most negative integer has no positive counterpart; the largest one stands in.
        if (v == std::numeric_limits<std::int64_t>::min())
            return NQNumber::integer(std::numeric_limits<std::int64_t>::max());
        return NQNumber::integer(v < 0 ? -v : v);
    };
}
NQMathFunction NQFunctionUtilities::percentFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 1, "percentFunction", error)) return {};
        // In 50 + percent(10) the base is the left operand of the sum.
        std::optional<NQNumber> base = NQNumber::integer(1);
        // A function is given its arguments but not its own call node, so the node is reached
        // through the argument's parent link, and the enclosing call through one more. Either can
        // be null, which leaves the base at 1 and makes a lone percent(10) equal 0.1.
        NQExpressionPtr call = a[0]->parentExpression();
        NQExpressionPtr outer = call ? call->parentExpression() : nullptr;
        if (outer && outer->expressionType() == NQExpressionType::Function) {
            const std::string& f = outer->function();
            const auto& infos = NQOperatorInfo::infosForOperatorFunction(f);
            const NQExpressionList& args = outer->arguments();
            // Pointer identity with args[1] picks out the right operand only: in percent(10) + 50
            // the percentage is on the left and keeps the base 1.
            if ((f == "add" || f == "subtract") && !infos.empty() && infos.back()->arity() == 2 &&
                args.size() >= 2 && args[1] == call)
                base = eval(args[0], s, ev, error);
        }
        auto p = eval(a[0], s, ev, error);
        if (!base || !p) return {};
        // For 50 + percent(10) this is 50 * (10 / 100) = 5, which the enclosing add then turns
        // into 55.
        return NQNumber::real(base->doubleValue() * (p->doubleValue() / 100));
    };
}

// The method's name is turned into the quoted operation name, so messages cannot drift from it.
// expr must refer to its operand as x, the lambda's parameter.
#define NQ_UNARY(operation, expr)                                    \
    NQMathFunction NQFunctionUtilities::operation() {                \
        return unaryReal(#operation, [](double x) { return expr; }); \
    }
// sin, cos and tan read their operand as radians; dtor converts from degrees first, 180 becoming
// 180 / 180 * kPi. Quotients are not guarded, so csc(0) is 1 / 0, an infinity rather than an
// error.
NQ_UNARY(sinFunction, std::sin(x))
NQ_UNARY(cosFunction, std::cos(x))
NQ_UNARY(tanFunction, std::tan(x))
NQ_UNARY(asinFunction, std::asin(x))
NQ_UNARY(acosFunction, std::acos(x))
NQ_UNARY(atanFunction, std::atan(x))
NQ_UNARY(sinhFunction, std::sinh(x))
NQ_UNARY(coshFunction, std::cosh(x))
NQ_UNARY(tanhFunction, std::tanh(x))
NQ_UNARY(asinhFunction, std::asinh(x))
NQ_UNARY(acoshFunction, std::acosh(x))
NQ_UNARY(atanhFunction, std::atanh(x))
NQ_UNARY(cscFunction, 1 / std::sin(x))
NQ_UNARY(secFunction, 1 / std::cos(x))
NQ_UNARY(cotanFunction, 1 / std::tan(x))
NQ_UNARY(acscFunction, 1 / std::asin(x))
NQ_UNARY(asecFunction, 1 / std::acos(x))
NQ_UNARY(acotanFunction, 1 / std::atan(x))
NQ_UNARY(cschFunction, 1 / std::sinh(x))
NQ_UNARY(sechFunction, 1 / std::cosh(x))
NQ_UNARY(cotanhFunction, 1 / std::tanh(x))
NQ_UNARY(acschFunction, 1 / std::asinh(x))
NQ_UNARY(asechFunction, 1 / std::acosh(x))
NQ_UNARY(acotanhFunction, 1 / std::atanh(x))
NQ_UNARY(versinFunction, 1 - std::cos(x))
NQ_UNARY(vercosinFunction, 1 + std::cos(x))
NQ_UNARY(coversinFunction, 1 - std::sin(x))
NQ_UNARY(covercosinFunction, 1 + std::sin(x))
NQ_UNARY(haversinFunction, (1 - std::cos(x)) * 0.5)
NQ_UNARY(havercosinFunction, (1 + std::cos(x)) * 0.5)
NQ_UNARY(hacoversinFunction, (1 - std::sin(x)) * 0.5)
NQ_UNARY(hacovercosinFunction, (1 + std::sin(x)) * 0.5)
NQ_UNARY(exsecFunction, 1 / std::cos(x) - 1)
NQ_UNARY(excscFunction, 1 / std::sin(x) - 1)
NQ_UNARY(crdFunction, 2 * std::sin(x * 0.5))
NQ_UNARY(dtorFunction, x / 180 * kPi)
NQ_UNARY(rtodFunction, x / kPi * 180)
#undef NQ_UNARY

#define NQ_CONSTANT(operation, value) \
    NQMathFunction NQFunctionUtilities::operation() { return constant(#operation, value); }
NQ_CONSTANT(phiFunction, 1.618033988749895)
NQ_CONSTANT(piFunction, 3.141592653589793)
NQ_CONSTANT(pi_2Function, 1.5707963267948966)
NQ_CONSTANT(pi_4Function, 0.7853981633974483)
NQ_CONSTANT(tauFunction, 6.283185307179586)
NQ_CONSTANT(sqrt2Function, 1.4142135623730951)
NQ_CONSTANT(eFunction, 2.718281828459045)
NQ_CONSTANT(log2eFunction, 1.4426950408889634)
NQ_CONSTANT(log10eFunction, 0.4342944819032518)
NQ_CONSTANT(ln2Function, 0.6931471805599453)
NQ_CONSTANT(ln10Function, 2.302585092994046)
#undef NQ_CONSTANT

NQMathFunction NQFunctionUtilities::l_andFunction() {
    // The && here merely combines two truth values already computed by logic2; it skips no
    // evaluation.
    return logic2("l_andFunction", [](bool a, bool b) { return a && b; });
}
NQMathFunction NQFunctionUtilities::l_orFunction() {
    return logic2("l_orFunction", [](bool a, bool b) { return a || b; });
}
NQMathFunction NQFunctionUtilities::l_notFunction() {
    return [](const Args& a, Subs s, Ev ev, NQErrorPtr* error) -> NQObject {
        if (!requireCount(a, 1, "l_notFunction", error)) return {};
        auto x = eval(a[0], s, ev, error);
        // An operand that fails counts as false, so its negation answers true. Only a wrong
        // argument count yields nothing.
        return NQNumber::boolean(!(x && x->boolValue()));
    };
}
NQMathFunction NQFunctionUtilities::l_eqFunction() {
    return comparison("l_eqFunction", [](int c) { return c == 0; });
}
NQMathFunction NQFunctionUtilities::l_neqFunction() {
    return comparison("l_neqFunction", [](int c) { return c != 0; });
}
NQMathFunction NQFunctionUtilities::l_ltFunction() {
    return comparison("l_ltFunction", [](int c) { return c < 0; });
}
NQMathFunction NQFunctionUtilities::l_gtFunction() {
    return comparison("l_gtFunction", [](int c) { return c > 0; });
}
NQMathFunction NQFunctionUtilities::l_ltoeFunction() {
    return comparison("l_ltoeFunction", [](int c) { return c <= 0; });
}
NQMathFunction NQFunctionUtilities::l_gtoeFunction() {
    return comparison("l_gtoeFunction", [](int c) { return c >= 0; });
}

namespace {
using Maker = NQMathFunction (*)();
// Maps each registered name to the method that makes its function, built on first use. The
// string_view keys point at string literals from the macro list, so they stay valid for the life
// of the program.
const std::unordered_map<std::string_view, Maker>& makers() {
    static const std::unordered_map<std::string_view, Maker> m = {
#define NQ_MAKER(operation, name) {name, &NQFunctionUtilities::operation},
        NQ_LIBRARY_FUNCTIONS(NQ_MAKER)
#undef NQ_MAKER
    };
    return m;
}
}  // namespace

const std::vector<std::string>& NQFunctionUtilities::functionNames() {
    // Expanded from the same list as makers(), so each name given here can be found by
    // functionNamed.
    static const std::vector<std::string> names = {
#define NQ_NAME(operation, name) name,
        NQ_LIBRARY_FUNCTIONS(NQ_NAME)
#undef NQ_NAME
    };
    return names;
}

NQMathFunction NQFunctionUtilities::functionNamed(std::string_view name) {
    // An exact, case-sensitive match: the registered names are lower case, so "Add" finds nothing
    // unless the caller normalizes it first.
    auto it = makers().find(name);
    return it == makers().end() ? NQMathFunction() : it->second();
}

// Hands out the very functions that the matching operations wrap, so a caller holding two doubles
// can compute directly. A null result also covers two-operand functions outside this set, such as
// nthroot, which have to go through the normal call.
double (*NQFunctionUtilities::binaryArithmeticNamed(std::string_view name))(double, double) {
    if (name == "add") return addDoubles;
    if (name == "subtract") return subtractDoubles;
    if (name == "multiply") return multiplyDoubles;
    if (name == "divide") return divideDoubles;
    if (name == "mod") return modDoubles;
    if (name == "pow") return powDoubles;
    return nullptr;
}

}  // namespace mathexpr
