/*
 * Turns the bytes held by the stream into one token per call, deciding from the first byte after
 * any whitespace which reader takes over. The string and number readers work on the stream's raw
 * bytes with a local index and move the read position forward as parts are accepted. Running out
 * of bytes is kept apart from bad input: the first gives JSONTokenTypeEOF and can be retried after
 * more data, the second sets error_ and gives JSONTokenTypeError. error_ is not cleared by later
 * calls, so it means something only right after an error result.
 */
#include "core/json/JSONTokeniser.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/foundation/Strings.h"

namespace core {

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives 0 to 15 for a hex digit in either case and -1 for other bytes, so callers test the sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads four bytes without a length check, so the caller must know they are there. *unit is
// written only on success. For "00e9" u goes 0, 0, 14, 233.
bool decodeHexQuad(const char* p, std::uint32_t* unit) {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) {
        int h = hexValue(p[k]);
        if (h < 0) return false;
        u = u * 16 + static_cast<std::uint32_t>(h);
    }
    *unit = u;
    return true;
}

inline bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A decimal exponent is held in 16 bits; larger magnitudes saturate instead of wrapping.
int clampExponent(long long e) { return static_cast<int>(std::clamp<long long>(e, -32768, 32767)); }

}  // namespace

// Both boolean tokens share one name; the error and end-of-data tokens have no case and take the
// default.
const char* JSONTokenName(int token) {
    switch (token) {
        case JSONTokenTypeArrayStart:
            return "start of array";
        case JSONTokenTypeArrayEnd:
            return "end of array";
        case JSONTokenTypeObjectStart:
            return "start of object";
        case JSONTokenTypeObjectEnd:
            return "end of object";
        case JSONTokenTypeValueSeparator:
            return "value separator";
        case JSONTokenTypeKeyValueSeparator:
            return "key-value separator";
        case JSONTokenTypeNumber:
            return "number";
        case JSONTokenTypeString:
            return "string";
        case JSONTokenTypeTrue:
        case JSONTokenTypeFalse:
            return "boolean";
        case JSONTokenTypeNull:
            return "null";
        default:
            return "";
    }
}

// Only the member of value that matches the token is written, so the other keeps what an earlier
// token left. After JSONTokenTypeEOF or an error, value.string may hold part of a string.
int JSONTokeniser::getToken(JSONTokenValue& value) {
    stream_.skipWhitespace();
    char ch;
    if (!stream_.getUnichar(&ch)) return JSONTokenTypeEOF;
    // Taken after the whitespace, so a retry starts at the token itself.
    const std::size_t start = stream_.index();

    int token;
    switch (ch) {
        case '[':
            stream_.skip();
            return JSONTokenTypeArrayStart;
        case ']':
            stream_.skip();
            return JSONTokenTypeArrayEnd;
        case '{':
            stream_.skip();
            return JSONTokenTypeObjectStart;
        case '}':
            stream_.skip();
            return JSONTokenTypeObjectEnd;
        case ',':
            stream_.skip();
            return JSONTokenTypeValueSeparator;
        case ':':
            stream_.skip();
            return JSONTokenTypeKeyValueSeparator;
        case '"':
            token = getStringToken(value.string);
            break;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            token = getNumberToken(value.number);
            break;
        // A case of its own so that +1 gets a message about the sign instead of the general one
        // below.
        case '+':
            error_ = "Leading + is illegal in number";
            return JSONTokenTypeError;
        case 't':
            token = getKeyword("true", 4, JSONTokenTypeTrue);
            break;
        case 'f':
            token = getKeyword("false", 5, JSONTokenTypeFalse);
            break;
        case 'n':
            token = getKeyword("null", 4, JSONTokenTypeNull);
            break;
        default: {
            // The byte as a character: bytes from 0x80 up are shown as Latin-1 so the message
            // stays valid UTF-8 text.
            const std::string shown = ns::toUtf8(char32_t{static_cast<unsigned char>(ch)});
            error_ = "Illegal start of token [" + shown + "]";
            return JSONTokenTypeError;
        }
    }
    // The string reader moves the index past the opening quote and each finished piece. Without
    // going back, a retry would start in the middle of the text and take it for new tokens.
    if (token == JSONTokenTypeEOF) stream_.setIndex(start);
    return token;
}

// Waits until the whole word could be there before comparing, so "tr" and also "tx" at the end of
// the data give JSONTokenTypeEOF. The byte after the word is not looked at: "truex" gives true,
// and the x is met by the next call.
int JSONTokeniser::getKeyword(const char* word, std::size_t length, int token) {
    if (!stream_.haveRemainingCharacters(length)) return JSONTokenTypeEOF;
    if (!stream_.skipCharacters(word, length)) {
        error_ = std::string("Expected '") + word + "' after initial '" + word[0] + "'";
        return JSONTokenTypeError;
    }
    return token;
}

