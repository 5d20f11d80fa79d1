#pragma once
// The parsed form of an expression: an immutable tree of number, variable and function-call
// nodes. Every operator is a call here ('1+2' is add(1, 2)). Evaluated against an evaluator,
// which supplies the functions, and optional variable substitutions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "mathexpr/NQError.h"
#include "mathexpr/NQNumber.h"
#include "platform/foundation/Value.h"

namespace mathexpr {

class NQExpression;
class NQMathEvaluator;
using NQExpressionPtr = std::shared_ptr<const NQExpression>;
using NQExpressionList = std::vector<NQExpressionPtr>;

// What a function returns and what a substitution holds: nothing, a number, an expression (to be
// evaluated), an expression text (to be evaluated) or some other value (refused).
class NQObject {
  public:
    NQObject() = default;
    NQObject(NQNumber n) : v_(n) {}
    NQObject(NQExpressionPtr e) : v_(std::move(e)) {
        if (!std::get<NQExpressionPtr>(v_)) v_ = std::monostate{};
    }
    NQObject(std::string text) : v_(std::move(text)) {}
    NQObject(const char* text) : v_(std::string(text)) {}
    NQObject(ns::Value other) : v_(std::move(other)) {}

    bool isNothing() const { return std::holds_alternative<std::monostate>(v_); }
    explicit operator bool() const { return !isNothing(); }
    const NQNumber* number() const { return std::get_if<NQNumber>(&v_); }
    const NQExpressionPtr* expression() const { return std::get_if<NQExpressionPtr>(&v_); }
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    const ns::Value* other() const { return std::get_if<ns::Value>(&v_); }

  private:
    std::variant<std::monostate, NQNumber, NQExpressionPtr, std::string, ns::Value> v_;
};

// Each evaluation reads the values afresh: a caller whose inputs change keeps a reference to
// an entry (subs.at("x")) and assigns it before each evaluation.
using NQSubstitutions = std::unordered_map<std::string, NQObject>;

enum class NQExpressionType : int { Number = 0, Function = 1, Variable = 2 };

class NQExpression : public std::enable_shared_from_this<NQExpression> {
  public:
    virtual ~NQExpression() = default;

    // A parser over the text, then its parsed expression; nothing on failure.
    static NQExpressionPtr expressionFromString(std::string_view text, NQErrorPtr* error);
    static NQExpressionPtr numberExpressionWithNumber(NQNumber number);
    // Nothing for an empty name; a leading "$" is dropped.
    static NQExpressionPtr variableExpressionWithVariable(std::string_view name);
    // Sets the new node as the parent of each argument. Error 18 for an absent argument.
    static NQExpressionPtr functionExpressionWithFunction(std::string_view function,
                                                          NQExpressionList arguments,
                                                          NQErrorPtr* error);

    // The call holding this node as an argument, while it lives.
    NQExpressionPtr parentExpression() const { return parent_.lock(); }

    virtual NQExpressionType expressionType() const;
    // Accessors of one kind; on a node of another kind they throw std::invalid_argument.
    virtual const NQNumber& number() const;
    virtual const std::string& function() const;
    virtual const NQExpressionList& arguments() const;
    virtual const std::string& variable() const;
    // The identifier of a call's function name (NQFunctionContainer::identifierForNormalizedName).
    virtual std::uint32_t functionIdentifier() const;

    // With no evaluator the shared one is used.
    virtual std::optional<NQNumber> evaluateWithSubstitutions(const NQSubstitutions* substitutions,
                                                              NQMathEvaluator* evaluator,
                                                              NQErrorPtr* error) const;
    virtual NQExpressionPtr simplifiedExpressionWithEvaluator(NQMathEvaluator* evaluator,
                                                              NQErrorPtr* error) const;
    NQExpressionPtr simplifiedExpression() const;

    virtual bool isEqual(const NQExpression& other) const = 0;
    virtual std::string description() const = 0;

    // Keyed archive: "number", "variable", or "function" and "arguments".
    virtual ns::Value archivedValue() const = 0;
    static NQExpressionPtr expressionWithArchivedValue(const ns::Value& archive);

    // What the node evaluates to in every evaluator, when that is known without evaluating: a
    // number node's number, or the standard arithmetic (whose names no evaluator can take
    // over) applied to such values. Nothing otherwise.
    const NQNumber* fixedValue() const { return hasFixedValue_ ? &fixedValue_ : nullptr; }

  protected:
    NQExpression() = default;
    NQNumber fixedValue_;
    bool hasFixedValue_ = false;
    bool isCall_ = false;

  private:
    static NQExpressionPtr restoreArchive(const ns::Value& archive, int nesting, int depth);
    friend class NQFunctionExpression;
    mutable std::weak_ptr<const NQExpression> parent_;
};

bool operator==(const NQExpression& a, const NQExpression& b);

// The whole chain on a text: parse, then evaluate with the shared evaluator.
std::optional<NQNumber> numberByEvaluatingString(std::string_view text,
                                                 const NQSubstitutions* substitutions,
                                                 NQErrorPtr* error);
std::optional<NQNumber> numberByEvaluatingString(std::string_view text,
                                                 const NQSubstitutions* substitutions);
std::optional<NQNumber> numberByEvaluatingString(std::string_view text);

}  // namespace mathexpr
