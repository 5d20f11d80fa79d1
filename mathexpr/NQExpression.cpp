#include "mathexpr/NQExpression.h"

#include <algorithm>
#include <stdexcept>

#include "mathexpr/NQFunctionUtilities.h"
#include "mathexpr/NQMathEvaluator.h"
#include "mathexpr/NQParser.h"

namespace mathexpr {

namespace {

[[noreturn]] void raise(const std::string& message) { throw std::invalid_argument(message); }

std::string lowerCased(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Nested evaluations of this thread: bounds the depth and catches a substitution that leads
// back to its own variable.
struct EvaluationFrame {
    const NQSubstitutions* substitutions;
    const std::string* variable;
};
thread_local std::vector<EvaluationFrame> tEvaluationStack;
// Initial-exec: a plain offset from the thread pointer, as this is counted for every call.
thread_local int tEvaluationDepth __attribute__((tls_model("initial-exec"))) = 0;
constexpr int kMaximumEvaluationDepth = 2 * NQMaximumNestingDepth;

class DepthGuard {
  public:
    DepthGuard() { ++tEvaluationDepth; }
    ~DepthGuard() { --tEvaluationDepth; }
    bool tooDeep() const { return tEvaluationDepth > kMaximumEvaluationDepth; }
};

void setTooDeep(NQErrorPtr* error) {
    NQSetError(error, NQMathParserErrorCodeNestingTooDeep, "evaluation is nested too deeply");
}

}  // namespace

// ------------------------------------------------------------------ node kinds

class NQNumberExpression final : public NQExpression {
  public:
    explicit NQNumberExpression(NQNumber n) {
        fixedValue_ = n;
        hasFixedValue_ = true;
    }
    NQExpressionType expressionType() const override { return NQExpressionType::Number; }
    const NQNumber& number() const override { return fixedValue_; }
    std::optional<NQNumber> evaluateWithSubstitutions(const NQSubstitutions*, NQMathEvaluator*,
                                                      NQErrorPtr*) const override {
        return fixedValue_;
    }
    NQExpressionPtr simplifiedExpressionWithEvaluator(NQMathEvaluator*,
                                                      NQErrorPtr*) const override {
        return shared_from_this();
    }
    bool isEqual(const NQExpression& o) const override {
        return o.expressionType() == NQExpressionType::Number &&
               fixedValue_.isEqualToNumber(o.number());
    }
    std::string description() const override { return fixedValue_.description(); }
    ns::Value archivedValue() const override {
        ns::Dictionary d;
        const NQNumber& n = fixedValue_;
        switch (n.kind()) {
            case NQNumber::Kind::Double:
                d.set("number", n.doubleValue());
                break;
            case NQNumber::Kind::Boolean:
                d.set("number", n.boolValue());
                break;
            case NQNumber::Kind::Integer:
                d.set("number", static_cast<long long>(n.longLongValue()));
                break;
            case NQNumber::Kind::Decimal:
                d.set("number", ns::Value(ns::Decimal::fromString(n.description())
                                              .value_or(ns::Decimal::notANumber())));
                break;
        }
        return d;
    }
};

class NQVariableExpression final : public NQExpression {
  public:
    explicit NQVariableExpression(std::string name) : variable_(std::move(name)) {}
    NQExpressionType expressionType() const override { return NQExpressionType::Variable; }
    const std::string& variable() const override { return variable_; }
    std::optional<NQNumber> evaluateWithSubstitutions(const NQSubstitutions* substitutions,
                                                      NQMathEvaluator* evaluator,
                                                      NQErrorPtr* error) const override;
    NQExpressionPtr simplifiedExpressionWithEvaluator(NQMathEvaluator*,
                                                      NQErrorPtr*) const override {
        return shared_from_this();
    }
    bool isEqual(const NQExpression& o) const override {
        return o.expressionType() == NQExpressionType::Variable && variable_ == o.variable();
    }
    std::string description() const override { return "$" + variable_; }
    ns::Value archivedValue() const override { return ns::Dictionary{{"variable", variable_}}; }

