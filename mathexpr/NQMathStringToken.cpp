/*
 * Holds one token's text and kind and, for operators, its entry in the operator table. A text with
 * one table entry is resolved at creation; a text with several stays ambiguous until
 * resolveToOperator picks a function, which the tokenizer does from the token before it. Until
 * then the operator queries answer with placeholder values.
 */
#include "mathexpr/NQMathStringToken.h"

namespace mathexpr {

// Makes no table lookup, so an operator token built this way has no info; use
// mathStringTokenWithToken. It is public because std::make_shared has to reach it.
NQMathStringToken::NQMathStringToken(std::string token, NQTokenType type)
    : token_(std::move(token)), type_(type) {}

NQMathStringTokenPtr NQMathStringToken::mathStringTokenWithToken(std::string token,
                                                                 NQTokenType type) {
    auto t = std::make_shared<NQMathStringToken>(std::move(token), type);
    if (type == NQTokenType::Operator) {
        const auto& infos = NQOperatorInfo::infosForOperatorToken(t->token_);
        if (infos.empty()) return nullptr;
        if (infos.size() == 1)
            t->info_ = infos.front();
        else
            t->ambiguous_ = true;
    }
    return t;
}

// Parsed on the first call and cached in a mutable member, so this const method can write.
std::optional<NQNumber> NQMathStringToken::numberValue() const {
    if (type_ != NQTokenType::Number) return std::nullopt;
    if (!number_) number_ = NQNumber::decimalFromString(token_).value_or(NQNumber::integer(0));
    return number_;
}

std::string_view NQMathStringToken::operatorType() const {
    if (type_ != NQTokenType::Operator) return {};
    if (!info_) return "invalid";
    return info_->function();
}

// -1 marks an operator not yet resolved, as opposed to 0 for tokens of other kinds.
int NQMathStringToken::operatorPrecedence() const {
    if (type_ != NQTokenType::Operator) return 0;
    return info_ ? info_->precedence() : -1;
}

int NQMathStringToken::operatorArity() const { return info_ ? info_->arity() : 0; }

NQAssociativity NQMathStringToken::operatorAssociativity() const {
    return info_ ? info_->defaultAssociativity() : NQAssociativity::Left;
}

std::string_view NQMathStringToken::operatorFunction() const {
    return info_ ? std::string_view(info_->function()) : std::string_view();
}

// Arity alone can't tell the side of a one-operand operator; associativity does, right for prefix
// and left for postfix. An unresolved operator is neither.
bool NQMathStringToken::isPrefixOperator() const {
    return info_ && info_->arity() == 1 && info_->defaultAssociativity() == NQAssociativity::Right;
}

bool NQMathStringToken::isPostfixOperator() const {
    return info_ && info_->arity() == 1 && info_->defaultAssociativity() == NQAssociativity::Left;
}

bool NQMathStringToken::resolveToOperator(std::string_view function) {
    // Cleared first, so an unknown function leaves the token without info even if it had some
    // before.
    info_ = nullptr;
    const auto& infos = NQOperatorInfo::infosForOperatorFunction(function);
    if (!infos.empty()) {
        info_ = infos.front();
        ambiguous_ = false;
    }
    return info_ != nullptr;
}

std::string NQMathStringToken::description() const {
    return type_ == NQTokenType::Variable ? "$" + token_ : token_;
}

std::string NQMathStringToken::debugDescription() const {
    std::string s = description();
    if (type_ != NQTokenType::Operator) return s;
    // An unresolved "-" prints as "- (arity:UNK, precedence:-1, associativity:LEFT, function:)".
    int arity = operatorArity();
    s += " (arity:";
    s += arity == 0 ? "UNK" : arity == 1 ? "UN" : "BIN";
    s += ", precedence:" + std::to_string(operatorPrecedence());
    s += ", associativity:";
    s += operatorAssociativity() == NQAssociativity::Left ? "LEFT" : "RIGHT";
    s += ", function:" + std::string(operatorFunction()) + ")";
    return s;
}

}  // namespace mathexpr
