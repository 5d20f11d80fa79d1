#pragma once
// A pattern rule that rewrites a tree into a simpler equal one: "__exp1 * 1" becomes "__exp1".
// In rule texts a bare name beginning "__exp" (any node), "__num" (a number), "__var" (a
// variable) or "__func" (a call) is a placeholder; a name used twice must match equal trees.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mathexpr/NQExpression.h"

namespace mathexpr {

class NQRewriteRule;
using NQRewriteRulePtr = std::shared_ptr<NQRewriteRule>;

class NQRewriteRule {
  public:
    using Bindings = std::vector<std::pair<std::string, NQExpressionPtr>>;

    // Nothing when a text does not parse or the template is not a call.
    static NQRewriteRulePtr rewriteRuleWithTemplate(std::string_view templateText,
                                                    std::string_view replacementPattern,
                                                    std::optional<std::string_view> condition);

    const NQExpressionPtr& predicate() const { return predicate_; }
    const NQExpressionPtr& pattern() const { return pattern_; }
    const NQExpressionPtr& condition() const { return condition_; }

    bool ruleMatchesExpression(const NQExpressionPtr& expression, NQMathEvaluator* evaluator) const;
    bool matchExpression(const NQExpressionPtr& expression, Bindings& replacements,
                         NQMathEvaluator* evaluator) const;
    // The rewritten node when the rule applies to this node itself, else the same node.
    NQExpressionPtr expressionByRewritingExpression(const NQExpressionPtr& expression,
                                                    NQMathEvaluator* evaluator) const;
    std::string description() const;

    NQRewriteRule(NQExpressionPtr predicate, NQExpressionPtr pattern, NQExpressionPtr condition);

  private:
    NQExpressionPtr predicate_;
    NQExpressionPtr pattern_;
    NQExpressionPtr condition_;
};

}  // namespace mathexpr
