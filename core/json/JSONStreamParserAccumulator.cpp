/*
 * Both callbacks move the finished container into the same slot, so a later top-level value
 * replaces an earlier one.
 */
#include "core/json/JSONStreamParserAccumulator.h"

namespace core {

void JSONStreamParserAccumulator::parserFoundArray(JSONStreamParser&, ns::Value&& array) {
    value_ = std::move(array);
}
void JSONStreamParserAccumulator::parserFoundObject(JSONStreamParser&, ns::Value&& object) {
    value_ = std::move(object);
}

}  // namespace core
