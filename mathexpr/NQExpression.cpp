/*
 * Builds, compares, archives, simplifies and evaluates trees of numbers, variables and function
 * calls. Two-operand arithmetic is flattened on its first evaluation into an NQEvaluationProgram,
 * a list of steps over a stack of doubles, while other calls go to the evaluator. Variables take
 * their values from the substitutions, and such a value may itself be an expression or a text to
 * evaluate. Thread-local records bound that nesting and stop circular substitutions. A failed
 * evaluation gives nullopt and reports through the error out-location, while asking a node for
 * something its kind lacks throws.
 */
#include "mathexpr/NQExpression.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "mathexpr/NQFunctionUtilities.h"
#include "mathexpr/NQMathEvaluator.h"
#include "mathexpr/NQParser.h"

namespace mathexpr {

namespace {

// Being noreturn, it lets accessors that return a reference end without a return statement.
[[noreturn]] void raise(const std::string& message) { throw std::invalid_argument(message); }

// Changes ASCII letters only, so the result does not depend on the locale and the bytes of UTF-8
// names pass through unchanged.
std::string lowerCased(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Nested evaluations of this thread: bounds the depth and catches a substitution that leads
// back to its own variable.
struct EvaluationFrame {
    // Both parts identify a frame: the same variable name under another set of substitutions is
    // not a circle. The pointers are borrowed and are valid only while the evaluation that pushed
    // the frame is running.
    const NQSubstitutions* substitutions;
    const std::string* variable;
};
thread_local std::vector<EvaluationFrame> tEvaluationStack;
// Initial-exec: a plain offset from the thread pointer, as this is counted for every call.
thread_local int tEvaluationDepth __attribute__((tls_model("initial-exec"))) = 0;
// Comes to 2 * 256 = 512 guards: the 512th passes and the 513th is refused. One level of
// substitution can take two of them, one for the variable and one for the arithmetic call it
// stands for.
constexpr int kMaximumEvaluationDepth = 2 * NQMaximumNestingDepth;

// Counts itself before tooDeep() is asked, and the destructor takes the count back on every way
// out. The guard must stay in scope for the whole nested evaluation, or the depth would read too
// low.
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
    // A number is fixed from the start, which lets a call above it be worked out as soon as it is
    // made.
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
        // The kind is kept in the archived value, so restoreArchive() can make the same kind
        // again. A decimal travels as text, because going through a double could lose digits; text
        // that cannot be read becomes not-a-number.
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
    // The name is kept without its '$', which variableExpressionWithVariable() strips and
    // description() puts back.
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
        // The bare name goes into the user information too, so a caller can find it without taking
        // the message apart.
        NQSetError(error, NQMathParserErrorCodeUnresolvedVariable,
                   "unable to resolve variable: " + description(),
                   ns::Dictionary{{NQMathParserVariableKey, variable_}});
    }
    std::string variable_;
};

// A call tree of the standard two-operand arithmetic, flattened once into steps over a stack of
// doubles: evaluated without recursion, and each variable looked up once per evaluation.
class NQEvaluationProgram {
  public:
    using Arithmetic = NQFunctionContainer::BinaryArithmetic;
    // What a step does: push a value, or combine the top with one. The value is the operand
    // below the top (Stack), a leaf (Leaf: a constant or a variable), two leaves combined first
    // (Pair: the 'x*1.5' of '...+x*1.5', one step instead of three), or (Push) a call worked out
    // by itself (Call).
    enum class Op : std::uint8_t { Push, Add, Subtract, Multiply, Divide, Other };
    enum class Operand : std::uint8_t { Stack, Leaf, Call, Pair };
    static constexpr std::uint8_t code(Op op, Operand operand, Op inner = Op::Push) {
        // Packs a step into one number for a single switch: the op times 8 plus an operand part
        // from 0 to 7. Stack, Leaf and Call give 0 to 2, and a Pair gives 2 plus its inner op, so
        // 3 to 7. Adding a product of two leaves is 1 * 8 + 2 + 3 = 13. A Pair must name its inner
        // op, since the default Push would give 2, the code of Call.
        const int o =
            operand == Operand::Pair ? 2 + static_cast<int>(inner) : static_cast<int>(operand);
        return static_cast<std::uint8_t>(static_cast<int>(op) * 8 + o);
    }
    struct Step {
        std::uint8_t code;
        // Leaves: indexes into a run's values, the constants first, then the variables.
        std::uint32_t a, b;
        Arithmetic outer;  // Other
        Arithmetic inner;  // a Pair's Other
        // Set for a Push of a Call and null in other steps. The node belongs to the tree, not to
        // the program.
        const NQExpression* call;
    };

