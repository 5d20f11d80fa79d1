#pragma once
// Cuts JSON tokens out of the byte stream. A token that the data does not yet hold in full
// answers JSONTokenTypeEOF with the read position back at its start, so more data can follow.

#include <cstddef>
#include <string>

#include "core/json/JSONUTF8Stream.h"
#include "platform/foundation/Value.h"

namespace core {

enum JSONTokenType : int {
    JSONTokenTypeError = -1,  // message in error()
    JSONTokenTypeEOF = 0,     // no complete token in the data
    JSONTokenTypeArrayStart = 1,
    JSONTokenTypeArrayEnd = 2,
    JSONTokenTypeObjectStart = 3,
    JSONTokenTypeObjectEnd = 4,
    JSONTokenTypeValueSeparator = 5,
    JSONTokenTypeKeyValueSeparator = 6,
    JSONTokenTypeNumber = 7,
    JSONTokenTypeString = 8,
    JSONTokenTypeTrue = 9,
    JSONTokenTypeFalse = 10,
    JSONTokenTypeNull = 11,
};

// The name of a token in parse errors ("start of array", "number", ...).
const char* JSONTokenName(int token);

// What a number or string token carries.
struct JSONTokenValue {
    std::string string;  // JSONTokenTypeString: UTF-8 text, escapes decoded
    ns::Value number;    // JSONTokenTypeNumber: Unsigned, Signed or Decimal
};

class JSONTokeniser {
  public:
    JSONTokeniser() = default;

    void appendData(const char* bytes, std::size_t length) { stream_.appendData(bytes, length); }
    int getToken(JSONTokenValue& value);
    const std::string& error() const { return error_; }
    JSONUTF8Stream& stream() { return stream_; }

  private:
    int getStringToken(std::string& out);
    int getNumberToken(ns::Value& out);
    int getKeyword(const char* word, std::size_t length, int token);

    JSONUTF8Stream stream_;
    std::string error_;
};

}  // namespace core
