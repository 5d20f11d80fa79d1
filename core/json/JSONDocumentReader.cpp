#include "core/json/JSONDocumentReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/json/JSONTokeniser.h"

namespace core {

namespace {

// Objects up to this many keys find a repeated key by a scan of short key hashes; larger ones
// move into a dictionary, which keeps an index.
constexpr std::size_t kScannedKeys = 64;

// Length and the first and last eight bytes: enough to tell most keys of one object apart.
std::uint64_t keyHash(const std::string& key) {
    const std::size_t n = key.size();
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, key.data(), std::min<std::size_t>(n, 8));
    if (n > 8) std::memcpy(&tail, key.data() + n - 8, 8);
    return (head * 0x9E3779B97F4A7C15ull) ^ (tail + n);
}

// Arrays of this many elements grow by what the rest of the text can still hold, not by
// doubling: a long array is then copied about once as it grows, and its buffer is handed over
// as it is (room never written takes no memory).
constexpr std::size_t kLongArray = 65536;

// One open container. Each is made with room for as many elements as the last one at its depth
// had (rows of a result set are alike), so it is usually handed over as it is; otherwise it is
// moved once into an exact-size one.
struct Frame {
    bool object = false;
    ns::Array items;
    std::vector<ns::Dictionary::Entry> entries;
    std::vector<std::uint64_t> hashes;  // of the entries' keys
    std::optional<ns::Dictionary> large;
    std::string key;
    std::size_t lastSize = 4;
    const JSONUTF8Stream* stream = nullptr;
    std::size_t openedAt = 0;  // index of the first byte after the bracket

    void open(bool isObject, const JSONUTF8Stream& in) {
        object = isObject;
        hashes.clear();
        large.reset();
        stream = &in;
        openedAt = in.index();
        if (object)
            entries.reserve(lastSize);
        else
            items.reserve(std::min(lastSize, kLongArray));
    }
    // Room for the elements the rest of the text holds at the average size so far, and at
    // least a quarter more than now.
    void growLongArray() {
        const std::size_t n = items.size();
        const std::size_t used = std::max<std::size_t>(1, stream->index() - openedAt);
        const std::size_t left = stream->length() - stream->index();
        const std::size_t expected = static_cast<std::size_t>(
            static_cast<double>(left) * static_cast<double>(n) / static_cast<double>(used));
        items.reserve(n + std::max(expected + expected / 32 + 16, n / 4));
    }
    template <class T>
    void add(T&& value) {
        if (!object) {
            if (items.size() == items.capacity() && items.size() >= kLongArray) growLongArray();
            items.emplace_back(std::forward<T>(value));
            return;
        }
        if (large) {
            large->set(std::move(key), ns::Value(std::forward<T>(value)));
            return;
        }
        // A repeated key keeps its first place and takes the last value.
        const std::uint64_t h = keyHash(key);
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            if (hashes[i] == h && entries[i].first == key) {
                entries[i].second = ns::Value(std::forward<T>(value));
                return;
            }
        }
        hashes.push_back(h);
        entries.emplace_back(std::move(key), std::forward<T>(value));
        if (entries.size() > kScannedKeys)
            large = ns::Dictionary::withDistinctEntries(take(entries));
    }
    template <class V>
    V take(V& buffer) {
        lastSize = std::max<std::size_t>(buffer.size(), 1);
        if (buffer.size() == buffer.capacity() || buffer.size() >= kLongArray)
            return std::move(buffer);
        V out;
        out.reserve(buffer.size());
        for (auto& e : buffer) out.push_back(std::move(e));
        buffer.clear();
        return out;
    }
    ns::Value close() {
        if (!object) return ns::Value(take(items));
        if (large) {
            ns::Value v(std::move(*large));
            large.reset();
            return v;
        }
        return ns::Value(ns::Dictionary::withDistinctEntries(take(entries)));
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
                        frames[depth++].open(t == JSONTokenTypeObjectStart, tokeniser.stream());
                        want = t == JSONTokenTypeObjectStart ? Want::KeyOrEnd : Want::ValueOrEnd;
                        continue;
                    case JSONTokenTypeNumber:
                        value = std::move(token.number);
                        break;
                    case JSONTokenTypeString:
                        if (!top) return std::nullopt;
                        top->add(std::move(token.string));
                        want = Want::SeparatorOrEnd;
                        continue;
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