    // The arithmetic a call of this name is worked out with in every evaluator, if it is one.
    static Arithmetic arithmeticOf(const std::string& normalizedName);
    // The program keeps raw pointers to nodes and names below the root, so it must not outlive
    // that tree. The root's node owns it and deletes it in its destructor.
    explicit NQEvaluationProgram(const NQExpression& root);
    std::optional<NQNumber> run(const NQSubstitutions* substitutions, NQMathEvaluator* evaluator,
                                NQErrorPtr* error) const;

  private:
    // allKnown: every variable's number is among the values, so no step needs its node.
    template <bool allKnown>
    std::optional<NQNumber> runSteps(double* stack, const double* values, const bool* isKnown,
                                     const NQSubstitutions* substitutions,
                                     NQMathEvaluator* evaluator, NQErrorPtr* error) const;
    std::uint32_t leafIndex(const NQExpression& n);

    // In the order of execution, operands before the operation that uses them.
    std::vector<Step> steps_;
    std::vector<double> constants_;
    // Distinct names, borrowed from the nodes. A variable's place here is its slot in the known
    // flags of a run.
    std::vector<const std::string*> variables_;
    std::vector<const NQExpression*> variableNodes_;  // one node of each variable
    // The most values the stack holds at once, from which run() sizes its buffer.
    std::size_t stackDepth_ = 0;
};

class NQFunctionExpression final : public NQExpression {
  public:
    // function_ is initialised before identifier_, which is looked up from it, so the order of the
    // member declarations matters.
    NQFunctionExpression(std::string_view name, NQExpressionList arguments)
        : function_(lowerCased(name)),
          identifier_(NQFunctionContainer::identifierForNormalizedName(function_)),
          arguments_(std::move(arguments)) {
        isCall_ = true;
        // Non-null only for a call with exactly two arguments; evaluateWithSubstitutions() takes
        // it as the sign that a program can be used.
        arithmetic_ =
            arguments_.size() == 2 ? NQEvaluationProgram::arithmeticOf(function_) : nullptr;
        // Arithmetic on fixed values is worked out once, as it can never come out otherwise.
        if (arguments_.size() == 2 && arguments_[0] && arguments_[1] &&
            arguments_[0]->hasFixedValue_ && arguments_[1]->hasFixedValue_) {
            if (auto arithmetic = NQFunctionUtilities::binaryArithmeticNamed(function_)) {
                // Arguments exist before the call that takes them, so the folding climbs the tree:
                // in 2+3*4 the product is fixed at 12 when it is made, and then the sum at 14. The
                // result is a double whatever kinds the operands had.
                fixedValue_ = NQNumber::real(arithmetic(arguments_[0]->fixedValue_.doubleValue(),
                                                        arguments_[1]->fixedValue_.doubleValue()));
                hasFixedValue_ = true;
            }
        }
    }
    ~NQFunctionExpression() override;
    std::uint32_t functionIdentifier() const override { return identifier_; }
    NQEvaluationProgram::Arithmetic arithmetic() const { return arithmetic_; }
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
        // Names were lowered on construction, so the case they were written in does not matter.
        // The order of arguments does: a+b is not equal to b+a.
        if (o.expressionType() != NQExpressionType::Function || function_ != o.function())
            return false;
        const NQExpressionList& other = o.arguments();
        if (other.size() != arguments_.size()) return false;
        for (std::size_t i = 0; i < arguments_.size(); ++i)
            if (!arguments_[i]->isEqual(*other[i])) return false;
        return true;
    }
    std::string description() const override {
        std::string s;
        appendDescription(s);
        return s;
    }
    // Into one text: a deep tree is written once, not once per level.
    void appendDescription(std::string& out) const {
        out += function_;
        out += '(';
        for (std::size_t i = 0; i < arguments_.size(); ++i) {
            if (i) out += ',';
            const NQExpression& a = *arguments_[i];
            // isCall_ is set by this class's constructor, so the cast needs no run-time type
            // check.
            if (a.isCall_)
                static_cast<const NQFunctionExpression&>(a).appendDescription(out);
            else
                out += a.description();
        }
        out += ')';
    }
    ns::Value archivedValue() const override {
        ns::Array args;
        args.reserve(arguments_.size());
        for (const auto& a : arguments_) args.push_back(a->archivedValue());
        // Moved in: a braced list would copy each level's whole subtree again.
        ns::Dictionary d;
        d.set("function", function_);
        d.set("arguments", std::move(args));
        return ns::Value(std::move(d));
    }
    void adoptArguments() const {
        // weak_from_this() works only once a shared_ptr owns the node, so this cannot be done in
        // the constructor. The link upwards is weak, as a strong one would form a cycle with
        // arguments_. A node used in two calls remembers the one that adopted it last.
        for (const auto& a : arguments_) a->parent_ = weak_from_this();
    }