// Builds the text from runs of plain bytes with decoded escapes between them. Each round of the
// loop takes one run and then the byte that ended it: a quote, a control character or a backslash.
int JSONTokeniser::getStringToken(std::string& out) {
    bool firstPass = true;
    stream_.skip();  // the opening quotation mark
    for (;;) {
        std::string_view fragment;
        // Must start as true, since the stream only ever sets it to false.
        bool valid = true;
        if (!stream_.getCheckedStringFragment(&fragment, &valid)) return JSONTokenTypeEOF;
        // Reached only once a stop byte has been found; broken bytes in a run that meets the end
        // of the data are reported after more data arrives. Each run is checked alone, so an
        // escape cannot sit inside a multi-byte sequence.
        if (!valid) {
            error_ = "Broken Unicode encoding";
            return JSONTokenTypeError;
        }
        const char* b = stream_.bytes();
        const std::size_t n = stream_.length();
        std::size_t i = stream_.index();
        const char stop = b[i];

        // A string without escapes is a single run and is copied once, replacing whatever out
        // held.
        if (firstPass && stop == '"') {
            out.assign(fragment.data(), fragment.size());
            stream_.setIndex(i + 1);
            return JSONTokenTypeString;
        }
        // Drops the text of an earlier token or of an unfinished attempt; later rounds must keep
        // what they have built.
        if (firstPass) out.clear();
        firstPass = false;
        out.append(fragment.data(), fragment.size());

        if (static_cast<unsigned char>(stop) < 0x20) {
            char msg[64];
            std::snprintf(msg, sizeof msg, "Unescaped control character [0x%02X]",
                          static_cast<unsigned>(static_cast<unsigned char>(stop)));
            error_ = msg;
            return JSONTokenTypeError;
        }
        if (stop == '"') {
            stream_.setIndex(i + 1);
            return JSONTokenTypeString;
        }

        // A backslash.
        if (i + 1 >= n) return JSONTokenTypeEOF;
        const char esc = b[i + 1];
        switch (esc) {
            case '"':
            case '/':
            case '\\':
                out.push_back(esc);
                i += 2;
                break;
            case 'b':
                out.push_back('\b');
                i += 2;
                break;
            case 'f':
                out.push_back('\f');
                i += 2;
                break;
            case 'n':
                out.push_back('\n');
                i += 2;
                break;
            case 'r':
                out.push_back('\r');
                i += 2;
                break;
            case 't':
                out.push_back('\t');
                i += 2;
                break;
            case 'u': {
                // The u and its four digits are five bytes, counted from i + 1.
                if (n - (i + 1) < 5) return JSONTokenTypeEOF;
                std::uint32_t unit;
                if (!decodeHexQuad(b + i + 2, &unit)) {
                    error_ = "Invalid hex quad";
                    return JSONTokenTypeError;
                }
                i += 6;
                // A low half is legal only straight after a high one, where the code below
                // consumes it; met here, it has no partner.
                if (isLowSurrogate(unit)) {
                    error_ = "Invalid high character in surrogate pair";
                    return JSONTokenTypeError;
                }
                if (isHighSurrogate(unit)) {
                    // The low half must follow at once as another \u escape. Bytes that are
                    // there already decide; a correct but unfinished escape waits for data.
                    static const char kLead[2] = {'\\', 'u'};
                    // A high half followed by x fails at once, while one followed by a backslash,
                    // u and DE passes the loop and waits for two more digits.
                    for (std::size_t k = 0; k < 6 && i + k < n; ++k) {
                        bool ok = k < 2 ? b[i + k] == kLead[k] : hexValue(b[i + k]) >= 0;
                        if (!ok) {
                            error_ = "Missing low character in surrogate pair";
                            return JSONTokenTypeError;
                        }
                    }
                    if (n - i < 6) return JSONTokenTypeEOF;
                    std::uint32_t low = 0;
                    // The result needs no test: the loop above has already checked all four
                    // digits.
                    decodeHexQuad(b + i + 2, &low);
                    if (!isLowSurrogate(low)) {
                        error_ = "Invalid low character in surrogate pair";
                        return JSONTokenTypeError;
                    }
                    i += 6;
                    // Each half carries ten bits. For D83D and DE00: 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                out += ns::toUtf8(static_cast<char32_t>(unit));
                break;
            }
            default:
                error_ = "Illegal escape character";
                return JSONTokenTypeError;
        }
        // Moves past the escape so that the next run starts on the byte after it.
        stream_.setIndex(i);
    }
}

// Collects the digits as one integer plus a power of ten, then picks the value's form by digit
// count. A number ends only at a byte that cannot belong to it, so "12" at the very end of the
// data gives JSONTokenTypeEOF: a further digit might follow. The index moves only on success and
// stops on that ending byte.
int JSONTokeniser::getNumberToken(ns::Value& out) {
    const char* b = stream_.bytes();
    const std::size_t n = stream_.length();
    const std::size_t start = stream_.index();
    std::size_t i = start;

    bool negative = false;
    if (b[i] == '-') {
        negative = true;
        if (++i >= n) return JSONTokenTypeEOF;
    }

    std::uint64_t mantissa = 0;
    int digits = 0;
    long long exponent = 0;
    bool isDecimal = false;

    if (b[i] == '0') {
        ++digits;
        if (++i >= n) return JSONTokenTypeEOF;
        if (isDigit(b[i])) {
            error_ = "Leading zero is illegal in number";
            return JSONTokenTypeError;
        }
    } else {
        while (isDigit(b[i])) {
            // Past 19 digits this may wrap; the result is then unused, as the value is built from
            // the text instead.
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(b[i] - '0');
            ++digits;
            if (++i >= n) return JSONTokenTypeEOF;
        }
    }

    if (b[i] == '.') {
        if (++i >= n) return JSONTokenTypeEOF;
        if (!isDigit(b[i])) {
            error_ = "No digits after decimal point";
            return JSONTokenTypeError;
        }
        while (isDigit(b[i])) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(b[i] - '0');
            ++digits;
            // Each fraction digit joins the mantissa and lowers the exponent by one: 1.25 becomes
            // 125 and -2.
            --exponent;
            if (++i >= n) return JSONTokenTypeEOF;
        }
        isDecimal = true;
    }

    if (b[i] == 'e' || b[i] == 'E') {
        if (++i >= n) return JSONTokenTypeEOF;
        bool expNegative = false;
        if (b[i] == '-' || b[i] == '+') {
            expNegative = b[i] == '-';
            if (++i >= n) return JSONTokenTypeEOF;
        }
        if (!isDigit(b[i])) {
            error_ = "No digits in exponent";
            return JSONTokenTypeError;
        }
        long long e = 0;
        while (isDigit(b[i])) {
            // Stops growing at seven digits, so a very long exponent cannot overflow e, yet its
            // remaining digits are still consumed. 1e99999999 leaves e at 9999999, which
            // clampExponent brings down to 32767.
            if (e < 1000000) e = e * 10 + (b[i] - '0');
            if (++i >= n) return JSONTokenTypeEOF;
        }
        // Added to the count from the fraction: 1.25e3 has mantissa 125 and exponent -2 + 3 = 1.
        exponent += expNegative ? -e : e;
        // An exponent alone is enough to make a Decimal: 1e2 does not become the integer 100.
        isDecimal = true;
    }

    // Can only happen after a minus, because getToken otherwise comes here on a digit.
    if (digits == 0) {
        error_ = "No digits after initial minus";
        return JSONTokenTypeError;
    }
    stream_.setIndex(i);

    if (digits == 19) {
        // Nineteen digits always fit the 64-bit mantissa: the same decimal as from its text.
        out = ns::Value(ns::Decimal::fromMantissa(mantissa, clampExponent(exponent), negative));
    } else if (digits > 19) {
        // Too long for the 64-bit mantissa: keep every digit of the text.
        std::string text;
        // The eight extra bytes cover the e and the longest clamped exponent, -32768.
        text.reserve(i - start + 8);
        if (negative) text.push_back('-');
        // Copies the digits without the point, whose place is already counted in exponent:
        // 1.2345678901234567890123e5 becomes 12345678901234567890123e-17.
        for (std::size_t k = start; k < i && b[k] != 'e' && b[k] != 'E'; ++k)
            if (isDigit(b[k])) text.push_back(b[k]);
        text += 'e';
        text += std::to_string(clampExponent(exponent));
        // If no decimal comes back, the token is still a number and carries not-a-number.
        auto d = ns::Decimal::fromString(text);
        out = d ? ns::Value(std::move(*d)) : ns::Value(ns::Decimal::notANumber());
    } else if (!isDecimal) {
        // At most 18 digits get here, so the mantissa fits a signed 64-bit integer and can be
        // negated without overflow.
        if (negative)
            out = ns::Value(-static_cast<std::int64_t>(mantissa));
        else
            out = ns::Value(mantissa);
    } else {
        out = ns::Value(ns::Decimal::fromMantissa(mantissa, clampExponent(exponent), negative));
    }
    return JSONTokenTypeNumber;
}

}  // namespace core
