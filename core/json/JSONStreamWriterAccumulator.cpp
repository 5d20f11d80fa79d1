/*
 * Gathers the emitted pieces in one string, with room reserved so that small outputs need no
 * regrowth.
 */
#include "core/json/JSONStreamWriterAccumulator.h"

namespace core {

JSONStreamWriterAccumulator::JSONStreamWriterAccumulator() { data_.reserve(8096); }

void JSONStreamWriterAccumulator::writer(JSONStreamWriter&, const char* bytes, std::size_t length) {
    data_.append(bytes, length);
}

}  // namespace core
