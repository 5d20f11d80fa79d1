#include "core/json/JSONDocumentReader.h"

#include <string>
#include <utility>
#include <vector>

#include "core/json/JSONTokeniser.h"

namespace core {

namespace {

// Objects up to this many keys find a repeated key by a plain scan; larger ones move into a
// dictionary, which keeps an index.
constexpr std::size_t kScannedKeys = 12;

// One open container. Its buffers stay with the depth and are reused by the next container
// there, so each finished container is one exact-size allocation.
struct Frame {
    bool object = false;
    ns::Array items;
    std::vector<ns::Dictionary::Entry> entries;
    std::optional<ns::Dictionary> large;
    std::string key;

    void open(bool isObject) {
        object = isObject;
        items.clear();
        entries.clear();
        large.reset();
    }
    void add(ns::Value&& value) {
        if (!object) {
            items.push_back(std::move(value));
            return;
        }
        if (large) {
            large->set(std::move(key), std::move(value));
            return;
        }
        // A repeated key keeps its first place and takes the last value.
        for (auto& e : entries) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        entries.emplace_back(std::move(key), std::move(value));
        if (entries.size() > kScannedKeys) {
            large = ns::Dictionary::withDistinctEntries(takeEntries());
        }
    }
    std::vector<ns::Dictionary::Entry> takeEntries() {
        std::vector<ns::Dictionary::Entry> out;
        out.reserve(entries.size());
        for (auto& e : entries) out.push_back(std::move(e));
        entries.clear();
        return out;
    }
    ns::Value close() {
        if (!object) {
            ns::Array out;
            out.reserve(items.size());
            for (auto& v : items) out.push_back(std::move(v));
            items.clear();
            return ns::Value(std::move(out));
        }
        if (large) {
            ns::Value v(std::move(*large));
            large.reset();
            return v;
        }
        return ns::Value(ns::Dictionary::withDistinctEntries(takeEntries()));
    }
};

enum class Want { ValueOrEnd, Value, SeparatorOrEnd, KeyOrEnd, Key, Colon };

}  // namespace

std::optional<ns::Value> JSONReadDocument(const char* bytes, std::size_t length,
                                          std::size_t maxDepth) {
    JSONTokeniser tokeniser;
    tokeniser.appendData(bytes, length);
    JSONTokenValue token;
    std::vector<Frame> frames;
    std::size_t depth = 0;
    Want want = Want::Value;
    for (;;) {
        const int t = tokeniser.getToken(token);
        if (t <= JSONTokenTypeEOF) return std::nullopt;
        Frame* top = depth ? &frames[depth - 1] : nullptr;
        ns::Value value;
        switch (want) {
            case Want::Colon:
                if (t != JSONTokenTypeKeyValueSeparator) return std::nullopt;
                want = Want::Value;
                continue;
            case Want::KeyOrEnd:
            case Want::Key:
                if (t == JSONTokenTypeString) {
                    top->key = std::move(token.string);
                    want = Want::Colon;
                    continue;
                }
                if (t != JSONTokenTypeObjectEnd || want == Want::Key) return std::nullopt;
                value = top->close();
                --depth;
                break;
            case Want::SeparatorOrEnd:
                if (t == JSONTokenTypeValueSeparator) {
                    want = top->object ? Want::Key : Want::Value;
                    continue;
                }
                if (t != (top->object ? JSONTokenTypeObjectEnd : JSONTokenTypeArrayEnd))
                    return std::nullopt;
                value = top->close();
                --depth;
                break;
            case Want::ValueOrEnd:
                if (t == JSONTokenTypeArrayEnd) {
                    value = top->close();
                    --depth;
                    break;
                }
                [[fallthrough]];
            case Want::Value:
                switch (t) {
                    case JSONTokenTypeArrayStart:
                    case JSONTokenTypeObjectStart:
                        if (depth >= maxDepth) return std::nullopt;
                        if (frames.size() <= depth) frames.emplace_back();
                        frames[depth++].open(t == JSONTokenTypeObjectStart);
                        want = t == JSONTokenTypeObjectStart ? Want::KeyOrEnd : Want::ValueOrEnd;
                        continue;
                    case JSONTokenTypeNumber:
                        value = std::move(token.number);
                        break;
                    case JSONTokenTypeString:
                        value = ns::Value(std::move(token.string));
                        break;
                    case JSONTokenTypeTrue:
                    case JSONTokenTypeFalse:
                        value = ns::Value(t == JSONTokenTypeTrue);
                        break;
                    case JSONTokenTypeNull:
                        value = ns::Value::null();
                        break;
                    default:
                        return std::nullopt;
                }
                // The top level is an array or an object.
                if (!top) return std::nullopt;
                break;
        }
        if (depth == 0) {
            // The outermost container is closed: only white space may follow.
            if (tokeniser.getToken(token) != JSONTokenTypeEOF ||
                tokeniser.stream().index() != tokeniser.stream().length())
                return std::nullopt;
            return value;
        }
        frames[depth - 1].add(std::move(value));
        want = Want::SeparatorOrEnd;
    }
}

}  // namespace core
