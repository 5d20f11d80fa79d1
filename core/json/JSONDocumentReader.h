#pragma once
// The quick road from a whole JSON text in memory to its value: the same tokens as the stream
// parser, read straight into arrays and dictionaries without the state objects and delegates.
// It only answers well-formed documents; on anything else it gives up, and the caller runs the
// stream parser, which says what is wrong.

#include <cstddef>
#include <optional>

#include "platform/foundation/Value.h"

namespace core {

// The value of a complete document nested at most maxDepth levels; nullopt otherwise.
std::optional<ns::Value> JSONReadDocument(const char* bytes, std::size_t length,
                                          std::size_t maxDepth);

}  // namespace core
