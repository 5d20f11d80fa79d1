#include "core/json/JSONWriter.h"

#include "core/json/JSONUTF8Stream.h"

namespace core {

bool JSONWriter::write(const ns::Value& value, std::string& out) {
    error_.clear();
    JSONStreamWriterAccumulator accumulator;
    JSONStreamWriter writer;
    writer.setSortKeys(sortKeys_);
    writer.setMaxDepth(maxDepth_);
    writer.setHumanReadable(humanReadable_);
    writer.setDelegate(&accumulator);

    bool ok;
    if (const ns::Dictionary* d = value.dictionary()) {
        ok = writer.writeObject(*d);
    } else if (const ns::Array* a = value.array()) {
        ok = writer.writeArray(*a);
    } else {
        error_ = "Not valid type for JSON";
        return false;
    }
    if (!ok) {
        error_ = writer.error();
        return false;
    }
    out = accumulator.takeData();
    return true;
}

std::optional<ns::Data> JSONWriter::dataWithObject(const ns::Value& value) {
    std::string out;
    if (!write(value, out)) return std::nullopt;
    return ns::Data(out.begin(), out.end());
}

std::optional<std::string> JSONWriter::stringWithObject(const ns::Value& value) {
    std::string out;
    if (!write(value, out)) return std::nullopt;
    // The bytes must decode as UTF-8 text, as a platform string would require.
    if (!JSONUTF8Stream::isValidUTF8(out.data(), out.size())) return std::nullopt;
    return out;
}

std::optional<std::string> JSONWriter::stringWithObject(const ns::Value& value,
                                                        std::string* outError) {
    auto text = stringWithObject(value);
    if (!text && outError) *outError = error_;
    return text;
}

std::optional<std::string> JSONRepresentation(const ns::Value& value) {
    JSONWriter writer;
    return writer.stringWithObject(value);
}

}  // namespace core
