/*
 * Resolves function names to callables, evaluates trees and texts with them, and simplifies trees
 * by rewrite rules. A text is parsed to a tree and evaluated against this evaluator; evaluateCall
 * runs the function of a call node, and when that function answers with an expression or a text,
 * the answer is evaluated in turn. functions_ owns the containers, while functionMap_ and
 * byIdentifier_ hold plain pointers to them, so names are mapped and unmapped through mapName,
 * which keeps both in step. The rewrite rules are built on first use and tried in list order, pass
 * after pass, until the tree settles or a pass limit is reached.
 */
#include "mathexpr/NQMathEvaluator.h"

#include <stdexcept>
#include <unordered_set>

#include "mathexpr/NQFunctionUtilities.h"
#include "mathexpr/NQParser.h"
#include "mathexpr/NQRewriteRule.h"

namespace mathexpr {

namespace {

// The alias must be written here in normalized form, because isStandardName compares normalized
// names with this text as it stands.
struct Alias {
    const char* alias;
    const char* function;
};
// modulo is the function of the "%" operator.
constexpr Alias kStandardAliases[] = {
    {"avg", "average"}, {"mean", "average"},    {"trunc", "floor"},  {"\u03C0", "pi"},
    {"tau_2", "pi"},    {"\u03C4", "tau"},      {"\u03D5", "phi"},   {"vers", "versin"},
    {"ver", "versin"},  {"vercos", "vercosin"}, {"cvs", "coversin"}, {"chord", "crd"},
    {"modulo", "mod"},
};

// Built once, on first use. The set holds views and not copies, so the strings behind
// functionNames() have to live as long as the set does; the aliases are literals and do.
const std::unordered_set<std::string_view>& standardNames() {
    static const std::unordered_set<std::string_view> names = [] {
        std::unordered_set<std::string_view> s;
        for (const std::string& n : NQFunctionUtilities::functionNames()) s.insert(n);
        for (const Alias& a : kStandardAliases) s.insert(a.alias);
        return s;
    }();
    return names;
}

// A null condition makes the rule apply wherever its template matches. A condition guards rewrites
// that hold for some values only: x / x becomes 1 only under x != 0.
struct RuleText {
    const char* templateText;
    const char* replacement;
    const char* condition;
};
// Order matters: within one pass each rule works on the result of the rules before it. 0 + 1 * $x
// becomes 1 * $x by the first rule and $x by a later one in the same pass.
constexpr RuleText kStandardRules[] = {
    {"0+__exp1", "__exp1", nullptr},
    {"__exp1+0", "__exp1", nullptr},
    {"__exp1 + __exp1", "2*__exp1", nullptr},
    {"__exp1 - __exp1", "0", nullptr},
    {"1 * __exp1", "__exp1", nullptr},
    {"__exp1 * 1", "__exp1", nullptr},
    {"__exp1 * __exp1", "pow(__exp1, 2)", nullptr},
    {"multiply(__num1, __var1)", "multiply(__var1, __num1)", nullptr},
    {"0 * __exp1", "0", nullptr},
    {"__exp1 * 0", "0", nullptr},
    {"--__exp1", "__exp1", nullptr},
    {"abs(-__exp1)", "abs(__exp1)", nullptr},
    {"exp(__exp1) * exp(__exp2)", "exp(__exp1 + __exp2)", nullptr},
    {"pow(__exp1, __exp3) * pow(__exp2, __exp3)", "pow(__exp1 * __exp2, __exp3)", nullptr},
    {"pow(__exp1, 0)", "1", nullptr},
    {"pow(__exp1, 1)", "__exp1", nullptr},
    {"sqrt(pow(__exp1, 2))", "abs(__exp1)", nullptr},
    {"dtor(rtod(__exp1))", "__exp1", nullptr},
    {"__exp1 / __exp1", "1", "__exp1 != 0"},
    {"(__exp1 * __exp2) / __exp2", "__exp1", "__exp2 != 0"},
    {"(__exp2 * __exp1) / __exp2", "__exp1", "__exp2 != 0"},
    {"__exp2 / (__exp2 * __exp1)", "1/__exp1", "__exp2 != 0"},
    {"__exp2 / (__exp1 * __exp2)", "1/__exp1", "__exp2 != 0"},
    {"nthroot(pow(__exp1, __exp2), __exp2)", "abs(__exp1)", "__exp2 % 2 == 0"},
    {"nthroot(pow(__exp1, __exp2), __exp2)", "__exp1", "__exp2 % 2 == 1"},
    {"abs(__exp1)", "__exp1", "__exp1 >= 0"},
};

// Rules added by callers can undo each other, and such a tree would never settle. This bounds the
// loop in expressionByRewritingExpression.
constexpr int kMaximumChangingPasses = 256;

NQMathEvaluator* gShared = nullptr;

// Looks at A to Z only; bytes of non-ASCII characters pass, and so does an empty name.
bool isLowerCase(std::string_view s) {
    for (char c : s)
        if (c >= 'A' && c <= 'Z') return false;
    return true;
}

}  // namespace

NQMathEvaluator::NQMathEvaluator() { registerStandardFunctions(); }

// Keeps sharedMathEvaluator from handing out a dangling pointer if the shared instance is ever
// deleted.
NQMathEvaluator::~NQMathEvaluator() {
    if (gShared == this) gShared = nullptr;
}

NQMathEvaluator* NQMathEvaluator::sharedMathEvaluator() {
    // Lives for the whole process.
    static NQMathEvaluator* const shared = gShared = new NQMathEvaluator;
    (void)shared;
    // Returns gShared and not the static: the static's initializer runs once, so after a delete of
    // the shared instance callers get null and no second instance is made.
    return gShared;
}

bool NQMathEvaluator::isStandardName(std::string_view normalizedName) {
    return standardNames().count(normalizedName) > 0;
}

// Functions come before aliases, since addAlias has to find its target already mapped. A library
// name without a function throws out of the constructor, so no evaluator exists with part of the
// library.
void NQMathEvaluator::registerStandardFunctions() {
    for (const std::string& name : NQFunctionUtilities::functionNames()) {
        NQMathFunction f = NQFunctionUtilities::functionNamed(name);
        if (!f) throw std::invalid_argument("error registering function: " + name);
        functions_.push_back(std::make_unique<NQFunctionContainer>(std::move(f), name));
        functions_.back()->setBinaryArithmetic(NQFunctionUtilities::binaryArithmeticNamed(name));
        mapName(name, functions_.back().get());
    }
    for (const Alias& a : kStandardAliases) addAlias(a.alias, a.function);
}

// Updates both indexes of a name together. Changing only one would let a lookup by name and a call
// by identifier reach different functions.
void NQMathEvaluator::mapName(const std::string& normalized, NQFunctionContainer* container) {
    if (container)
        functionMap_[normalized] = container;
    else
        functionMap_.erase(normalized);
    std::uint32_t id = NQFunctionContainer::identifierForNormalizedName(normalized);
    // Such a name is reachable through functionMap_ alone; evaluateCall falls back to the name for
    // calls that carry this value. The test must come before the resize, which would otherwise
    // take the marker for an index.
    if (id == NQFunctionContainer::kNoIdentifier) return;
    // Gaps are filled with null, which reads as "not registered". With 3 slots and id 5 the table
    // grows to 6, and slots 3 and 4 stay null.
    if (id >= byIdentifier_.size()) byIdentifier_.resize(id + 1, nullptr);
    byIdentifier_[id] = container;
}

// The name is normalized first, so spellings that normalize alike collide. An empty function is
// refused too. The container is held by unique_ptr, so its address survives growth of functions_
// and can be kept in the maps.
bool NQMathEvaluator::registerFunction(NQMathFunction function, std::string_view name) {
    std::string normalized = NQFunctionContainer::normalizedAlias(name);
    if (!function || functionMap_.count(normalized) || isStandardName(normalized)) return false;
    functions_.push_back(std::make_unique<NQFunctionContainer>(std::move(function), normalized));
    mapName(normalized, functions_.back().get());
    return true;
}

void NQMathEvaluator::unregisterFunctionWithName(std::string_view name) {
    std::string normalized = NQFunctionContainer::normalizedAlias(name);
    if (isStandardName(normalized)) return;
    NQFunctionContainer* container = functionContainerWithName(normalized);
    if (!container) return;
    // All names must be unmapped before the container goes, or the maps would keep pointers to a
    // destroyed object.
    for (const std::string& alias : container->aliases()) mapName(alias, nullptr);
    for (auto it = functions_.begin(); it != functions_.end(); ++it) {
        if (it->get() == container) {
            // A function may unregister itself while it runs: keep it until the call is over.
            if (running_ > 0) retired_.push_back(std::move(*it));
            // If the container was moved to retired_, this removes just the empty slot; otherwise
            // it destroys the container here.
            functions_.erase(it);
            break;
        }
    }
}

// A name without capitals is taken as already normalized and looked up directly, which spares
// building a string; others are normalized first.
NQFunctionContainer* NQMathEvaluator::functionContainerWithName(std::string_view name) const {
    auto it = isLowerCase(name) ? functionMap_.find(name)
                                : functionMap_.find(NQFunctionContainer::normalizedAlias(name));
    return it == functionMap_.end() ? nullptr : it->second;
}

const NQMathFunction* NQMathEvaluator::functionWithName(std::string_view name) const {
    NQFunctionContainer* c = functionContainerWithName(name);
    return c ? &c->function() : nullptr;
}

// Aliases are listed as names of their own, and the order is that of the hash map, so it is
// unspecified.
std::vector<std::string> NQMathEvaluator::registeredFunctions() const {
    std::vector<std::string> names;
    names.reserve(functionMap_.size());
    for (const auto& [name, container] : functionMap_) names.push_back(name);
    return names;
}

// functionName may itself be an alias; the new name then joins the same container. Fails when the
// alias is taken or the function is unknown.
bool NQMathEvaluator::addAlias(std::string_view alias, std::string_view functionName) {
    std::string normalized = NQFunctionContainer::normalizedAlias(alias);
    if (functionMap_.count(normalized)) return false;
    NQFunctionContainer* container = functionContainerWithName(functionName);
    if (!container) return false;
    // The container must know the alias as well, because unregisterFunctionWithName walks the
    // container's list to unmap names.
    container->addAlias(normalized);
    mapName(normalized, container);
    return true;
}

void NQMathEvaluator::removeAlias(std::string_view alias) {
    if (isStandardName(NQFunctionContainer::normalizedAlias(alias))) return;
    unregisterFunctionWithName(alias);
}

bool NQMathEvaluator::functionExpressionFailedToResolve(const NQExpression& expression,
                                                        NQErrorPtr* error) {
    const std::string& name = expression.function();
    NQSetError(error, NQMathParserErrorCodeUnresolvedFunction,
               "unable to resolve function: " + name,
               ns::Dictionary{{NQMathParserFunctionKey, name}});
    return false;
}

std::optional<NQNumber> NQMathEvaluator::evaluateString(std::string_view text,
                                                        const NQSubstitutions* substitutions,
                                                        NQErrorPtr* error) {
    NQParserPtr parser = NQParser::parserWithString(text, error);
    if (!parser) return std::nullopt;
    NQExpressionPtr e = parser->parsedExpressionWithError(error);
    if (!e) return std::nullopt;
    return e->evaluateWithSubstitutions(substitutions, this, error);
}

std::optional<NQNumber> NQMathEvaluator::evaluateString(std::string_view text,
                                                        const NQSubstitutions* substitutions) {
    NQErrorPtr error;
    return evaluateString(text, substitutions, &error);
}

// An identifier inside the table decides alone, even when its slot is null; only a call without an
// identifier is looked up by name. An identifier beyond the table was never mapped in this
// evaluator and counts as unresolved.
std::optional<NQNumber> NQMathEvaluator::evaluateCall(const NQExpression& call, std::uint32_t id,
                                                      const NQExpressionList& arguments,
                                                      const NQSubstitutions* substitutions,
                                                      NQErrorPtr* error) {
    NQFunctionContainer* container = id < byIdentifier_.size() ? byIdentifier_[id]
                                     : id == NQFunctionContainer::kNoIdentifier
                                         ? functionContainerWithName(call.function())
                                         : nullptr;
    if (!container) {
        functionExpressionFailedToResolve(call, error);
        return std::nullopt;
    }
    // Shortcut for two-operand arithmetic: the operands are reduced to doubles and combined
    // directly, without going through the general function. With any other number of arguments the
    // call takes the normal path below, which leaves the handling of a wrong count to the
    // function.
    if (auto arithmetic = container->binaryArithmetic(); arithmetic && arguments.size() == 2) {
        double operands[2];
        for (int i = 0; i < 2; ++i) {
            if (const NQNumber* n = arguments[i]->fixedValue()) {
                operands[i] = n->doubleValue();
                continue;
            }
            auto v = arguments[i]->evaluateWithSubstitutions(substitutions, this, error);
            if (!v) return std::nullopt;
            operands[i] = v->doubleValue();
        }
        return NQNumber::real(arithmetic(operands[0], operands[1]));
    }
    // While this is above zero, an unregistered container is parked in retired_, so the callable
    // being run here is not destroyed under itself.
    ++running_;
    NQObject result = container->function()(arguments, substitutions, this, error);
    // Only the outermost call may clear. If f runs g and g unregisters f, the count falls from 2
    // to 1 when g returns, and f stays alive until its own return brings it to 0.
    if (--running_ == 0 && !retired_.empty()) retired_.clear();
    // A number ends the evaluation; nothing means failure, with the error left as the function set
    // it. An expression or a text is evaluated with the same substitutions, so variables in it see
    // the caller's values.
    if (const NQNumber* n = result.number()) return *n;
    if (result.isNothing()) return std::nullopt;
    if (const NQExpressionPtr* e = result.expression())
        return (*e)->evaluateWithSubstitutions(substitutions, this, error);
    if (const std::string* text = result.string())
        return evaluateString(*text, substitutions, error);
    NQSetError(error, NQMathParserErrorCodeInvalidReturnType,
               "invalid return type from " + call.function() + " function");
    return std::nullopt;
}

// ------------------------------------------------------------------ rewriting

void NQMathEvaluator::ensureRewriteRules() {
    // A null pointer means "not built yet", which differs from a built but empty list.
    if (rewriteRules_) return;
    rewriteRules_ = std::make_unique<std::vector<std::shared_ptr<NQRewriteRule>>>();
    for (const RuleText& r : kStandardRules) {
        auto condition = r.condition ? std::optional<std::string_view>(r.condition) : std::nullopt;
        if (auto rule =
                NQRewriteRule::rewriteRuleWithTemplate(r.templateText, r.replacement, condition))
            rewriteRules_->push_back(std::move(rule));
    }
}

const std::vector<std::shared_ptr<NQRewriteRule>>& NQMathEvaluator::rewriteRules() {
    ensureRewriteRules();
    return *rewriteRules_;
}

// The replacement comes first here, but the rule factory takes the template first.
void NQMathEvaluator::addRewriteRule(std::string_view replacement, std::string_view templateText,
                                     std::optional<std::string_view> condition) {
    // Builds the standard rules first, so that an added rule is tried after them.
    ensureRewriteRules();
    if (auto rule = NQRewriteRule::rewriteRuleWithTemplate(templateText, replacement, condition))
        rewriteRules_->push_back(std::move(rule));
}

// Applies one rule from the top down. Where it fits a node, the result is returned without a look
// at its arguments; those get their turn in the next pass. The same pointer back means
// "unchanged", and null means failure.
NQExpressionPtr NQMathEvaluator::rewriteExpression(const NQExpressionPtr& expression,
                                                   const NQRewriteRule& rule) {
    NQExpressionPtr rewritten = rule.expressionByRewritingExpression(expression, this);
    if (rewritten != expression) return rewritten;
    if (expression->expressionType() != NQExpressionType::Function) return expression;
    const NQExpressionList& args = expression->arguments();
    NQExpressionList newArgs;
    bool changed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        NQExpressionPtr a = rewriteExpression(args[i], rule);
        if (!a) return nullptr;
        // Copies the list only once an argument differs. For (a, b, c) with only b rewritten, a is
        // copied at i = 1, then the new b and the old c are appended.
        if (a != args[i] && !changed) {
            changed = true;
            newArgs.assign(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (changed) newArgs.push_back(std::move(a));
    }
    if (!changed) return expression;
    return NQExpression::functionExpressionWithFunction(expression->function(), std::move(newArgs),
                                                        nullptr);
}

NQExpressionPtr NQMathEvaluator::expressionByRewritingExpression(NQExpressionPtr expression) {
    ensureRewriteRules();
    if (!expression || rewriteRules_->empty()) return expression;
    int changingPasses = 0;
    for (;;) {
        NQExpressionPtr start = expression;
        bool changed = false;
        for (const auto& rule : *rewriteRules_) {
            NQExpressionPtr next = rewriteExpression(expression, *rule);
            // One failing rule discards the whole pass, and the caller gets the tree as it was
            // when the pass began.
            if (!next) return start;
            if (next != expression) changed = true;
            expression = std::move(next);
        }
        if (!changed) return start;
        // The 256th changing pass is dropped as well: the result is the tree after 255 passes.
        if (++changingPasses >= kMaximumChangingPasses) return start;
    }
}

}  // namespace mathexpr
