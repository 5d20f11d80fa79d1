#pragma once
// Property lists (XML, binary on read) mapped to ns::Value.
//
// Dictionaries keep their order; integers keep signedness; reals read as Double; dates and data
// round-trip. Null and Decimal values have no plist form: writing them fails.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace ns {

class Plist {
  public:
    // Nil when the file is missing or is not a property list.
    static Value read(const std::string& path);
    // Parses XML or binary property-list bytes; nil on failure.
    static Value parse(const void* bytes, std::size_t size);
    static Value parse(const Data& bytes) { return parse(bytes.data(), bytes.size()); }

    // XML text of the value; nullopt when it holds something a plist cannot carry.
    static std::optional<std::string> toXML(const Value& value);
    // Writes the XML form atomically (temporary file + rename).
    static bool write(const std::string& path, const Value& value);
};

}  // namespace ns
