#pragma once
// The library of built-in functions. Each operation makes a new function object that quotes
// the operation's name ("addFunction") in its error messages; the evaluator registers each under
// the operation's name less "Function" (add, pi_2, ...).

#include <string>
#include <string_view>
#include <vector>

#include "mathexpr/NQMathFunction.h"

// Every function of the library: X(operation name, registered name).
// clang-format off
#define NQ_LIBRARY_FUNCTIONS(X) \
    X(addFunction, "add") \
    X(subtractFunction, "subtract") \
    X(multiplyFunction, "multiply") \
    X(divideFunction, "divide") \
    X(modFunction, "mod") \
    X(powFunction, "pow") \
    X(nthrootFunction, "nthroot") \
    X(negateFunction, "negate") \
    X(factorialFunction, "factorial") \
    X(andFunction, "and") \
    X(orFunction, "or") \
    X(xorFunction, "xor") \
    X(notFunction, "not") \
    X(rshiftFunction, "rshift") \
    X(lshiftFunction, "lshift") \
    X(sumFunction, "sum") \
    X(countFunction, "count") \
    X(averageFunction, "average") \
    X(minFunction, "min") \
    X(maxFunction, "max") \
    X(medianFunction, "median") \
    X(stddevFunction, "stddev") \
    X(randomFunction, "random") \
    X(sqrtFunction, "sqrt") \
    X(logFunction, "log") \
    X(lnFunction, "ln") \
    X(log2Function, "log2") \
    X(expFunction, "exp") \
    X(ceilFunction, "ceil") \
    X(floorFunction, "floor") \
    X(absFunction, "abs") \
    X(percentFunction, "percent") \
    X(sinFunction, "sin") \
    X(cosFunction, "cos") \
    X(tanFunction, "tan") \
    X(asinFunction, "asin") \
    X(acosFunction, "acos") \
    X(atanFunction, "atan") \
    X(sinhFunction, "sinh") \
    X(coshFunction, "cosh") \
    X(tanhFunction, "tanh") \
    X(asinhFunction, "asinh") \
    X(acoshFunction, "acosh") \
    X(atanhFunction, "atanh") \
    X(cscFunction, "csc") \
    X(secFunction, "sec") \
    X(cotanFunction, "cotan") \
    X(acscFunction, "acsc") \
    X(asecFunction, "asec") \
    X(acotanFunction, "acotan") \
    X(cschFunction, "csch") \
    X(sechFunction, "sech") \
    X(cotanhFunction, "cotanh") \
    X(acschFunction, "acsch") \
    X(asechFunction, "asech") \
    X(acotanhFunction, "acotanh") \
    X(versinFunction, "versin") \
    X(vercosinFunction, "vercosin") \
    X(coversinFunction, "coversin") \
    X(covercosinFunction, "covercosin") \
    X(haversinFunction, "haversin") \
    X(havercosinFunction, "havercosin") \
    X(hacoversinFunction, "hacoversin") \
    X(hacovercosinFunction, "hacovercosin") \
    X(exsecFunction, "exsec") \
    X(excscFunction, "excsc") \
    X(crdFunction, "crd") \
    X(dtorFunction, "dtor") \
    X(rtodFunction, "rtod") \
    X(phiFunction, "phi") \
    X(piFunction, "pi") \
    X(pi_2Function, "pi_2") \
    X(pi_4Function, "pi_4") \
    X(tauFunction, "tau") \
    X(sqrt2Function, "sqrt2") \
    X(eFunction, "e") \
    X(log2eFunction, "log2e") \
    X(log10eFunction, "log10e") \
    X(ln2Function, "ln2") \
    X(ln10Function, "ln10") \
    X(l_andFunction, "l_and") \
    X(l_orFunction, "l_or") \
    X(l_notFunction, "l_not") \
    X(l_eqFunction, "l_eq") \
    X(l_neqFunction, "l_neq") \
    X(l_ltFunction, "l_lt") \
    X(l_gtFunction, "l_gt") \
    X(l_ltoeFunction, "l_ltoe") \
    X(l_gtoeFunction, "l_gtoe")
// clang-format on

namespace mathexpr {

class NQFunctionUtilities {
  public:
#define NQ_DECLARE_LIBRARY_FUNCTION(operation, name) static NQMathFunction operation();
    NQ_LIBRARY_FUNCTIONS(NQ_DECLARE_LIBRARY_FUNCTION)
#undef NQ_DECLARE_LIBRARY_FUNCTION

    // The registered names, in library order.
    static const std::vector<std::string>& functionNames();
    // The function of a registered name ("add"); empty when the library has none.
    static NQMathFunction functionNamed(std::string_view name);
    // The double computation of a two-operand arithmetic function (add, subtract, multiply,
    // divide, mod, pow), else nothing.
    static double (*binaryArithmeticNamed(std::string_view name))(double, double);
};

}  // namespace mathexpr
