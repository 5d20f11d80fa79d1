/*
 * Implements pattern rules over expression trees: a template tree is matched against a node, and
 * the subtrees captured by its placeholders are put into a replacement tree. Matching fills a list
 * of name and subtree pairs, which the optional condition and then the replacement both read. The
 * test covers just the node passed in, not its descendants, so a caller wanting a whole tree
 * simplified has to visit the nodes itself.
 */
#include "mathexpr/NQRewriteRule.h"

#include <cstdio>

#include "mathexpr/NQMathEvaluator.h"

namespace mathexpr {

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

const NQExpressionPtr* bound(const NQRewriteRule::Bindings& b, const std::string& name) {
    for (const auto& [k, v] : b)
        if (k == name) return &v;
    return nullptr;
}

// Walks template and candidate in step, adding to b as it goes. A failure leaves earlier bindings
// in b, so its content means something only after true. Arguments are compared in order: "__exp1 *
// 1" accepts x * 1 with __exp1 bound to x, but for 1 * x it binds __exp1 to 1 and then fails
// comparing 1 with x.
bool matches(const NQExpression& t, const NQExpressionPtr& e, NQRewriteRule::Bindings& b) {
    if (t.expressionType() != NQExpressionType::Function) return t.isEqual(*e);
    const std::string& name = t.function();
    NQExpressionType kind = e->expressionType();
    bool placeholder = startsWith(name, "__exp") ||
                       (startsWith(name, "__num") && kind == NQExpressionType::Number) ||
                       (startsWith(name, "__var") && kind == NQExpressionType::Variable) ||
                       (startsWith(name, "__func") && kind == NQExpressionType::Function);
    if (placeholder) {
        // A repeated placeholder adds no second binding, so names in b stay unique. "__exp1 +
        // __exp1" thus accepts x + x and rejects x + y.
        if (const NQExpressionPtr* already = bound(b, name)) return (*already)->isEqual(*e);
        b.emplace_back(name, e);
        return true;
    }
    if (kind != NQExpressionType::Function || e->function() != name) return false;
    const NQExpressionList& ta = t.arguments();
    const NQExpressionList& ea = e->arguments();
    if (ta.size() != ea.size()) return false;
    for (std::size_t i = 0; i < ta.size(); ++i)
        if (!matches(*ta[i], ea[i], b)) return false;
    return true;
}

// Builds new call nodes down to the placeholders and shares the bound subtrees. A replacement is
// returned without being walked again, so names inside it are not expanded. A call name without a
// binding stays as a call.
NQExpressionPtr applyBindings(const NQRewriteRule::Bindings& b, const NQExpressionPtr& r) {
    if (r->expressionType() != NQExpressionType::Function) return r;
    if (const NQExpressionPtr* replacement = bound(b, r->function())) return *replacement;
    NQExpressionList args;
    args.reserve(r->arguments().size());
    for (const auto& a : r->arguments()) args.push_back(applyBindings(b, a));
    return NQExpression::functionExpressionWithFunction(r->function(), std::move(args), nullptr);
}

}  // namespace

NQRewriteRule::NQRewriteRule(NQExpressionPtr predicate, NQExpressionPtr pattern,
                             NQExpressionPtr condition)
    : predicate_(std::move(predicate)),
      pattern_(std::move(pattern)),
      condition_(std::move(condition)) {}

NQRewriteRulePtr NQRewriteRule::rewriteRuleWithTemplate(std::string_view templateText,
                                                        std::string_view replacementPattern,
                                                        std::optional<std::string_view> condition) {
    NQErrorPtr error;
    NQExpressionPtr predicate = NQExpression::expressionFromString(templateText, &error);
    NQExpressionPtr pattern = NQExpression::expressionFromString(replacementPattern, &error);
    // Variables and numbers are refused as templates, while a bare placeholder passes because it
    // parses as a call.
    if (!predicate || !pattern || predicate->expressionType() != NQExpressionType::Function)
        return nullptr;
    NQExpressionPtr conditionTree;
    if (condition) {
        // A condition that does not parse would make the rule apply unconditionally: refuse it.
        conditionTree = NQExpression::expressionFromString(*condition, &error);
        if (!conditionTree) return nullptr;
    }
    return std::make_shared<NQRewriteRule>(std::move(predicate), std::move(pattern),
                                           std::move(conditionTree));
}

bool NQRewriteRule::matchExpression(const NQExpressionPtr& expression, Bindings& replacements,
                                    NQMathEvaluator* evaluator) const {
    if (!expression) return false;
    // Bindings left from an earlier attempt would count as already bound names and constrain this
    // match.
    replacements.clear();
    if (!matches(*predicate_, expression, replacements)) return false;
    if (!condition_) return true;
    NQExpressionPtr condition = applyBindings(replacements, condition_);
    NQSubstitutions substitutions;
    for (const auto& [k, v] : replacements) substitutions.emplace(k, NQObject(v));
    NQErrorPtr ignored;
    std::optional<NQNumber> result =
        condition->evaluateWithSubstitutions(&substitutions, evaluator, &ignored);
    // A condition that cannot be evaluated counts as not met, so the rule leaves the node alone.
    return result && result->boolValue();
}

bool NQRewriteRule::ruleMatchesExpression(const NQExpressionPtr& expression,
                                          NQMathEvaluator* evaluator) const {
    Bindings b;
    return matchExpression(expression, b, evaluator);
}

NQExpressionPtr NQRewriteRule::expressionByRewritingExpression(const NQExpressionPtr& expression,
                                                               NQMathEvaluator* evaluator) const {
    Bindings b;
    if (!matchExpression(expression, b, evaluator)) return expression;
    return applyBindings(b, pattern_);
}

std::string NQRewriteRule::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<NQRewriteRule: " + std::string(address) + "> (" + predicate_->description() + " => " +
           pattern_->description() + ")";
}

}  // namespace mathexpr
