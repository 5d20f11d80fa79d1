// Any bytes: the parser answers a value or nil with a message, never crashes, hangs or reads out
// of bounds; fed in two pieces it answers the same; whatever it accepts the writer can write.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"

namespace {

ns::Value parseInTwo(const char* bytes, std::size_t size, std::size_t split, int* status,
                     std::string* error) {
    JSONStreamParserAccumulator accumulator;
    JSONStreamParserAdapter adapter;
    adapter.setDelegate(&accumulator);
    JSONStreamParser parser;
    parser.setDelegate(&adapter);
    *status = parser.parse(bytes, split);
    if (*status != JSONStreamParserError)
        *status = parser.parse(bytes + split, size - split);
    *error = parser.error();
    return accumulator.takeValue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    static const char empty = 0;
    if (size == 0) bytes = &empty;

    JSONParser parser;
    ns::Value value = parser.objectWithData(bytes, size);
    if (value.isNil() == parser.error().empty()) std::abort();

    int status = 0;
    std::string error;
    ns::Value pieces = parseInTwo(bytes, size, size ? data[0] % (size + 1) : 0, &status, &error);
    if (value.isNil()) {
        if (parser.error() == "Unexpected end of input") {
            if (status != JSONStreamParserWaitingForData) std::abort();
        } else if (status != JSONStreamParserError || error != parser.error()) {
            std::abort();
        }
        return 0;
    }
    if (status != JSONStreamParserComplete || !(pieces == value)) std::abort();

    JSONWriter writer;
    auto text = writer.stringWithObject(value);
    if (!text) std::abort();
    if (JSONValue(*text).isNil()) std::abort();

    JSONWriter pretty;
    pretty.setHumanReadable(true);
    pretty.setSortKeys(true);
    auto laidOut = pretty.stringWithObject(value);
    if (!laidOut || JSONValue(*laidOut).isNil()) std::abort();
    return 0;
}