  private:
    void setUnresolved(NQErrorPtr* error) const {
        NQSetError(error, NQMathParserErrorCodeUnresolvedVariable,
                   "unable to resolve variable: " + description(),
                   ns::Dictionary{{NQMathParserVariableKey, variable_}});
    }
    std::string variable_;
};

class NQFunctionExpression final : public NQExpression {
  public:
    NQFunctionExpression(std::string_view name, NQExpressionList arguments)
        : function_(lowerCased(name)),
          identifier_(NQFunctionContainer::identifierForNormalizedName(function_)),
          arguments_(std::move(arguments)) {
        isCall_ = true;
        // Arithmetic on fixed values is worked out once, as it can never come out otherwise.
        if (arguments_.size() == 2 && arguments_[0] && arguments_[1] &&
            arguments_[0]->hasFixedValue_ && arguments_[1]->hasFixedValue_) {
            if (auto arithmetic = NQFunctionUtilities::binaryArithmeticNamed(function_)) {
                fixedValue_ = NQNumber::real(arithmetic(arguments_[0]->fixedValue_.doubleValue(),
                                                        arguments_[1]->fixedValue_.doubleValue()));
                hasFixedValue_ = true;
            }
        }
    }
    std::uint32_t functionIdentifier() const override { return identifier_; }
    std::optional<NQNumber> evaluateCall(const NQSubstitutions* substitutions, NQMathEvaluator* ev,
                                         NQErrorPtr* error) const;
    NQExpressionType expressionType() const override { return NQExpressionType::Function; }
    const std::string& function() const override { return function_; }
    const NQExpressionList& arguments() const override { return arguments_; }
    std::optional<NQNumber> evaluateWithSubstitutions(const NQSubstitutions* substitutions,
                                                      NQMathEvaluator* evaluator,
                                                      NQErrorPtr* error) const override;
    NQExpressionPtr simplifiedExpressionWithEvaluator(NQMathEvaluator* evaluator,
                                                      NQErrorPtr* error) const override;
    bool isEqual(const NQExpression& o) const override {
        if (o.expressionType() != NQExpressionType::Function || function_ != o.function())
            return false;
        const NQExpressionList& other = o.arguments();
        if (other.size() != arguments_.size()) return false;
        for (std::size_t i = 0; i < arguments_.size(); ++i)
            if (!arguments_[i]->isEqual(*other[i])) return false;
        return true;
    }
    std::string description() const override {
        std::string s = function_ + "(";
        for (std::size_t i = 0; i < arguments_.size(); ++i) {
            if (i) s += ",";
            s += arguments_[i]->description();
        }
        return s + ")";
    }
    ns::Value archivedValue() const override {
        ns::Array args;
        for (const auto& a : arguments_) args.push_back(a->archivedValue());
        return ns::Dictionary{{"function", function_}, {"arguments", std::move(args)}};
    }
    void adoptArguments() const {
        for (const auto& a : arguments_) a->parent_ = weak_from_this();
    }

