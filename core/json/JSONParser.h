#pragma once
// Turns a JSON text into a value: strict JSON whose top level is an array or an object, nested at
// most maxDepth levels. Failures answer nil and leave one message in error().
//
// Numbers keep their kind: integers of fewer than 19 digits become Unsigned (or Signed when
// negative), fractions and exponents a Decimal, anything of 19 digits or more a Decimal with
// every digit. Strings are UTF-8; "\u0000" becomes a NUL byte.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/json/JSONStreamParser.h"
#include "core/json/JSONStreamParserAccumulator.h"
#include "core/json/JSONStreamParserAdapter.h"
#include "core/json/JSONStreamParserState.h"
#include "core/json/JSONTokeniser.h"
#include "core/json/JSONUTF8Stream.h"
#include "platform/foundation/Value.h"

namespace core {

inline constexpr const char* JSONParserErrorDomain = "org.velarith.JSONParser.ErrorDomain";

class JSONParser {
  public:
    JSONParser() = default;

    // Open arrays and objects allowed at once (default 32); 0 admits none.
    std::size_t maxDepth() const { return maxDepth_; }
    void setMaxDepth(std::size_t depth) { maxDepth_ = depth; }
    // Message of the last failure; empty after a success.
    const std::string& error() const { return error_; }

    // A view without storage (a default-constructed string_view) is the nil text.
    ns::Value objectWithString(std::string_view text);
    // As above; on failure also stores the message in *outError when given.
    ns::Value objectWithString(std::string_view text, std::string* outError);
    ns::Value objectWithData(const ns::Data& data);
    // bytes == nullptr is nil input.
    ns::Value objectWithData(const char* bytes, std::size_t length);

  private:
    std::size_t maxDepth_ = 32;
    std::string error_;
};

// The value of a JSON text from a default parser; nil on failure.
ns::Value JSONValue(std::string_view text);

}  // namespace core