  private:
    const NQEvaluationProgram& program() const;

    std::string function_;
    std::uint32_t identifier_;
    NQExpressionList arguments_;
    NQEvaluationProgram::Arithmetic arithmetic_ = nullptr;
    // Made on the first evaluation of an arithmetic call, then kept with the node.
    mutable std::atomic<const NQEvaluationProgram*> program_{nullptr};
};

NQFunctionExpression::~NQFunctionExpression() {
    // The program points into the arguments, so it goes before they are released.
    delete program_.load(std::memory_order_acquire);
    // A long chain would be released one nested destructor per link: unlink the arguments
    // held only here first, so each node goes with no arguments left.
    std::vector<NQExpressionPtr> pending;
    for (NQExpressionPtr& a : arguments_)
        if (a.use_count() == 1) pending.push_back(std::move(a));
    while (!pending.empty()) {
        NQExpressionPtr node = std::move(pending.back());
        pending.pop_back();
        // A count of one means that only this loop holds the node, so taking its arguments away
        // affects nobody else. Nodes held elsewhere stay whole.
        if (node.use_count() == 1 && node->isCall_) {
            // The cast allows changing a const node, which is destroyed at the end of this very
            // pass.
            auto& args =
                const_cast<NQFunctionExpression&>(static_cast<const NQFunctionExpression&>(*node))
                    .arguments_;
            for (NQExpressionPtr& a : args)
                if (a.use_count() == 1) pending.push_back(std::move(a));
        }
    }
}

// ------------------------------------------------------------------ base

NQExpressionType NQExpression::expressionType() const {
    raise("this method should be overridden: expressionType");
}
// The base versions answer for node kinds without the property, so callers test expressionType()
// before using these accessors.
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
    // One leading '$' is dropped, so "$x" and "x" name the same variable. A lone "$" or an empty
    // name gives null.
    if (!name.empty() && name.front() == '$') name.remove_prefix(1);
    if (name.empty()) return nullptr;
    return std::make_shared<NQVariableExpression>(std::string(name));
}

NQExpressionPtr NQExpression::functionExpressionWithFunction(std::string_view function,
                                                             NQExpressionList arguments,
                                                             NQErrorPtr* error) {
    // The node's methods follow their arguments without testing them, so a null one is refused
    // here, before a node is made.
    for (const auto& a : arguments) {
        if (!a) {
            NQSetError(error, NQMathParserErrorCodeInvalidArgument,
                       "function arguments must be NQExpression objects");
            return nullptr;
        }
    }
    auto node = std::make_shared<NQFunctionExpression>(function, std::move(arguments));
    // Follows make_shared, because the arguments can only point back to a node that is already
    // owned.
    node->adoptArguments();
    return node;
}

NQExpressionPtr NQExpression::simplifiedExpression() const {
    NQErrorPtr error;
    NQExpressionPtr e = simplifiedExpressionWithEvaluator(nullptr, &error);
    // The error is tested and not just the pointer: when a call on plain numbers fails, the
    // simplification sets the error yet still returns the call.
    return error ? nullptr : e;
}

NQExpressionPtr NQExpression::expressionWithArchivedValue(const ns::Value& archive) {
    return restoreArchive(archive, 0, 0);
}

