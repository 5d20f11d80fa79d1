#include "mathexpr/NQParserTerm.h"

#include <algorithm>
#include <stdexcept>

#include "mathexpr/NQParser.h"

namespace {

bool isOpenParen(const NQMathStringToken& t) {
    return t.isOperator() && t.operatorType() == "open_paren";
}
bool isCloseParen(const NQMathStringToken& t) {
    return t.isOperator() && t.operatorType() == "close_paren";
}
bool isComma(const NQParserTerm& t) {
    return t.type() == NQParserTermType::Operator && t.token()->operatorType() == "comma";
}
bool isUnaryOperator(const NQParserTerm& t) {
    return t.type() == NQParserTermType::Operator && t.token()->operatorArity() == 1;
}

bool tooDeep(int depth, NQErrorPtr* error) {
    if (depth <= NQMaximumNestingDepth) return false;
    NQSetError(error, NQMathParserErrorCodeNestingTooDeep,
               "expression is nested too deeply (more than " +
                   std::to_string(NQMaximumNestingDepth) + " levels)");
    return true;
}

int maxDepth(const std::vector<NQParserTermPtr>& terms) {
    int d = 0;
    for (const auto& t : terms) d = std::max(d, t->depth());
    return d;
}

}  // namespace

// ------------------------------------------------------------------ building

NQParserTermPtr NQParserTerm::termWithTokenizer(NQMathStringTokenizer& tokenizer, int nesting,
                                                NQErrorPtr* error) {
    NQMathStringTokenPtr token = tokenizer.peekNextToken();
    if (!token) {
        NQSetError(error, NQMathParserErrorCodeInvalidFormat, "can't create a term with a nil token");
        return nullptr;
    }
    switch (token->tokenType()) {
        case NQTokenType::Number:
            tokenizer.nextToken();
            return std::make_shared<NQNumberTerm>(std::move(token));
        case NQTokenType::Variable:
            tokenizer.nextToken();
            return std::make_shared<NQVariableTerm>(std::move(token));
        case NQTokenType::Function: {
            if (tooDeep(nesting + 1, error)) return nullptr;
            auto term = std::make_shared<NQFunctionTerm>(token);
            tokenizer.nextToken();
            if (!term->readArguments(tokenizer, nesting + 1, error)) return nullptr;
            return term;
        }
        case NQTokenType::Operator:
            if (isOpenParen(*token)) {
                if (tooDeep(nesting + 1, error)) return nullptr;
                auto group = std::make_shared<NQGroupTerm>();
                if (!group->readGroup(tokenizer, nesting + 1, error)) return nullptr;
                return group;
            }
            tokenizer.nextToken();
            return std::make_shared<NQOperatorTerm>(std::move(token));
    }
    return nullptr;
}

NQParserTermPtr NQParserTerm::rootTermWithTokenizer(NQMathStringTokenizer& tokenizer,
                                                    NQErrorPtr* error) {
    auto root = std::make_shared<NQGroupTerm>();
    while (tokenizer.peekNextToken()) {
        NQParserTermPtr t = termWithTokenizer(tokenizer, 0, error);
        if (!t) return nullptr;
        root->subterms_.push_back(std::move(t));
    }
    root->updateDepth();
    return root;
}

bool NQGroupTerm::readGroup(NQMathStringTokenizer& tokenizer, int nesting, NQErrorPtr* error) {
    tokenizer.nextToken();  // "("
    for (;;) {
        NQMathStringTokenPtr next = tokenizer.peekNextToken();
        if (!next || isCloseParen(*next)) break;
        NQParserTermPtr t = termWithTokenizer(tokenizer, nesting, error);
        if (!t) return false;
        subterms_.push_back(std::move(t));
    }
    if (!tokenizer.nextToken()) {
        NQSetError(error, NQMathParserErrorCodeImbalancedParentheses, "imbalanced parentheses");
        return false;
    }
    updateDepth();
    return !tooDeep(depth_, error);
}

