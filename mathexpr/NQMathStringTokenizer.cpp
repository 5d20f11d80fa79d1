/*
 * Turns an expression text into the token list the parser reads. tokenize decodes the UTF-8 text
 * to code points, parseToken cuts off one raw token at a time, and processToken settles it by the
 * token before it: it picks unary or binary, drops unary plus, and adds the parentheses and
 * multiplication signs the text leaves out. Reading begins after the whole text has been
 * tokenized, and moves tokenIndex_ over the finished list.
 */
#include "mathexpr/NQMathStringTokenizer.h"

#include "platform/foundation/Strings.h"

namespace mathexpr {

namespace {

// Malformed bytes read as U+FFFD, one for each byte.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // There are never more code points than bytes, so this is enough.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += c;
            ++i;
            continue;
        }
        // The number of continuation bytes, read from the lead byte. A stray continuation byte or
        // an impossible lead gives 0 and is refused below.
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        // Keeps the payload bits of the lead byte. For CF 80, extra is 1 and the mask 0x1F leaves
        // 0x0F; shifted by 6 and joined with 0, that is 0x3C0, the letter π.
        char32_t cp = c & (0x3F >> extra);
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 would decode to 0, below the minimum 0x80), surrogates and
        // values beyond Unicode.
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += U'\uFFFD';
            // Moves on by one byte only, so a valid character after a broken lead byte is kept: E2
            // 41 42 gives U+FFFD, "A", "B".
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool isWhitespaceOrNewline(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

bool NQMathStringTokenizer::isOperatorCharacter(char32_t c) {
    return NQOperatorInfo::isOperatorCharacter(c);
}

// Digits belong to names, but parseToken tries a number first: "log10" is one name, while "2x" is
// the number 2 and then the name x.
bool NQMathStringTokenizer::isFunctionCharacter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
}

// Each of these is a whole name by itself and doesn't join its neighbours, so "π2" splits into π
// and 2.
bool NQMathStringTokenizer::isSingleCharacterFunctionCharacter(char32_t c) {
    return c == U'\u03C0' || c == U'\u03D5' || c == U'\u03C4';  // π ϕ τ
}

bool NQMathStringTokenizer::isLegalCharacter(char32_t c) {
    return c == '$' || c == '.' || isOperatorCharacter(c) || isFunctionCharacter(c) ||
           isSingleCharacterFunctionCharacter(c);
}

NQMathStringTokenizerPtr NQMathStringTokenizer::tokenizerWithString(std::string_view text,
                                                                    NQErrorPtr* error) {
    NQErrorPtr local;
    // tokenize reads *error to tell the end of the text from a failure, so it needs a real
    // location even when the caller wants no error.
    if (!error) error = &local;
    NQMathStringTokenizerPtr t(new NQMathStringTokenizer);
    if (!t->tokenize(text, error)) return nullptr;
    return t;
}

// parseToken returns null both at the end of the text and on a bad character; *error tells them
// apart, so it must be empty on entry.
bool NQMathStringTokenizer::tokenize(std::string_view text, NQErrorPtr* error) {
    characters_ = decodeUtf8(text);
    characterIndex_ = 0;
    tokens_.clear();
    tokens_.reserve(characters_.size() + 4);
    tokenIndex_ = 0;
    while (NQMathStringTokenPtr token = parseToken(error)) {
        if (!processToken(std::move(token), error)) return false;
    }
    // A character that starts no token leaves its error standing.
    if (*error) return false;
    // The null token marks the end of the text. It lets processToken close a function name that
    // comes last, as in "2 * pi".
    if (!processToken(nullptr, error)) return false;
    return !*error;
}

// Takes code point positions, from inclusive and to exclusive, and encodes them back to UTF-8.
std::string NQMathStringTokenizer::textOf(std::size_t from, std::size_t to) const {
    std::string s;
    s.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) s += ns::toUtf8(characters_[i]);
    return s;
}

NQMathStringTokenPtr NQMathStringTokenizer::parseToken(NQErrorPtr* error) {
    while (characterIndex_ < characters_.size() &&
           isWhitespaceOrNewline(characters_[characterIndex_]))
        ++characterIndex_;
    if (characterIndex_ >= characters_.size()) return nullptr;
    char32_t c = characters_[characterIndex_];
    // A failed attempt is always followed by the operator attempt, whose error stands; the
    // earlier attempts need not make theirs.
    NQMathStringTokenPtr token;
    if (isDigit(c) || c == '.') {
        token = parseNumber(nullptr);
        if (token) {
            *error = nullptr;
            return token;
        }
    }
    // Also reached by a "." that starts no number. It is no name character, so it ends up in
    // parseOperator, which reports it.
    token = parseIdentifier(nullptr);
    if (!token && c == '$') token = parseVariable(nullptr);
    if (!token) token = parseOperator(error);
    if (token) *error = nullptr;
    return token;
}

