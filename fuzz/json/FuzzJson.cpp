// Any bytes: the parser answers a value or nil with a message, never crashes, hangs or reads out
// of bounds; fed in two pieces it answers the same; whatever it accepts the writer can write.
// The fast UTF-8 check agrees with a plain code-point decoder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"

using namespace core;

namespace {

ns::Value parseInTwo(const char* bytes, std::size_t size, std::size_t split, int* status,
                     std::string* error) {
    JSONStreamParserAccumulator accumulator;
    JSONStreamParserAdapter adapter;
    adapter.setDelegate(&accumulator);
    JSONStreamParser parser;
    parser.setDelegate(&adapter);
    *status = parser.parse(bytes, split);
    if (*status != JSONStreamParserError) *status = parser.parse(bytes + split, size - split);
    *error = parser.error();
    return accumulator.takeValue();
}

// Decodes code point by code point and applies the rules directly.
bool plainUtf8Check(const std::uint8_t* p, std::size_t n) {
    static const std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < n) {
        std::uint32_t c = p[i];
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    static const char empty = 0;
    if (size == 0) bytes = &empty;
    if (JSONUTF8Stream::isValidUTF8(bytes, size) != plainUtf8Check(data, size)) std::abort();
    // The one-pass scan of a string's run agrees with the run and the check made apart.
    bool validRun = true;
    const std::size_t run = JSONUTF8Stream::plainUTF8RunLength(bytes, size, &validRun);
    if (run != JSONUTF8Stream::plainRunLength(bytes, size) ||
        validRun != JSONUTF8Stream::isValidUTF8(bytes, run))
        std::abort();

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
    // The whole-document writer emits the stream writer's bytes.
    JSONStreamWriterAccumulator accumulator;
    JSONStreamWriter stream;
    stream.setDelegate(&accumulator);
    const bool written = value.dictionary() ? stream.writeObject(*value.dictionary())
                                            : stream.writeArray(*value.array());
    if (!written || accumulator.data() != *text) std::abort();

    JSONWriter pretty;
    pretty.setHumanReadable(true);
    pretty.setSortKeys(true);
    auto laidOut = pretty.stringWithObject(value);
    if (!laidOut || JSONValue(*laidOut).isNil()) std::abort();
    return 0;
}
