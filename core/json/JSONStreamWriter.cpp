/*
 * Turns values into JSON text one token at a time, with the current state object deciding what
 * goes between tokens. Each write asks the state whether it may proceed, lets it add a separator
 * and whitespace, emits the token, then lets it choose the next state; that order must be kept.
 * For {"a":1} the key is written without a separator, the number is preceded by the colon, and a
 * second key would be preceded by a comma. Opening a container saves the outer state on
 * stateStack_, and closing restores it. Bytes already emitted stay in the sink when a later write
 * fails.
 */
#include "core/json/JSONStreamWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/json/JSONStreamWriterState.h"
#include "core/json/JSONUTF8Stream.h"

namespace core {

namespace {

// 0: copied as is; 1: \u00xx; otherwise the letter after the backslash.
constexpr std::array<char, 256> makeEscapeTable() {
    std::array<char, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = 1;
    // The short escapes must follow the loop, which would otherwise overwrite them: tab (0x09) is
    // first 1, then 't'. Bytes from 0x80 up stay 0, so UTF-8 sequences pass through unchanged.
    t['\b'] = 'b';
    t['\t'] = 't';
    t['\n'] = 'n';
    t['\f'] = 'f';
    t['\r'] = 'r';
    t['"'] = '"';
    t['\\'] = '\\';
    return t;
}
constexpr std::array<char, 256> kEscape = makeEscapeTable();

// Appends the quoted, escaped form of s; runs of ordinary bytes go in one piece.
void appendEscaped(std::string& out, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    out.push_back('"');
    const char* p = s.data();
    const char* end = p + s.size();
    for (;;) {
        // plainRunLength and kEscape must agree on which bytes need escaping. If a run stopped at
        // a byte whose entry is 0, the code below would write a zero byte after the backslash.
        std::size_t run = JSONUTF8Stream::plainRunLength(p, static_cast<std::size_t>(end - p));
        out.append(p, run);
        p += run;
        if (p == end) break;
        const auto c = static_cast<unsigned char>(*p++);
        const char e = kEscape[c];
        if (e == 1) {
            char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(u, 6);
        } else {
            char pair[2] = {'\\', e};
            out.append(pair, 2);
        }
    }
    out.push_back('"');
}

// Order of the platform's plain string comparison: UTF-16 code units.
bool utf16Less(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    // One string is a prefix of the other, so the shorter one sorts first; equal strings answer
    // false, as std::sort requires.
    if (i == n) return a.size() < b.size();
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    // U+E000..U+FFFF (lead bytes 0xEE, 0xEF) sort before supplementary characters (lead bytes
    // 0xF0..) in UTF-8, but after them in UTF-16, where those are surrogates from 0xD800 up.
    auto rank = [](unsigned char c) -> int {
        // U+E000 starts with 0xEE and ranks 0x10EE, above the 0xF0 that starts U+1F600, so U+1F600
        // sorts first, as its surrogate 0xD83D does in UTF-16.
        if (c == 0xEE || c == 0xEF) return 0x1000 + c;
        return c;
    };
    // Only lead bytes can differ at this point in a way that matters; continuation bytes
    // (0x80..0xBF) compare the same in both orders.
    if (ca >= 0xC0 && cb >= 0xC0) return rank(ca) < rank(cb);
    return ca < cb;
}

}  // namespace

JSONStreamWriter::JSONStreamWriter() : state_(JSONStreamWriterStateStart::sharedInstance()) {
    stateStack_.reserve(maxDepth_);
}

void JSONStreamWriter::setMaxDepth(std::size_t depth) {
    maxDepth_ = depth;
    // The cap keeps a very large limit from allocating everything up front. It does not limit
    // nesting, as the stack still grows on demand.
    stateStack_.reserve(std::min<std::size_t>(depth, 1024));
}

const ns::Decimal& JSONStreamWriter::notANumber() {
    static const ns::Decimal nan = ns::Decimal::notANumber();
    return nan;
}

bool JSONStreamWriter::writeObject(const ns::Dictionary& dict) {
    if (!writeObjectOpen()) return false;
    if (sortKeys_) {
        // Sorts pointers to the entries, so no key or value is copied; dict must not change
        // meanwhile.
        std::vector<const ns::Dictionary::Entry*> entries;
        entries.reserve(dict.size());
        for (const auto& e : dict) entries.push_back(&e);
        std::sort(entries.begin(), entries.end(),
                  [](const auto* a, const auto* b) { return utf16Less(a->first, b->first); });
        for (const auto* e : entries) {
            if (!writeString(e->first) || !writeValue(e->second)) return false;
        }
    } else {
        // Keys of ns::Dictionary are always texts, so "key must be string: %@" cannot arise.
        for (const auto& e : dict) {
            if (!writeString(e.first) || !writeValue(e.second)) return false;
        }
    }
    return writeObjectClose();
}

bool JSONStreamWriter::writeArray(const ns::Array& array) {
    if (!writeArrayOpen()) return false;
    for (const auto& v : array) {
        if (!writeValue(v)) return false;
    }
    return writeArrayClose();
}

// Recurses through writeObject and writeArray; the depth check in open() is what stops deep
// nesting when maxDepth_ is not 0.
bool JSONStreamWriter::writeValue(const ns::Value& value) {
    switch (value.kind()) {
        case ns::Value::Kind::Dictionary:
            return writeObject(*value.dictionary());
        case ns::Value::Kind::Array:
            return writeArray(*value.array());
        case ns::Value::Kind::String:
            return writeString(value.str());
        case ns::Value::Kind::Bool:
        case ns::Value::Kind::Signed:
        case ns::Value::Kind::Unsigned:
        case ns::Value::Kind::Decimal:
        case ns::Value::Kind::Double:
            return writeNumber(value);
        case ns::Value::Kind::Null:
            return writeNull();
        default:
            error_ = std::string("JSON serialisation not supported for ") +
                     ns::Value::kindName(value.kind());
            return false;
    }
}

bool JSONStreamWriter::open(JSONStreamWriterState* next, char bracket) {
    if (state_->isInvalidState(*this)) return false;
    if (state_->expectingKey(*this)) return false;
    // The separator belongs to the enclosing state, so it must come before state_ changes. The
    // outermost container gets no line break in front.
    state_->appendSeparator(*this);
    if (humanReadable_ && !stateStack_.empty()) state_->appendWhitespace(*this);
    stateStack_.push_back(state_);
    state_ = next;
    // The new container is already counted here: with a limit of 32, the 33rd nested open is
    // refused.
    if (maxDepth_ != 0 && stateStack_.size() > maxDepth_) {
        error_ = "Nested too deep";
        return false;
    }
    emitToken(&bracket, 1);
    return true;
}

bool JSONStreamWriter::close(char bracket) {
    if (state_->isInvalidState(*this)) return false;
    // This catches a close in the start state; after the outermost container has closed, the check
    // above already answers "Stream is closed".
    if (stateStack_.empty()) {
        // A close with nothing open would leave the writer without a state.
        error_ = "Nothing to close";
        return false;
    }
    // The inner state writes the whitespace, but only after the pop, so the closing bracket is
    // indented one level less than the contents.
    JSONStreamWriterState* prev = state_;
    state_ = stateStack_.back();
    stateStack_.pop_back();
    if (humanReadable_) prev->appendWhitespace(*this);
    emitToken(&bracket, 1);
    // To the enclosing state the whole container counts as one value: the start state becomes
    // complete, and an object goes on to expect its next key.
    state_->transitionState(*this);
    return true;
}

bool JSONStreamWriter::writeObjectOpen() {
    return open(JSONStreamWriterStateObjectStart::sharedInstance(), '{');
}
bool JSONStreamWriter::writeArrayOpen() {
    return open(JSONStreamWriterStateArrayStart::sharedInstance(), '[');
}
bool JSONStreamWriter::writeObjectClose() { return close('}'); }
bool JSONStreamWriter::writeArrayClose() { return close(']'); }

// Common start for null, booleans and numbers, which cannot be object keys. A caller that gets
// true must emit its token and then call transitionState.
bool JSONStreamWriter::scalarPrologue() {
    if (state_->isInvalidState(*this)) return false;
    if (state_->expectingKey(*this)) return false;
    state_->appendSeparator(*this);
    if (humanReadable_) state_->appendWhitespace(*this);
    return true;
}

bool JSONStreamWriter::writeNull() {
    if (!scalarPrologue()) return false;
    emitToken("null", 4);
    state_->transitionState(*this);
    return true;
}

bool JSONStreamWriter::writeBool(bool value) {
    if (!scalarPrologue()) return false;
    if (value)
        emitToken("true", 4);
    else
        emitToken("false", 5);
    state_->transitionState(*this);
    return true;
}

bool JSONStreamWriter::writeNumber(const ns::Value& number) {
    // Booleans are sent on before any separator is written, because writeBool runs the prologue
    // itself.
    if (const bool* b = number.boolean()) return writeBool(*b);
    if (!number.isNumber()) {
        error_ = std::string("JSON serialisation not supported for ") +
                 ns::Value::kindName(number.kind());
        return false;
    }
    if (!scalarPrologue()) return false;

    // The longest text written here is a double with 17 significant digits, at most 24 characters,
    // as in -2.2250738585072014e-308. The to_chars results therefore need no error check.
    char buf[128];
    char* end = buf;
    if (const double* d = number.doubleNumber()) {
        if (std::isnan(*d)) {
            error_ = "NaN is not a valid number in JSON";
            return false;
        }
        if (std::isinf(*d)) {
            error_ = *d > 0 ? "+Infinity is not a valid number in JSON"
                            : "-Infinity is not a valid number in JSON";
            return false;
        }
        // Same text as printf "%.17g", independent of the locale.
        end = std::to_chars(buf, buf + sizeof buf, *d, std::chars_format::general, 17).ptr;
    } else if (const std::uint64_t* u = number.unsignedNumber()) {
        end = std::to_chars(buf, buf + sizeof buf, *u).ptr;
    } else if (const std::int64_t* s = number.signedNumber()) {
        end = std::to_chars(buf, buf + sizeof buf, *s).ptr;
    } else {
        // Booleans, doubles and both integer kinds are ruled out by now, so a number here is a
        // decimal. Its text is written without passing through double, which could lose digits.
        const ns::Decimal* dec = number.decimal();
        if (dec->isNaN()) {
            error_ = "NaN is not a valid number in JSON";
            return false;
        }
        std::string text = dec->plainText();
        emitToken(text.data(), text.size());
        state_->transitionState(*this);
        return true;
    }
    emitToken(buf, static_cast<std::size_t>(end - buf));
    state_->transitionState(*this);
    return true;
}

// Unlike scalarPrologue, this does not ask expectingKey, since a string may be a key or a value.
// The state tells the two apart and picks a comma or a colon.
bool JSONStreamWriter::writeString(std::string_view string) {
    if (state_->isInvalidState(*this)) return false;
    state_->appendSeparator(*this);
    if (humanReadable_) state_->appendWhitespace(*this);
    if (direct_) {
        appendEscaped(*direct_, string);
    } else {
        // Clearing rather than recreating the string lets its buffer serve again; the delegate
        // gets the whole quoted string in one call.
        scratch_.clear();
        appendEscaped(scratch_, string);
        emitToken(scratch_.data(), scratch_.size());
    }
    state_->transitionState(*this);
    return true;
}

}  // namespace core
