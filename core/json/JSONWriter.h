#pragma once
// Turns a dictionary or an array into JSON text: compact, keys in the dictionary's order, raw
// UTF-8, "/" not escaped. Every request text and its signature are made from this output.

#include <cstddef>
#include <optional>
#include <string>

#include "core/json/JSONStreamWriter.h"
#include "core/json/JSONStreamWriterAccumulator.h"
#include "core/json/JSONStreamWriterState.h"
#include "platform/foundation/Value.h"

namespace core {

inline constexpr const char* JSONWriterErrorDomain = "org.velarith.JSONWriter.ErrorDomain";

class JSONWriter {
  public:
    JSONWriter() = default;

    // Deepest nesting allowed (default 32); 0 means unlimited.
    std::size_t maxDepth() const { return maxDepth_; }
    void setMaxDepth(std::size_t depth) { maxDepth_ = depth; }
    bool sortKeys() const { return sortKeys_; }
    void setSortKeys(bool sort) { sortKeys_ = sort; }
    bool humanReadable() const { return humanReadable_; }
    void setHumanReadable(bool readable) { humanReadable_ = readable; }
    // Message of the last failure; empty after a success.
    const std::string& error() const { return error_; }

    // The text, or nullopt with error() set. Only a dictionary or an array is a document.
    std::optional<std::string> stringWithObject(const ns::Value& value);
    // As above; on failure also stores the message in *outError when given.
    std::optional<std::string> stringWithObject(const ns::Value& value, std::string* outError);
    std::optional<ns::Data> dataWithObject(const ns::Value& value);

  private:
    bool write(const ns::Value& value, std::string& out);
    // As above; *validUTF8 tells whether the text is valid UTF-8.
    bool write(const ns::Value& value, std::string& out, bool* validUTF8);

    std::size_t maxDepth_ = 32;
    bool sortKeys_ = false;
    bool humanReadable_ = false;
    std::string error_;
};

// The compact text of a dictionary or array from a default writer; nullopt on failure.
std::optional<std::string> JSONRepresentation(const ns::Value& value);

}  // namespace core
