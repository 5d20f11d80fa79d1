#pragma once
// The type of every callable function: it gets the call's argument expressions unevaluated, the
// substitutions of the current evaluation (may be absent), the evaluator and an optional error
// out-location, and returns a number, an expression or an expression text, or nothing on failure
// (with the error set).

#include <functional>

#include "mathexpr/NQError.h"
#include "mathexpr/NQExpression.h"

namespace mathexpr {

using NQMathFunction =
    std::function<NQObject(const NQExpressionList& arguments, const NQSubstitutions* substitutions,
                           NQMathEvaluator* evaluator, NQErrorPtr* error)>;

}  // namespace mathexpr