  private:
    std::string function_;
    std::uint32_t identifier_;
    NQExpressionList arguments_;
};

// ------------------------------------------------------------------ base

NQExpressionType NQExpression::expressionType() const {
    raise("this method should be overridden: expressionType");
}
const NQNumber& NQExpression::number() const { raise("This is not a numeric expression"); }
const std::string& NQExpression::function() const { raise("This is not a function expression"); }
const NQExpressionList& NQExpression::arguments() const {
    raise("This is not a function expression");
}
const std::string& NQExpression::variable() const { raise("This is not a variable expression"); }
std::uint32_t NQExpression::functionIdentifier() const {
    raise("This is not a function expression");
}
std::optional<NQNumber> NQExpression::evaluateWithSubstitutions(const NQSubstitutions*,
                                                                NQMathEvaluator*,
                                                                NQErrorPtr*) const {
    raise("this method should be overridden: evaluateWithSubstitutions:evaluator:error:");
}
NQExpressionPtr NQExpression::simplifiedExpressionWithEvaluator(NQMathEvaluator*,
                                                                NQErrorPtr*) const {
    raise("this method should be overridden: simplifiedExpressionWithEvaluator:error:");
}

bool operator==(const NQExpression& a, const NQExpression& b) { return a.isEqual(b); }

NQExpressionPtr NQExpression::expressionFromString(std::string_view text, NQErrorPtr* error) {
    NQParserPtr parser = NQParser::parserWithString(text, error);
    if (!parser) return nullptr;
    return parser->parsedExpressionWithError(error);
}

NQExpressionPtr NQExpression::numberExpressionWithNumber(NQNumber number) {
    return std::make_shared<NQNumberExpression>(number);
}

NQExpressionPtr NQExpression::variableExpressionWithVariable(std::string_view name) {
    if (!name.empty() && name.front() == '$') name.remove_prefix(1);
    if (name.empty()) return nullptr;
    return std::make_shared<NQVariableExpression>(std::string(name));
}

NQExpressionPtr NQExpression::functionExpressionWithFunction(std::string_view function,
                                                             NQExpressionList arguments,
                                                             NQErrorPtr* error) {
    for (const auto& a : arguments) {
        if (!a) {
            NQSetError(error, NQMathParserErrorCodeInvalidArgument,
                       "function arguments must be NQExpression objects");
            return nullptr;
        }
    }
    auto node = std::make_shared<NQFunctionExpression>(function, std::move(arguments));
    node->adoptArguments();
    return node;
}

NQExpressionPtr NQExpression::simplifiedExpression() const {
    NQErrorPtr error;
    NQExpressionPtr e = simplifiedExpressionWithEvaluator(nullptr, &error);
    return error ? nullptr : e;
}

NQExpressionPtr NQExpression::expressionWithArchivedValue(const ns::Value& archive) {
    return restoreArchive(archive, 0);
}

// An archive may come from a file: nesting beyond what a parsed text may hold is refused.
NQExpressionPtr NQExpression::restoreArchive(const ns::Value& archive, int depth) {
    if (depth > NQMaximumNestingDepth) return nullptr;
    const ns::Value& number = archive["number"];
    if (!number.isNil()) {
        if (const double* d = number.doubleNumber())
            return numberExpressionWithNumber(NQNumber::real(*d));
        if (const bool* b = number.boolean())
            return numberExpressionWithNumber(NQNumber::boolean(*b));
        if (const ns::Decimal* dec = number.decimal()) {
            auto n = NQNumber::decimalFromString(dec->plainText());
            return numberExpressionWithNumber(n.value_or(NQNumber::decimal(dec->toDouble())));
        }
        if (number.isNumber())
            return numberExpressionWithNumber(NQNumber::integer(number.longLongValue()));
        return nullptr;
    }
    if (archive["variable"].isString())
        return variableExpressionWithVariable(archive["variable"].str());
    if (archive["function"].isString()) {
        NQExpressionList args;
        if (const ns::Array* a = archive["arguments"].array()) {
            for (const ns::Value& v : *a) {
                NQExpressionPtr arg = restoreArchive(v, depth + 1);
                if (!arg) return nullptr;
                args.push_back(std::move(arg));
            }
        }
        return functionExpressionWithFunction(archive["function"].str(), std::move(args), nullptr);
    }
    return nullptr;
}

// ------------------------------------------------------------------ evaluation

std::optional<NQNumber> NQVariableExpression::evaluateWithSubstitutions(
    const NQSubstitutions* substitutions, NQMathEvaluator* evaluator, NQErrorPtr* error) const {
    const NQObject* value = nullptr;
    if (substitutions) {
        auto it = substitutions->find(variable_);
        if (it != substitutions->end()) value = &it->second;
    }
    if (!value) {
        setUnresolved(error);
        return std::nullopt;
    }
    if (const NQNumber* n = value->number()) return *n;
    if (!value->expression() && !value->string()) {
        setUnresolved(error);
        return std::nullopt;
    }
    // A value that leads back to this variable would be followed without end.
    for (const EvaluationFrame& f : tEvaluationStack) {
        if (f.substitutions == substitutions && *f.variable == variable_) {
            setUnresolved(error);
            return std::nullopt;
        }
    }
    DepthGuard guard;
    if (guard.tooDeep()) {
        setTooDeep(error);
        return std::nullopt;
    }
    tEvaluationStack.push_back({substitutions, &variable_});
    std::optional<NQNumber> result;
    if (const NQExpressionPtr* e = value->expression()) {
        result = (*e)->evaluateWithSubstitutions(substitutions, evaluator, error);
    } else {
        NQMathEvaluator* ev = evaluator ? evaluator : NQMathEvaluator::sharedMathEvaluator();
        result = ev->evaluateString(*value->string(), substitutions, error);
    }
    tEvaluationStack.pop_back();
    return result;
}

std::optional<NQNumber> NQFunctionExpression::evaluateWithSubstitutions(
    const NQSubstitutions* substitutions, NQMathEvaluator* evaluator, NQErrorPtr* error) const {
    if (hasFixedValue_) return fixedValue_;
    return evaluateCall(substitutions,
                        evaluator ? evaluator : NQMathEvaluator::sharedMathEvaluator(), error);
}

std::optional<NQNumber> NQFunctionExpression::evaluateCall(const NQSubstitutions* substitutions,
                                                           NQMathEvaluator* ev,
                                                           NQErrorPtr* error) const {
    DepthGuard guard;
    if (guard.tooDeep()) {
        setTooDeep(error);
        return std::nullopt;
    }
    // The keypad's sums and products: straight to the arithmetic.
    const NQFunctionContainer* container = ev->containerForIdentifier(identifier_);
    if (container && container->binaryArithmetic() && arguments_.size() == 2) {
        double operands[2];
        for (int i = 0; i < 2; ++i) {
            const NQExpression& a = *arguments_[static_cast<std::size_t>(i)];
            if (a.hasFixedValue_) {
                operands[i] = a.fixedValue_.doubleValue();
                continue;
            }
            std::optional<NQNumber> v =
                a.isCall_ ? static_cast<const NQFunctionExpression&>(a).evaluateCall(substitutions,
                                                                                     ev, error)
                          : a.evaluateWithSubstitutions(substitutions, ev, error);
            if (!v) return std::nullopt;
            operands[i] = v->doubleValue();
        }
        return NQNumber::real(container->binaryArithmetic()(operands[0], operands[1]));
    }
    return ev->evaluateCall(*this, identifier_, arguments_, substitutions, error);
}

NQExpressionPtr NQFunctionExpression::simplifiedExpressionWithEvaluator(NQMathEvaluator* evaluator,
                                                                        NQErrorPtr* error) const {
    NQExpressionList simplified;
    simplified.reserve(arguments_.size());
    bool allNumbers = true;
    for (const auto& a : arguments_) {
        NQExpressionPtr s = a->simplifiedExpressionWithEvaluator(evaluator, error);
        if (!s) return nullptr;
        if (s->expressionType() != NQExpressionType::Number) allNumbers = false;
        simplified.push_back(std::move(s));
    }
    if (allNumbers) {
        NQMathEvaluator* ev = evaluator ? evaluator : NQMathEvaluator::sharedMathEvaluator();
        if (std::optional<NQNumber> n = ev->evaluateFunctionExpression(*this, nullptr, error))
            return numberExpressionWithNumber(*n);
    }
    return functionExpressionWithFunction(function_, std::move(simplified), error);
}

// ------------------------------------------------------------------ on a text

std::optional<NQNumber> numberByEvaluatingString(std::string_view text,
                                                 const NQSubstitutions* substitutions,
                                                 NQErrorPtr* error) {
    NQExpressionPtr e = NQExpression::expressionFromString(text, error);
    if (!e) return std::nullopt;
    return e->evaluateWithSubstitutions(substitutions, nullptr, error);
}

std::optional<NQNumber> numberByEvaluatingString(std::string_view text,
                                                 const NQSubstitutions* substitutions) {
    NQErrorPtr error;
    return numberByEvaluatingString(text, substitutions, &error);
}

std::optional<NQNumber> numberByEvaluatingString(std::string_view text) {
    return numberByEvaluatingString(text, nullptr);
}

}  // namespace mathexpr