bool NQFunctionTerm::readArguments(NQMathStringTokenizer& tokenizer, int nesting,
                                   NQErrorPtr* error) {
    NQMathStringTokenPtr next = tokenizer.peekNextToken();
    NQGroupTerm group;
    bool ok = next && isOpenParen(*next) && group.readGroup(tokenizer, nesting, error);
    if (!ok) {
        if (!(error && *error && (*error)->code() == NQMathParserErrorCodeNestingTooDeep))
            NQSetError(error, NQMathParserErrorCodeImbalancedParentheses,
                       "missing parentheses after function \"" + token_->token() + "\"");
        return false;
    }
    // Split at the commas: one term is the argument itself, none or several make a group.
    // After the last comma an empty run is no argument ('f(1,)' and 'f()').
    std::vector<NQParserTermPtr> run;
    auto flush = [&](bool last) {
        if (run.size() == 1) {
            subterms_.push_back(std::move(run.front()));
        } else if (!(last && run.empty())) {
            subterms_.push_back(std::make_shared<NQGroupTerm>(std::move(run)));
        }
        run.clear();
    };
    for (auto& t : group.subterms_) {
        if (isComma(*t))
            flush(false);
        else
            run.push_back(std::move(t));
    }
    flush(true);
    depth_ = 1 + maxDepth(subterms_);
    return !tooDeep(depth_, error);
}

// ------------------------------------------------------------------ resolving

bool NQParserTerm::resolveWithParser(const NQParser&, NQErrorPtr*) { return false; }

NQExpressionPtr NQParserTerm::expressionWithError(NQErrorPtr*) const {
    throw std::invalid_argument("Subclasses must override the -expressionWithError: method");
}

bool NQNumberTerm::resolveWithParser(const NQParser&, NQErrorPtr*) {
    resolved_ = true;
    return true;
}

bool NQVariableTerm::resolveWithParser(const NQParser&, NQErrorPtr*) {
    resolved_ = true;
    return true;
}

NQGroupTerm::NQGroupTerm(std::vector<NQParserTermPtr> subterms)
    : NQParserTerm(NQParserTermType::Group, nullptr) {
    subterms_ = std::move(subterms);
    updateDepth();
}

void NQGroupTerm::updateDepth() { depth_ = 1 + maxDepth(subterms_); }

bool NQGroupTerm::resolveWithParser(const NQParser& parser, NQErrorPtr* error) {
    if (resolved_) return true;
    while (subterms_.size() >= 2) {
        // Operators of the highest precedence, in order.
        int highest = -2;
        std::size_t first = 0, last = 0, count = 0;
        for (std::size_t i = 0; i < subterms_.size(); ++i) {
            const NQParserTerm& t = *subterms_[i];
            if (t.type() != NQParserTermType::Operator) continue;
            int p = t.token()->operatorPrecedence();
            if (p > highest) {
                highest = p;
                first = last = i;
                count = 1;
            } else if (p == highest) {
                last = i;
                ++count;
            }
        }
        if (count == 0) {
            NQSetError(error, NQMathParserErrorCodeInvalidFormat, "invalid format: " + description());
            return false;
        }
        std::size_t at = first;
        if (count >= 2 &&
            parser.associativityForOperator(subterms_[first]->token()->operatorFunction()) ==
                NQAssociativity::Right)
            at = last;
        if (!foldOperatorAt(at, parser, error)) return false;
    }
    if (subterms_.size() == 1 && !subterms_.front()->resolveWithParser(parser, error)) return false;
    resolved_ = true;
    return true;
}

