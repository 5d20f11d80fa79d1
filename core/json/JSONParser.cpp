#include "core/json/JSONParser.h"

#include "core/json/JSONDocumentReader.h"

namespace core {

ns::Value JSONParser::objectWithData(const char* bytes, std::size_t length) {
    error_.clear();
    if (bytes == nullptr) {
        error_ = "Input was 'nil'";
        return ns::Value();
    }
    // A well-formed document takes the quick road; anything else the stream parser, which
    // gives the exact message.
    if (std::optional<ns::Value> document = JSONReadDocument(bytes, length, maxDepth_))
        return std::move(*document);
    JSONStreamParserAccumulator accumulator;
    JSONStreamParserAdapter adapter;
    adapter.setDelegate(&accumulator);
    JSONStreamParser parser;
    parser.setMaxDepth(maxDepth_);
    parser.setDelegate(&adapter);

    switch (parser.parse(bytes, length)) {
        case JSONStreamParserComplete:
            return accumulator.takeValue();
        case JSONStreamParserWaitingForData:
            error_ = "Unexpected end of input";
            return ns::Value();
        case JSONStreamParserError:
        default:
            error_ = parser.error();
            return ns::Value();
    }
}

ns::Value JSONParser::objectWithData(const ns::Data& data) {
    static const char empty = 0;
    const char* bytes = data.empty() ? &empty : reinterpret_cast<const char*>(data.data());
    return objectWithData(bytes, data.size());
}

ns::Value JSONParser::objectWithString(std::string_view text) {
    return objectWithData(text.data(), text.size());
}

ns::Value JSONParser::objectWithString(std::string_view text, std::string* outError) {
    ns::Value v = objectWithString(text);
    if (v.isNil() && outError) *outError = error_;
    return v;
}

ns::Value JSONValue(std::string_view text) {
    JSONParser parser;
    return parser.objectWithString(text);
}

}  // namespace core
