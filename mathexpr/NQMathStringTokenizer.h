#pragma once
// Turns an expression text into tokens in one pass at creation: numbers, function names,
// variables and operators. Settles unary or binary "+", "-" and "!", drops unary plus, completes
// argument-less function names with "()" and inserts the multiplications the text leaves
// implicit ('2(3)', '2pi', '3 4').

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mathexpr/NQError.h"
#include "mathexpr/NQMathStringToken.h"

namespace mathexpr {

class NQMathStringTokenizer;
using NQMathStringTokenizerPtr = std::shared_ptr<NQMathStringTokenizer>;

class NQMathStringTokenizer {
  public:
    // Nothing, with *error set, when a token cannot be read or resolved.
    static NQMathStringTokenizerPtr tokenizerWithString(std::string_view text, NQErrorPtr* error);
    static NQMathStringTokenizerPtr initWithString(std::string_view text, NQErrorPtr* error) {
        return tokenizerWithString(text, error);
    }
    virtual ~NQMathStringTokenizer() = default;

    std::vector<NQMathStringTokenPtr> tokens() const { return tokens_; }
    NQMathStringTokenPtr nextToken();
    NQMathStringTokenPtr peekNextToken() const;
    NQMathStringTokenPtr currentToken() const;
    NQMathStringTokenPtr previousToken() const;
    void reset();
    void appendToken(NQMathStringTokenPtr token);

    // Character classes.
    static bool isOperatorCharacter(char32_t c);
    static bool isFunctionCharacter(char32_t c);
    static bool isSingleCharacterFunctionCharacter(char32_t c);
    static bool isLegalCharacter(char32_t c);

  protected:
    NQMathStringTokenizer() = default;
    // Reads the whole text; false with *error set on failure.
    bool tokenize(std::string_view text, NQErrorPtr* error);
    // Called for every token before it is appended; for specialised tokenizers.
    virtual void didParseToken(const NQMathStringTokenPtr&) {}

  private:
    NQMathStringTokenPtr parseToken(NQErrorPtr* error);
    NQMathStringTokenPtr parseNumber(NQErrorPtr* error);
    NQMathStringTokenPtr parseIdentifier(NQErrorPtr* error);
    NQMathStringTokenPtr parseVariable(NQErrorPtr* error);
    NQMathStringTokenPtr parseOperator(NQErrorPtr* error);
    bool processToken(NQMathStringTokenPtr token, NQErrorPtr* error);
    std::string textOf(std::size_t from, std::size_t to) const;

    std::u32string characters_;
    std::size_t characterIndex_ = 0;
    std::vector<NQMathStringTokenPtr> tokens_;
    std::size_t tokenIndex_ = 0;
};

}  // namespace mathexpr