bool NQGroupTerm::foldOperatorAt(std::size_t i, const NQParser& parser, NQErrorPtr* error) {
    auto& op = static_cast<const NQOperatorTerm&>(*subterms_[i]);
    const std::string text = op.description();
    const std::string function(op.operatorFunction());
    const std::size_t n = subterms_.size();
    NQParserTermPtr folded;
    std::size_t from = 0, to = 0;  // the replaced range [from, to]
    if (op.operatorArity() == 2) {
        if (i == 0) {
            NQSetError(error, NQMathParserErrorCodeMissingLeftOperandBinary,
                       "no left operand to binary " + text);
            return false;
        }
        if (i == n - 1) {
            NQSetError(error, NQMathParserErrorCodeMissingRightOperandBinary,
                       "no right operand to binary " + text);
            return false;
        }
        if (isUnaryOperator(*subterms_[i + 1])) {
            // '2**-3': the unary operators and their operand become the right operand.
            std::size_t j = i + 1;
            while (j < n && isUnaryOperator(*subterms_[j])) ++j;
            if (j == n) {
                NQSetError(error, NQMathParserErrorCodeMissingRightOperandUnary,
                           "no right operand to unary " + subterms_[n - 1]->description());
                return false;
            }
            if (j > i + 1) {
                std::vector<NQParserTermPtr> run(subterms_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                 subterms_.begin() + static_cast<std::ptrdiff_t>(j + 1));
                auto group = std::make_shared<NQGroupTerm>(std::move(run));
                subterms_.erase(subterms_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                subterms_.begin() + static_cast<std::ptrdiff_t>(j + 1));
                subterms_.insert(subterms_.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(group));
            }
        }
        folded = std::make_shared<NQFunctionTerm>(
            function, std::vector<NQParserTermPtr>{subterms_[i - 1], subterms_[i + 1]});
        from = i - 1;
        to = i + 1;
    } else if (op.operatorArity() == 1) {
        if (parser.associativityForOperator(function) == NQAssociativity::Left) {
            if (i == 0) {
                NQSetError(error, NQMathParserErrorCodeMissingLeftOperandUnary,
                           "no left operand to unary " + text);
                return false;
            }
            folded = std::make_shared<NQFunctionTerm>(function,
                                                      std::vector<NQParserTermPtr>{subterms_[i - 1]});
            from = i - 1;
            to = i;
        } else {
            if (i == n - 1) {
                NQSetError(error, NQMathParserErrorCodeMissingRightOperandUnary,
                           "no right operand to unary " + text);
                return false;
            }
            folded = std::make_shared<NQFunctionTerm>(function,
                                                      std::vector<NQParserTermPtr>{subterms_[i + 1]});
            from = i;
            to = i + 1;
        }
    } else {
        NQSetError(error, NQMathParserErrorCodeUnknownArity, "unknown arity for operator: " + text);
        return false;
    }
    if (tooDeep(folded->depth(), error)) return false;
    subterms_.erase(subterms_.begin() + static_cast<std::ptrdiff_t>(from + 1),
                    subterms_.begin() + static_cast<std::ptrdiff_t>(to + 1));
    subterms_[from] = std::move(folded);
    return true;
}

NQFunctionTerm::NQFunctionTerm(std::string functionName, std::vector<NQParserTermPtr> arguments)
    : NQGroupTerm(NQParserTermType::Function, nullptr), functionName_(std::move(functionName)) {
    subterms_ = std::move(arguments);
    depth_ = 1 + maxDepth(subterms_);
}

bool NQFunctionTerm::resolveWithParser(const NQParser& parser, NQErrorPtr* error) {
    if (resolved_) return true;
    for (auto& a : subterms_)
        if (!a->resolveWithParser(parser, error)) return false;
    resolved_ = true;
    return true;
}

// ------------------------------------------------------------------ expressions

NQExpressionPtr NQNumberTerm::expressionWithError(NQErrorPtr*) const {
    return NQExpression::numberExpressionWithNumber(*token_->numberValue());
}

NQExpressionPtr NQVariableTerm::expressionWithError(NQErrorPtr*) const {
    return NQExpression::variableExpressionWithVariable(token_->token());
}

NQExpressionPtr NQGroupTerm::expressionWithError(NQErrorPtr* error) const {
    if (subterms_.size() != 1) {
        NQSetError(error, NQMathParserErrorCodeInvalidFormat,
                   "Unable to create expression from term: " + description());
        return nullptr;
    }
    return subterms_.front()->expressionWithError(error);
}

NQExpressionPtr NQFunctionTerm::expressionWithError(NQErrorPtr* error) const {
    NQExpressionList args;
    args.reserve(subterms_.size());
    for (const auto& a : subterms_) {
        NQExpressionPtr e = a->expressionWithError(error);
        if (!e) return nullptr;
        args.push_back(std::move(e));
    }
    return NQExpression::functionExpressionWithFunction(functionName_, std::move(args), error);
}

std::string NQGroupTerm::description() const {
    std::string s = "(";
    for (const auto& t : subterms_) s += t->description();
    return s + ")";
}

std::string NQFunctionTerm::description() const {
    std::string s = functionName_ + "(";
    for (std::size_t i = 0; i < subterms_.size(); ++i) {
        if (i) s += ",";
        s += subterms_[i]->description();
    }
    return s + ")";
}
