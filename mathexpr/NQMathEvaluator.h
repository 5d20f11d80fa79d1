#pragma once
// Gives meaning to the names of an expression tree: the registry of named functions (every
// operator is a function too), evaluation of a text in one step, and the rewrite rules.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mathexpr/NQFunctionContainer.h"
#include "mathexpr/NQMathFunction.h"

namespace mathexpr {

class NQRewriteRule;

class NQMathEvaluator {
  public:
    // With every standard function and alias registered.
    NQMathEvaluator();
    ~NQMathEvaluator();
    NQMathEvaluator(const NQMathEvaluator&) = delete;
    NQMathEvaluator& operator=(const NQMathEvaluator&) = delete;

    static NQMathEvaluator* sharedMathEvaluator();

    // False for a standard name or a name already in use.
    bool registerFunction(NQMathFunction function, std::string_view name);
    // Nothing happens for a standard name.
    void unregisterFunctionWithName(std::string_view name);
    NQFunctionContainer* functionContainerWithName(std::string_view name) const;
    const NQMathFunction* functionWithName(std::string_view name) const;
    std::vector<std::string> registeredFunctions() const;
    bool addAlias(std::string_view alias, std::string_view functionName);
    // Removes the whole function the alias names, with all its names.
    void removeAlias(std::string_view alias);

    // Always false; sets error 15 naming the call's function.
    bool functionExpressionFailedToResolve(const NQExpression& expression, NQErrorPtr* error);

    std::optional<NQNumber> evaluateString(std::string_view text,
                                           const NQSubstitutions* substitutions, NQErrorPtr* error);
    std::optional<NQNumber> evaluateString(std::string_view text,
                                           const NQSubstitutions* substitutions);

    // Calls the function of a call node and reads its result as a number.
    std::optional<NQNumber> evaluateFunctionExpression(const NQExpression& call,
                                                       const NQSubstitutions* substitutions,
                                                       NQErrorPtr* error) {
        return evaluateCall(call, call.functionIdentifier(), call.arguments(), substitutions,
                            error);
    }
    // The function registered under a name identifier, when the identifier reaches it.
    NQFunctionContainer* containerForIdentifier(std::uint32_t identifier) const {
        return identifier < byIdentifier_.size() ? byIdentifier_[identifier] : nullptr;
    }
    std::optional<NQNumber> evaluateCall(const NQExpression& call, std::uint32_t identifier,
                                         const NQExpressionList& arguments,
                                         const NQSubstitutions* substitutions, NQErrorPtr* error);

    // Rewrite rules. The standard rules come first; a rule that cannot be made is not added.
    void addRewriteRule(std::string_view replacement, std::string_view templateText,
                        std::optional<std::string_view> condition);
    NQExpressionPtr expressionByRewritingExpression(NQExpressionPtr expression);
    const std::vector<std::shared_ptr<NQRewriteRule>>& rewriteRules();

    // The standard names: library functions, the fixed aliases and modulo.
    static bool isStandardName(std::string_view normalizedName);

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    void registerStandardFunctions();
    // Maps (or, with no container, unmaps) a normalized name.
    void mapName(const std::string& normalized, NQFunctionContainer* container);
    void ensureRewriteRules();
    NQExpressionPtr rewriteExpression(const NQExpressionPtr& expression, const NQRewriteRule& rule);

    std::vector<std::unique_ptr<NQFunctionContainer>> functions_;
    std::unordered_map<std::string, NQFunctionContainer*, NameHash, std::equal_to<>> functionMap_;
    // The same map by name identifier.
    std::vector<NQFunctionContainer*> byIdentifier_;
    std::atomic<int> running_{0};
    std::vector<std::unique_ptr<NQFunctionContainer>> retired_;
    std::unique_ptr<std::vector<std::shared_ptr<NQRewriteRule>>> rewriteRules_;
};

}  // namespace mathexpr
