#pragma once
// The intermediate terms of the parser: numbers, variables, bare operators, calls and groups.

#include <memory>
#include <string>
#include <vector>

#include "mathexpr/NQError.h"
#include "mathexpr/NQExpression.h"
#include "mathexpr/NQMathStringTokenizer.h"

namespace mathexpr {

class NQParser;
class NQParserTerm;
using NQParserTermPtr = std::shared_ptr<NQParserTerm>;

enum class NQParserTermType : int {
    Number = 1,
    Variable = 2,
    Operator = 3,
    Function = 4,
    Group = 5
};

class NQParserTerm {
  public:
    virtual ~NQParserTerm() = default;

    // The next term of the tokenizer; nesting counts the open groups around it.
    static NQParserTermPtr termWithTokenizer(NQMathStringTokenizer& tokenizer, int nesting,
                                             NQErrorPtr* error);
    // Every term of the text inside one group.
    static NQParserTermPtr rootTermWithTokenizer(NQMathStringTokenizer& tokenizer,
                                                 NQErrorPtr* error);

    NQParserTermType type() const { return type_; }
    const NQMathStringTokenPtr& token() const { return token_; }
    bool resolved() const { return resolved_; }
    // An upper bound of the depth of the expression this term becomes.
    int depth() const { return depth_; }
    // Its nesting: groups, calls and unary operators count; a binary operator joins its operands
    // side by side, so a flat chain stays at the nesting of its deepest operand.
    int nesting() const { return nesting_; }

    virtual bool resolveWithParser(const NQParser& parser, NQErrorPtr* error);
    virtual NQExpressionPtr expressionWithError(NQErrorPtr* error) const;
    virtual std::string description() const = 0;

  protected:
    NQParserTerm(NQParserTermType type, NQMathStringTokenPtr token)
        : type_(type), token_(std::move(token)) {}
    NQParserTermType type_;
    NQMathStringTokenPtr token_;
    bool resolved_ = false;
    int depth_ = 1;
    int nesting_ = 1;
};

class NQNumberTerm final : public NQParserTerm {
  public:
    explicit NQNumberTerm(NQMathStringTokenPtr t)
        : NQParserTerm(NQParserTermType::Number, std::move(t)) {}
    bool resolveWithParser(const NQParser&, NQErrorPtr*) override;
    NQExpressionPtr expressionWithError(NQErrorPtr* error) const override;
    std::string description() const override { return token_->token(); }
};

class NQVariableTerm final : public NQParserTerm {
  public:
    explicit NQVariableTerm(NQMathStringTokenPtr t)
        : NQParserTerm(NQParserTermType::Variable, std::move(t)) {}
    bool resolveWithParser(const NQParser&, NQErrorPtr*) override;
    NQExpressionPtr expressionWithError(NQErrorPtr* error) const override;
    std::string description() const override { return "$" + token_->token(); }
};

class NQOperatorTerm final : public NQParserTerm {
  public:
    explicit NQOperatorTerm(NQMathStringTokenPtr t)
        : NQParserTerm(NQParserTermType::Operator, std::move(t)) {}
    // An operator left by itself: fails without an error.
    bool resolveWithParser(const NQParser&, NQErrorPtr*) override { return false; }
    std::string description() const override { return token_->token(); }
    std::string_view operatorType() const { return token_->operatorType(); }
    int operatorPrecedence() const { return token_->operatorPrecedence(); }
    int operatorArity() const { return token_->operatorArity(); }
    std::string_view operatorFunction() const { return token_->operatorFunction(); }
};

class NQGroupTerm : public NQParserTerm {
  public:
    NQGroupTerm() : NQParserTerm(NQParserTermType::Group, nullptr) {}
    explicit NQGroupTerm(std::vector<NQParserTermPtr> subterms);
    std::vector<NQParserTermPtr>& subterms() { return subterms_; }
    const std::vector<NQParserTermPtr>& subterms() const { return subterms_; }
    bool resolveWithParser(const NQParser& parser, NQErrorPtr* error) override;
    NQExpressionPtr expressionWithError(NQErrorPtr* error) const override;
    std::string description() const override;
    void updateDepth();

  protected:
    NQGroupTerm(NQParserTermType type, NQMathStringTokenPtr token)
        : NQParserTerm(type, std::move(token)) {}
    friend class NQParserTerm;
    friend class NQFunctionTerm;

    std::vector<NQParserTermPtr> subterms_;

  private:
    class Folding;
};

class NQFunctionTerm final : public NQGroupTerm {
  public:
    explicit NQFunctionTerm(NQMathStringTokenPtr token)
        : NQGroupTerm(NQParserTermType::Function, std::move(token)),
          functionName_(token_->token()) {}
    // binary: an operator folded with its two operands, which nests no deeper than they do.
    NQFunctionTerm(std::string functionName, std::vector<NQParserTermPtr> arguments,
                   bool binary = false);
    const std::string& functionName() const { return functionName_; }
    bool resolveWithParser(const NQParser& parser, NQErrorPtr* error) override;
    NQExpressionPtr expressionWithError(NQErrorPtr* error) const override;
    std::string description() const override;
    // Takes the terms read between its parentheses as its arguments; false when they nest too
    // deeply.
    bool takeArguments(std::vector<NQParserTermPtr>& terms, NQErrorPtr* error);

  private:
    std::string functionName_;
};

}  // namespace mathexpr
