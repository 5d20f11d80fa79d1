/*
 * Runs a parse from tokens to expression and decides which way chains of equal operators group.
 * Each parser takes a copy of the process-wide associativities when it is made, and its own
 * setters change that copy alone. While a parse resolves its terms, they ask the parser for the
 * associativity of an operator's function; functions it keeps no copy for are answered from the
 * operator table at that moment.
 */
#include "mathexpr/NQParser.h"

#include "mathexpr/NQParserTerm.h"

namespace mathexpr {

namespace {

// The first entry speaks for all texts of a function, which holds as long as changes go through
// setDefaultOf. An unknown function counts as left associative.
NQAssociativity defaultOf(std::string_view function) {
    const auto& infos = NQOperatorInfo::infosForOperatorFunction(function);
    return infos.empty() ? NQAssociativity::Left : infos.front()->defaultAssociativity();
}

void setDefaultOf(std::string_view function, NQAssociativity a) {
    for (const NQOperatorInfo* info : NQOperatorInfo::infosForOperatorFunction(function))
        info->setDefaultAssociativity(a);
}

}  // namespace

// Later changes to the process-wide defaults do not reach these copies. For addition and
// multiplication one value covers the pair, read from 'add' and 'multiply'.
NQParser::NQParser(NQMathStringTokenizerPtr tokenizer)
    : tokenizer_(std::move(tokenizer)),
      bitwiseOr_(defaultBitwiseOrAssociativity()),
      bitwiseXor_(defaultBitwiseXorAssociativity()),
      bitwiseAnd_(defaultBitwiseAndAssociativity()),
      leftShift_(defaultBitwiseLeftShiftAssociativity()),
      rightShift_(defaultBitwiseRightShiftAssociativity()),
      addition_(defaultAdditionAssociativity()),
      multiplication_(defaultMultiplicationAssociativity()),
      mod_(defaultModAssociativity()),
      power_(defaultPowerAssociativity()) {}

NQParserPtr NQParser::parserWithTokenizer(NQMathStringTokenizerPtr tokenizer, NQErrorPtr*) {
    if (!tokenizer) return nullptr;
    return std::make_shared<NQParser>(std::move(tokenizer));
}

NQParserPtr NQParser::parserWithString(std::string_view text, NQErrorPtr* error) {
    // When the text cannot be tokenized, the missing tokenizer makes this return nothing, with the
    // error the tokenizer set.
    return parserWithTokenizer(NQMathStringTokenizer::tokenizerWithString(text, error), error);
}

NQExpressionPtr NQParser::parsedExpressionWithError(NQErrorPtr* error) {
    tokenizer_->reset();
    // The terms are built anew for each call, so an associativity changed between two calls takes
    // effect. Resolving has to come before conversion, which accepts a group only once it is
    // folded to a single term.
    NQParserTermPtr root = NQParserTerm::rootTermWithTokenizer(*tokenizer_, error);
    if (!root) return nullptr;
    if (!root->resolveWithParser(*this, error)) return nullptr;
    return root->expressionWithError(error);
}

NQAssociativity NQParser::associativityForOperator(std::string_view f) const {
    if (f == "or") return bitwiseOr_;
    if (f == "xor") return bitwiseXor_;
    if (f == "and") return bitwiseAnd_;
    if (f == "lshift") return leftShift_;
    if (f == "rshift") return rightShift_;
    if (f == "add" || f == "subtract") return addition_;
    if (f == "multiply" || f == "divide") return multiplication_;
    if (f == "modulo") return mod_;
    if (f == "pow") return power_;
    // Comparisons, logic and unary operators end up here. For a unary operator the answer also
    // tells the side its operand is on: left means before it, as in '3!'.
    return defaultOf(f);
}

NQAssociativity NQParser::defaultBitwiseOrAssociativity() { return defaultOf("or"); }
void NQParser::setDefaultBitwiseOrAssociativity(NQAssociativity a) { setDefaultOf("or", a); }
NQAssociativity NQParser::defaultBitwiseXorAssociativity() { return defaultOf("xor"); }
void NQParser::setDefaultBitwiseXorAssociativity(NQAssociativity a) { setDefaultOf("xor", a); }
NQAssociativity NQParser::defaultBitwiseAndAssociativity() { return defaultOf("and"); }
void NQParser::setDefaultBitwiseAndAssociativity(NQAssociativity a) { setDefaultOf("and", a); }
NQAssociativity NQParser::defaultBitwiseLeftShiftAssociativity() { return defaultOf("lshift"); }
void NQParser::setDefaultBitwiseLeftShiftAssociativity(NQAssociativity a) {
    setDefaultOf("lshift", a);
}
NQAssociativity NQParser::defaultBitwiseRightShiftAssociativity() { return defaultOf("rshift"); }
void NQParser::setDefaultBitwiseRightShiftAssociativity(NQAssociativity a) {
    setDefaultOf("rshift", a);
}
NQAssociativity NQParser::defaultAdditionAssociativity() { return defaultOf("add"); }
void NQParser::setDefaultAdditionAssociativity(NQAssociativity a) {
    // Both have to change together, because the getter reads 'add' alone.
    setDefaultOf("add", a);
    setDefaultOf("subtract", a);
}
NQAssociativity NQParser::defaultMultiplicationAssociativity() { return defaultOf("multiply"); }
void NQParser::setDefaultMultiplicationAssociativity(NQAssociativity a) {
    setDefaultOf("multiply", a);
    setDefaultOf("divide", a);
}
NQAssociativity NQParser::defaultModAssociativity() { return defaultOf("modulo"); }
void NQParser::setDefaultModAssociativity(NQAssociativity a) { setDefaultOf("modulo", a); }
NQAssociativity NQParser::defaultPowerAssociativity() { return defaultOf("pow"); }
void NQParser::setDefaultPowerAssociativity(NQAssociativity a) { setDefaultOf("pow", a); }

}  // namespace mathexpr