// An archive may come from a file: nesting beyond what a parsed text may hold is refused. As in
// a text, a two-operand call nests no deeper than its operands.
NQExpressionPtr NQExpression::restoreArchive(const ns::Value& archive, int nesting, int depth) {
    // Two limits apply: 256 for real nesting and 4096 for the depth of the tree, which bounds the
    // recursion of this method along flat chains.
    if (nesting > NQMaximumNestingDepth || depth > NQMaximumTreeDepth) return nullptr;
    // The keys are tried in the order number, variable, function, and the first that fits decides
    // the kind of node.
    const ns::Value& number = archive["number"];
    if (!number.isNil()) {
        if (const double* d = number.doubleNumber())
            return numberExpressionWithNumber(NQNumber::real(*d));
        if (const bool* b = number.boolean())
            return numberExpressionWithNumber(NQNumber::boolean(*b));
        if (const ns::Decimal* dec = number.decimal()) {
            // Read back from the decimal's text to keep its digits; the double serves only if that
            // text is refused.
            auto n = NQNumber::decimalFromString(dec->plainText());
            return numberExpressionWithNumber(n.value_or(NQNumber::decimal(dec->toDouble())));
        }
        // Numbers that were not a double, boolean or decimal are taken as integers.
        if (number.isNumber())
            return numberExpressionWithNumber(NQNumber::integer(number.longLongValue()));
        return nullptr;
    }
    if (archive["variable"].isString())
        return variableExpressionWithVariable(archive["variable"].str());
    if (archive["function"].isString()) {
        NQExpressionList args;
        // A function without an argument list is restored as a call with no arguments.
        if (const ns::Array* a = archive["arguments"].array()) {
            // A sum with 3000 links stays at nesting 0 while its depth reaches 3000, and is
            // accepted. Nested one-argument calls raise both and are refused beyond 256.
            const int inner = a->size() == 2 ? nesting : nesting + 1;
            for (const ns::Value& v : *a) {
                NQExpressionPtr arg = restoreArchive(v, inner, depth + 1);
                // One bad argument refuses the whole archive, so no partial tree comes back.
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
    // A plain number is returned at once, without a depth count or a frame. An expression or a
    // text is evaluated with the same substitutions, so it may name further variables.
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
        // With x standing for $y and y for $x, evaluating x pushes x, then y, and then meets x on
        // the stack again. x is then reported as unresolved.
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
    // The frame must be in place before the value is evaluated and removed afterwards, or a later,
    // separate use of the same variable would look like a circle.
    tEvaluationStack.push_back({substitutions, &variable_});
    std::optional<NQNumber> result;
    if (const NQExpressionPtr* e = value->expression()) {
        result = (*e)->evaluateWithSubstitutions(substitutions, evaluator, error);
    } else {
        // A text has to be parsed and evaluated by an evaluator, so the shared one steps in when
        // none was passed.
        NQMathEvaluator* ev = evaluator ? evaluator : NQMathEvaluator::sharedMathEvaluator();
        result = ev->evaluateString(*value->string(), substitutions, error);
    }
    tEvaluationStack.pop_back();
    return result;
}

// ------------------------------------------------------------------ arithmetic programs

NQEvaluationProgram::Arithmetic NQEvaluationProgram::arithmeticOf(const std::string& name) {
    // Standard names mean the same in every evaluator; modulo is the standard alias of mod.
    return NQFunctionUtilities::binaryArithmeticNamed(name == "modulo" ? "mod" : name);
}

namespace {

// The top bit marks a variable's slot while the number of constants is still unknown. With 3
// constants in the end, the marked slot 1 becomes index 3 + 1 = 4.
constexpr std::uint32_t kVariableLeaf = 0x80000000u;

bool isLeafOfProgram(const NQExpression& n) {
    // A call with a fixed value counts as a leaf too, so its whole subtree becomes one constant.
    return n.fixedValue() || n.expressionType() == NQExpressionType::Variable;
}

}  // namespace

// Constants get their index now, variables a marked slot that becomes an index at the end.
std::uint32_t NQEvaluationProgram::leafIndex(const NQExpression& n) {
    if (const NQNumber* fixed = n.fixedValue()) {
        // Constants are not shared: each occurrence gets its own entry.
        constants_.push_back(fixed->doubleValue());
        return static_cast<std::uint32_t>(constants_.size() - 1);
    }
    const std::string& name = n.variable();
    // Repeated names share one slot. The search is linear over the distinct names and runs only
    // while the program is built.
    auto it = std::find_if(variables_.begin(), variables_.end(),
                           [&](const std::string* v) { return *v == name; });
    const auto slot = static_cast<std::uint32_t>(it - variables_.begin());
    if (it == variables_.end()) {
        variables_.push_back(&name);
        variableNodes_.push_back(&n);
    }
    return kVariableLeaf | slot;
}

NQEvaluationProgram::NQEvaluationProgram(const NQExpression& root) {
    // The arithmetic call at n, if it is one the program works out itself.
    auto arithmeticCall = [](const NQExpression& n) -> const NQFunctionExpression* {
        // A call with a fixed value is left out here because it enters the program as a constant.
        if (n.expressionType() != NQExpressionType::Function || n.fixedValue()) return nullptr;
        const auto* call = static_cast<const NQFunctionExpression*>(&n);
        return call->arithmetic() ? call : nullptr;
    };
    // The four common operations get their own step codes and are computed inline. Other
    // arithmetic, such as mod, keeps its function pointer in the step.
    auto opOf = [](const NQFunctionExpression& call) {
        const std::string& name = call.function();
        return name == "add"        ? Op::Add
               : name == "subtract" ? Op::Subtract
               : name == "multiply" ? Op::Multiply
               : name == "divide"   ? Op::Divide
                                    : Op::Other;
    };
    // Arithmetic on two leaves, which one step works out.
    auto pairOf = [&](const NQExpression& n) -> const NQFunctionExpression* {
        const NQFunctionExpression* call = arithmeticCall(n);
        return call && isLeafOfProgram(*call->arguments()[0]) &&
                       isLeafOfProgram(*call->arguments()[1])
                   ? call
                   : nullptr;
    };
    auto pairStep = [&](Op op, const NQFunctionExpression& pair) {
        Step step{};
        const Op inner = opOf(pair);
        step.code = code(op, Operand::Pair, inner);
        step.a = leafIndex(*pair.arguments()[0]);
        step.b = leafIndex(*pair.arguments()[1]);
        step.inner = pair.arithmetic();
        return step;
    };
    // Post-order without recursion: a long chain is as deep as it is long.
    struct Pending {
        const NQExpression* node;
        bool expanded;
    };
    std::vector<Pending> pending{{&root, false}};
    std::size_t depth = 0;
    while (!pending.empty()) {
        Pending p = pending.back();
        pending.pop_back();
        const NQExpression& n = *p.node;
        const NQFunctionExpression* call = arithmeticCall(n);
        // A node comes up expanded only if it was no pair on its first visit, so the test is not
        // repeated.
        const NQFunctionExpression* pair = p.expanded ? nullptr : pairOf(n);
        if (!call || pair) {
            Step step{};
            if (pair) {
                step = pairStep(Op::Push, *pair);
            } else if (isLeafOfProgram(n)) {
                step.code = code(Op::Push, Operand::Leaf);
                step.a = leafIndex(n);
            } else {
                step.code = code(Op::Push, Operand::Call);
                step.call = &n;
            }
            steps_.push_back(step);
            // Each push raises the depth, a Stack operation lowers it by one, and operations on a
            // Leaf or a Pair leave it unchanged. The highest value reached is kept.
            stackDepth_ = std::max(stackDepth_, ++depth);
            continue;
        }
        const NQExpression& right = *call->arguments()[1];
        const NQFunctionExpression* rightPair = pairOf(right);
        if (!p.expanded) {
            // The list is last in, first out: the node goes in first, then its right operand, then
            // its left. They come out as left, right, node, which is the order the steps must run
            // in.
            pending.push_back({&n, true});
            // A leaf or a pair of leaves on the right goes into the step itself.
            if (!isLeafOfProgram(right) && !rightPair) pending.push_back({&right, false});
            pending.push_back({call->arguments()[0].get(), false});
            continue;
        }
        const Op op = opOf(*call);
        Step step{};
        if (isLeafOfProgram(right)) {
            step.code = code(op, Operand::Leaf);
            step.a = leafIndex(right);
        } else if (rightPair) {
            step = pairStep(op, *rightPair);
        } else {
            step.code = code(op, Operand::Stack);
            // Two stacked values become one.
            --depth;
        }
        // Set after the branches, because pairStep() replaces the whole step.
        step.outer = call->arithmetic();
        steps_.push_back(step);
    }
    const auto constants = static_cast<std::uint32_t>(constants_.size());
    auto place = [&](std::uint32_t& index) {
        // Steps without leaves hold zeros here, which carry no mark and stay as they are.
        if (index & kVariableLeaf) index = constants + (index & ~kVariableLeaf);
    };
    for (Step& step : steps_) {
        place(step.a);
        place(step.b);
    }
}

std::optional<NQNumber> NQEvaluationProgram::run(const NQSubstitutions* substitutions,
                                                 NQMathEvaluator* evaluator,
                                                 NQErrorPtr* error) const {
    // Small programs work on the machine stack; larger ones on one buffer for the evaluation:
    // the stack, then the values of the leaves.
    constexpr std::size_t kLocal = 64;
    double local[kLocal];
    bool localKnown[kLocal];
    std::vector<double> buffer;
    std::vector<char> knownBuffer;
    const std::size_t slots = variables_.size();
    // For a+b*2 that is a depth of 1, one spare entry, one constant and two variables, 5 in all,
    // well within the 64 local places. The spare entry takes the empty top that the first push
    // stores.
    const std::size_t need = stackDepth_ + 1 + constants_.size() + slots;
    double* stack = local;
    if (need > kLocal) {
        buffer.resize(need);
        stack = buffer.data();
    }
    bool* isKnown = localKnown;
    if (slots > kLocal) {
        // Bytes rather than a vector of bool, which packs its bits and has no bool array to point
        // to.
        knownBuffer.resize(slots);
        isKnown = reinterpret_cast<bool*>(knownBuffer.data());
    }
    // Constants come right after the stack and variables after them, matching the indexes that the
    // constructor placed in the steps.
    double* values = stack + stackDepth_ + 1;
    std::copy(constants_.begin(), constants_.end(), values);
    // Each variable's number, where the substitutions hold a plain number for it (a look-up
    // has no effects, so all are done first). Others are left to their node, in order.
    double* known = values + constants_.size();
    bool allKnown = true;
    for (std::size_t i = 0; i < slots; ++i) {
        isKnown[i] = false;
        // Without substitutions no variable is known. Its node is then asked when a step needs it,
        // and that node sets the error.
        if (substitutions) {
            auto it = substitutions->find(*variables_[i]);
            if (it != substitutions->end()) {
                if (const NQNumber* n = it->second.number()) {
                    known[i] = n->doubleValue();
                    isKnown[i] = true;
                }
            }
        }
        allKnown = allKnown && isKnown[i];
    }
    // Values that change between evaluations take this road: nothing but the arithmetic.
    if (allKnown) return runSteps<true>(stack, values, isKnown, substitutions, evaluator, error);
    return runSteps<false>(stack, values, isKnown, substitutions, evaluator, error);
}

template <bool allKnown>
std::optional<NQNumber> NQEvaluationProgram::runSteps(double* stack, const double* values,
                                                      const bool* isKnown,
                                                      const NQSubstitutions* substitutions,
                                                      NQMathEvaluator* evaluator,
                                                      NQErrorPtr* error) const {
    const std::size_t constants = constants_.size();
    // A leaf's value; a variable that is not a plain number is its node's answer.
    auto leaf = [&](std::uint32_t i) -> std::optional<double> {
        // With allKnown true the test is settled at compile time and a leaf is a plain array read.
        if (allKnown || i < constants || isKnown[i - constants]) return values[i];
        // A variable that stands for an expression or a text is evaluated anew at each step that
        // reads it.
        auto v = variableNodes_[i - constants]->evaluateWithSubstitutions(substitutions, evaluator,
                                                                          error);
        if (!v) return std::nullopt;
        return v->doubleValue();
    };
    // The top of the stack stays in a register; sp points at the element below it. The first
    // push stores the empty top into stack[1], which is never read.
    double* sp = stack;
    double top = 0;
    const auto add = [](double a, double b) { return a + b; };
    const auto subtract = [](double a, double b) { return a - b; };
    const auto multiply = [](double a, double b) { return a * b; };
    const auto divide = [](double a, double b) { return a / b; };
// Declares the value and leaves runSteps() when it cannot be had, with the error already set by
// the node. Because it declares a name, each case that uses it needs its own braces.
#define NQ_LEAF(name, index)                        \
    const std::optional<double> name = leaf(index); \
    if (!name) return std::nullopt;
// The inner operation on two leaves, whose result goes straight to the outer one. The left leaf is
// read first, so its error comes first when both fail.
#define NQ_PAIR(op, inner, apply, with)            \
    case code(Op::op, Operand::Pair, Op::inner): { \
        NQ_LEAF(a, s.a)                            \
        NQ_LEAF(b, s.b)                            \
        apply(with(*a, *b));                       \
        break;                                     \
    }
// One Leaf case and five Pair cases for an op. A Pair whose inner op is Other calls the function
// pointer kept in the step.
#define NQ_VALUES(op, apply)                   \
    case code(Op::op, Operand::Leaf): {        \
        NQ_LEAF(a, s.a)                        \
        apply(*a);                             \
        break;                                 \
    }                                          \
        NQ_PAIR(op, Add, apply, add)           \
        NQ_PAIR(op, Subtract, apply, subtract) \
        NQ_PAIR(op, Multiply, apply, multiply) \
        NQ_PAIR(op, Divide, apply, divide)     \
        NQ_PAIR(op, Other, apply, s.inner)
// Adds the Stack case, where the left operand lies below the top: for a-b, left is a and top is b.
// In the other cases top is the left operand and the new value the right one.
#define NQ_COMBINE(op, with)             \
    case code(Op::op, Operand::Stack): { \
        const double left = *sp--;       \
        top = with(left, top);           \
        break;                           \
    }                                    \
        NQ_VALUES(op, [&](double v) { top = with(top, v); })
    for (const Step& s : steps_) {
        switch (s.code) {
            NQ_VALUES(Push, [&](double v) {
                *++sp = top;
                top = v;
            })
            case code(Op::Push, Operand::Call): {
                // The constructor emits this step only for nodes that are neither leaves nor its
                // own arithmetic, which leaves function calls, so the cast holds. The call is
                // worked out before top is pushed, and a failure ends the run.
                auto v = static_cast<const NQFunctionExpression*>(s.call)->evaluateCall(
                    substitutions, evaluator, error);
                if (!v) return std::nullopt;
                *++sp = top;
                top = v->doubleValue();
                break;
            }
                NQ_COMBINE(Add, add)
                NQ_COMBINE(Subtract, subtract)
                NQ_COMBINE(Multiply, multiply)
                NQ_COMBINE(Divide, divide)
                NQ_COMBINE(Other, s.outer)
        }
    }
#undef NQ_COMBINE
#undef NQ_VALUES
#undef NQ_PAIR
#undef NQ_LEAF
    // One value is left, since each operation replaced two by one. It is a double even when the
    // operands were integers or decimals.
    return NQNumber::real(top);
}

const NQEvaluationProgram& NQFunctionExpression::program() const {
    // Acquire pairs with the release in the exchange below, so a thread that sees the pointer also
    // sees the finished program. It is not replaced afterwards, and the reference stays valid as
    // long as the node.
    const NQEvaluationProgram* p = program_.load(std::memory_order_acquire);
    if (p) return *p;
    auto* made = new NQEvaluationProgram(*this);
    // When the exchange fails it loads the winner's pointer into p, which is what the last line
    // returns.
    if (program_.compare_exchange_strong(p, made, std::memory_order_acq_rel)) return *made;
    delete made;  // another thread was first
    return *p;
}

std::optional<NQNumber> NQFunctionExpression::evaluateWithSubstitutions(
    const NQSubstitutions* substitutions, NQMathEvaluator* evaluator, NQErrorPtr* error) const {
    // Three ways, cheapest first: the value fixed at construction, the flattened program for
    // two-operand arithmetic, and the evaluator for other calls.
    if (hasFixedValue_) return fixedValue_;
    if (arithmetic_) {
        DepthGuard guard;
        if (guard.tooDeep()) {
            setTooDeep(error);
            return std::nullopt;
        }
        return program().run(substitutions,
                             evaluator ? evaluator : NQMathEvaluator::sharedMathEvaluator(), error);
    }
    return evaluateCall(substitutions,
                        evaluator ? evaluator : NQMathEvaluator::sharedMathEvaluator(), error);
}

std::optional<NQNumber> NQFunctionExpression::evaluateCall(const NQSubstitutions* substitutions,
                                                           NQMathEvaluator* ev,
                                                           NQErrorPtr* error) const {
    // Calls nested in arguments come back through here, so each level is counted and a deep tree
    // ends in an error before it exhausts the machine stack.
    DepthGuard guard;
    if (guard.tooDeep()) {
        setTooDeep(error);
        return std::nullopt;
    }
    // The keypad's sums and products: straight to the arithmetic.
    const NQFunctionContainer* container = ev->containerForIdentifier(identifier_);
    // The number of arguments is tested as well, since the shortcut reads exactly two operands. A
    // call with another count goes to the evaluator below.
    if (container && container->binaryArithmetic() && arguments_.size() == 2) {
        double operands[2];
        for (int i = 0; i < 2; ++i) {
            const NQExpression& a = *arguments_[static_cast<std::size_t>(i)];
            if (a.hasFixedValue_) {
                operands[i] = a.fixedValue_.doubleValue();
                continue;
            }
            // Nested calls recurse directly without building a program of their own. The left
            // operand goes first, and the first failure ends the call with its error kept.
            std::optional<NQNumber> v =
                a.isCall_ ? static_cast<const NQFunctionExpression&>(a).evaluateCall(substitutions,
                                                                                     ev, error)
                          : a.evaluateWithSubstitutions(substitutions, ev, error);
            if (!v) return std::nullopt;
            operands[i] = v->doubleValue();
        }
        return NQNumber::real(container->binaryArithmetic()(operands[0], operands[1]));
    }
    // The evaluator receives the argument nodes rather than their values, together with the
    // substitutions needed to work them out.
    return ev->evaluateCall(*this, identifier_, arguments_, substitutions, error);
}

NQExpressionPtr NQFunctionExpression::simplifiedExpressionWithEvaluator(NQMathEvaluator* evaluator,
                                                                        NQErrorPtr* error) const {
    // Works from the leaves up: 2*3+$x becomes 6+$x, because the product has only numbers below it
    // while the sum keeps a variable.
    NQExpressionList simplified;
    simplified.reserve(arguments_.size());
    bool allNumbers = true;
    for (const auto& a : arguments_) {
        NQExpressionPtr s = a->simplifiedExpressionWithEvaluator(evaluator, error);
        // An argument that cannot be simplified ends the whole simplification.
        if (!s) return nullptr;
        if (s->expressionType() != NQExpressionType::Number) allNumbers = false;
        simplified.push_back(std::move(s));
    }
    NQExpressionPtr call = functionExpressionWithFunction(function_, std::move(simplified), error);
    if (allNumbers && call) {
        // The call on its worked-out arguments: a deep tree is worked out once, not once more
        // for each level.
        NQMathEvaluator* ev = evaluator ? evaluator : NQMathEvaluator::sharedMathEvaluator();
        // No substitutions are needed, as the arguments are plain numbers by now. If the
        // evaluation fails, the error is set and the call on the simplified arguments is returned.
        if (std::optional<NQNumber> n = ev->evaluateFunctionExpression(*call, nullptr, error))
            return numberExpressionWithNumber(*n);
    }
    return call;
}

// ------------------------------------------------------------------ on a text

std::optional<NQNumber> numberByEvaluatingString(std::string_view text,
                                                 const NQSubstitutions* substitutions,
                                                 NQErrorPtr* error) {
    NQExpressionPtr e = NQExpression::expressionFromString(text, error);
    if (!e) return std::nullopt;
    // A null evaluator means the shared one.
    return e->evaluateWithSubstitutions(substitutions, nullptr, error);
}

std::optional<NQNumber> numberByEvaluatingString(std::string_view text,
                                                 const NQSubstitutions* substitutions) {
    // The error stays in this call, so the caller learns only that there is no result.
    NQErrorPtr error;
    return numberByEvaluatingString(text, substitutions, &error);
}

std::optional<NQNumber> numberByEvaluatingString(std::string_view text) {
    return numberByEvaluatingString(text, nullptr);
}

}  // namespace mathexpr