NQMathStringTokenPtr NQMathStringTokenizer::parseNumber(NQErrorPtr* error) {
    std::size_t start = characterIndex_;
    std::size_t i = start;
    const std::size_t n = characters_.size();
    while (i < n && isDigit(characters_[i])) ++i;
    if (i < n && characters_[i] == '.') {
        ++i;
        while (i < n && isDigit(characters_[i])) ++i;
    }
    // The exponent is taken only if a digit follows, with or without a sign. "2e3" is one number,
    // but in "2exp(1)" the number ends after the 2 and exp becomes a function.
    if (i < n && (characters_[i] == 'e' || characters_[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (characters_[j] == '+' || characters_[j] == '-')) ++j;
        if (j < n && isDigit(characters_[j])) {
            while (j < n && isDigit(characters_[j])) ++j;
            i = j;
        }
    }
    // A lone "." is refused, while "5." and ".5" are numbers.
    if (i == start || (i == start + 1 && characters_[start] == '.')) {
        NQSetError(error, NQMathParserErrorCodeInvalidNumber, "unable to parse number");
        characterIndex_ = start;
        return nullptr;
    }
    characterIndex_ = i;
    return NQMathStringToken::mathStringTokenWithToken(textOf(start, i), NQTokenType::Number);
}

NQMathStringTokenPtr NQMathStringTokenizer::parseIdentifier(NQErrorPtr* error) {
    std::size_t start = characterIndex_;
    std::size_t i = start;
    if (i < characters_.size() && isSingleCharacterFunctionCharacter(characters_[i])) {
        ++i;
    } else {
        while (i < characters_.size() && isFunctionCharacter(characters_[i])) ++i;
    }
    if (i == start) {
        NQSetError(error, NQMathParserErrorCodeInvalidIdentifier, "unable to parse identifier");
        return nullptr;
    }
    characterIndex_ = i;
    return NQMathStringToken::mathStringTokenWithToken(textOf(start, i), NQTokenType::Function);
}

// The token's text leaves out the "$". The name follows the identifier rule, so it may start with
// a digit, as in "$2", but no space may come after the "$".
NQMathStringTokenPtr NQMathStringTokenizer::parseVariable(NQErrorPtr* error) {
    std::size_t start = characterIndex_;
    ++characterIndex_;  // the "$"
    NQMathStringTokenPtr identifier = parseIdentifier(error);
    if (!identifier) {
        NQSetError(error, NQMathParserErrorCodeInvalidVariable,
                   "variable names must be at least 1 character long");
        // Steps back to the "$", so that the operator attempt that follows starts at the same
        // character.
        characterIndex_ = start;
        return nullptr;
    }
    return NQMathStringToken::mathStringTokenWithToken(identifier->token(), NQTokenType::Variable);
}

NQMathStringTokenPtr NQMathStringTokenizer::parseOperator(NQErrorPtr* error) {
    std::size_t start = characterIndex_;
    char32_t c = characters_[start];
    if (!isOperatorCharacter(c)) {
        std::string text;
        text += ns::toUtf8(c);
        NQSetError(error, NQMathParserErrorCodeInvalidOperator, text + " is not a valid operator");
        return nullptr;
    }
    // Longest prefix of the run that is an operator text (no operator is longer than two).
    std::size_t best = 0;
    // Holds UTF-8 for the table lookup, while best counts characters: "−" (U+2212) is three bytes
    // here but advances by one. The loop goes on after a miss, so an operator is found even when
    // its first character alone is none.
    std::string candidate;
    for (std::size_t i = start; i < characters_.size() && i < start + 2; ++i) {
        if (!isOperatorCharacter(characters_[i])) break;
        candidate += ns::toUtf8(characters_[i]);
        if (!NQOperatorInfo::infosForOperatorToken(candidate).empty()) best = i + 1 - start;
    }
    if (best == 0) {
        std::string text;
        text += ns::toUtf8(c);
        NQSetError(error, NQMathParserErrorCodeInvalidOperator, text + " is not a valid operator");
        return nullptr;
    }
    characterIndex_ = start + best;
    return NQMathStringToken::mathStringTokenWithToken(textOf(start, start + best),
                                                       NQTokenType::Operator);
}

// The order of the steps matters. An ambiguous operator must be resolved before step 4 can tell
// whether it is a prefix: "2 -3" becomes a subtraction and gets no multiplication sign. A dropped
// plus never enters tokens_, so the next token is judged by what stood before the plus.
bool NQMathStringTokenizer::processToken(NQMathStringTokenPtr token, NQErrorPtr* error) {
    // Points at the token and not at its slot, so it stays valid when appendToken makes the vector
    // grow.
    NQMathStringToken* previous = tokens_.empty() ? nullptr : tokens_.back().get();

    // 1. Unary or binary.
    if (token && token->isOperator() && token->ambiguous()) {
        // An operator is unary at the start, after a two-operand operator or after a prefix
        // operator. In "2 - -3" the first "-" follows a number and subtracts; the second follows
        // the subtraction and negates. Likewise "!" is a factorial in "5!" and a logical not in
        // "!$x".
        bool unary = !previous || (previous->isOperator() && (previous->operatorArity() == 2 ||
                                                              previous->isPrefixOperator()));
        const std::string& t = token->token();
        if (t == "+")
            token->resolveToOperator(unary ? "positive" : "add");
        else if (t == "-" || t == "\u2212")
            token->resolveToOperator(unary ? "negate" : "subtract");
        else if (t == "!")
            token->resolveToOperator(unary ? "l_not" : "factorial");
        // Reached by an ambiguous operator that has no case above.
        if (!token->operatorInfo()) {
            NQSetError(error, NQMathParserErrorCodeUnknownPrecedence,
                       "unknown precedence for token: " + token->description());
            return false;
        }
    }
    // 2. Unary plus changes nothing.
    if (token && token->isOperator() && token->operatorType() == "positive") return true;

    // 3. 'pi' is 'pi()'.
    if (previous && previous->tokenType() == NQTokenType::Function &&
        (!token || !(token->isOperator() && token->operatorType() == "open_paren"))) {
        // "2pi" ends up as 2 * pi ( ): the "*" is added when pi arrives, the parentheses when the
        // end does.
        appendToken(NQMathStringToken::mathStringTokenWithToken("(", NQTokenType::Operator));
        appendToken(NQMathStringToken::mathStringTokenWithToken(")", NQTokenType::Operator));
        // Step 4 has to judge the closed call by its ")", since a bare function name never counts
        // as the end of an operand.
        previous = tokens_.back().get();
    }

    // 4. Implicit multiplication.
    if (previous && token) {
        // Spaces are gone by now, so "2 3" reads as 2 * 3, just like "2$x" as 2 * $x. The added
        // sign is an ordinary "*" token, and later stages can't tell it from a typed one.
        bool leftEnds = previous->tokenType() == NQTokenType::Number ||
                        previous->tokenType() == NQTokenType::Variable ||
                        previous->isPostfixOperator();
        bool rightStarts = token->tokenType() == NQTokenType::Number ||
                           token->tokenType() == NQTokenType::Function ||
                           token->tokenType() == NQTokenType::Variable || token->isPrefixOperator();
        if (leftEnds && rightStarts)
            appendToken(NQMathStringToken::mathStringTokenWithToken("*", NQTokenType::Operator));
    }

    // 5.
    if (token) appendToken(std::move(token));
    return true;
}

void NQMathStringTokenizer::appendToken(NQMathStringTokenPtr token) {
    if (!token) return;
    // The hook sees added parentheses and multiplication signs too, but no dropped plus, and it
    // runs before the token is in tokens_.
    didParseToken(token);
    tokens_.push_back(std::move(token));
}

// tokenIndex_ counts the tokens handed out. After two calls currentToken is tokens_[1],
// previousToken tokens_[0] and peekNextToken tokens_[2]. At the end the index stays put, so
// currentToken remains the last token.
NQMathStringTokenPtr NQMathStringTokenizer::nextToken() {
    if (tokenIndex_ >= tokens_.size()) return nullptr;
    return tokens_[tokenIndex_++];
}

NQMathStringTokenPtr NQMathStringTokenizer::peekNextToken() const {
    if (tokenIndex_ >= tokens_.size()) return nullptr;
    return tokens_[tokenIndex_];
}

NQMathStringTokenPtr NQMathStringTokenizer::currentToken() const {
    if (tokenIndex_ == 0 || tokenIndex_ > tokens_.size()) return nullptr;
    return tokens_[tokenIndex_ - 1];
}

NQMathStringTokenPtr NQMathStringTokenizer::previousToken() const {
    if (tokenIndex_ < 2 || tokenIndex_ > tokens_.size() + 1) return nullptr;
    return tokens_[tokenIndex_ - 2];
}

// Rewinds the reading only; tokens_ is kept, so the same list can be read again without
// tokenizing.
void NQMathStringTokenizer::reset() {
    tokenIndex_ = 0;
    characterIndex_ = 0;
}

}  // namespace mathexpr
