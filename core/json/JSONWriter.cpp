#include "core/json/JSONWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "core/json/JSONUTF8Stream.h"

namespace core {

namespace {

// The compact text in dictionary order, written into the output through a small buffer: the
// same bytes the stream writer emits, without its per-token state calls. Anything the stream
// writer refuses (NaN, infinities, kinds JSON has no form for, too deep a nesting) answers
// false, and the caller runs the stream writer, which names the fault.
class CompactWriter {
  public:
    CompactWriter(std::string& out, std::size_t maxDepth) : out_(out), maxDepth_(maxDepth) {}

    bool write(const ns::Value& value) {
        const bool ok =
            value.dictionary() ? object(*value.dictionary(), 1) : array(*value.array(), 1);
        // A text that fits the buffer is copied out at its exact size.
        if (out_.empty()) sized_ = true;
        flush();
        return ok;
    }
    // Whether every text written was valid UTF-8 (all else written is ASCII).
    bool validUTF8() const { return validUTF8_; }

  private:
    static constexpr std::size_t kBuffer = 16384;

    void flush() {
        if (!sized_) sizeOutput();
        out_.append(buf_, n_);
        n_ = 0;
    }
    // Once, when the buffer first fills: room for the whole text, judged from the array with
    // many elements being written (the rows of an answer are alike), so the text does not grow
    // by doubling (copying itself and touching twice its size in fresh pages).
    void sizeOutput() {
        sized_ = true;
        if (!rows_ || rowsDone_ == 0) return;
        const std::size_t written = out_.size() + n_;
        const double perRow =
            static_cast<double>(written - rowsStart_) / static_cast<double>(rowsDone_);
        out_.reserve(rowsStart_ +
                     static_cast<std::size_t>(perRow * 1.05 * static_cast<double>(rows_->size())) +
                     4096);
    }
    void room(std::size_t k) {
        if (n_ + k > kBuffer) flush();
    }
    void put(char c) {
        room(1);
        buf_[n_++] = c;
    }
    void put(const char* p, std::size_t k) {
        if (k > kBuffer / 4) {
            flush();
            out_.append(p, k);
            return;
        }
        room(k);
        std::memcpy(buf_ + n_, p, k);
        n_ += k;
    }

    bool object(const ns::Dictionary& dict, std::size_t depth) {
        if (maxDepth_ != 0 && depth > maxDepth_) return false;
        put('{');
        bool first = true;
        for (const auto& e : dict) {
            if (!first) put(',');
            first = false;
            string(e.first);
            put(':');
            if (!value(e.second, depth)) return false;
        }
        put('}');
        return true;
    }
    bool array(const ns::Array& items, std::size_t depth) {
        if (maxDepth_ != 0 && depth > maxDepth_) return false;
        put('[');
        if (!sized_ && !rows_ && items.size() >= 64) {
            rows_ = &items;
            rowsStart_ = out_.size() + n_;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) put(',');
            if (&items == rows_) rowsDone_ = i;
            if (!value(items[i], depth)) return false;
        }
        put(']');
        return true;
    }

    bool value(const ns::Value& v, std::size_t depth) {
        switch (v.kind()) {
            case ns::Value::Kind::Dictionary:
                return object(*v.dictionary(), depth + 1);
            case ns::Value::Kind::Array:
                return array(*v.array(), depth + 1);
            case ns::Value::Kind::String:
                string(v.str());
                return true;
            case ns::Value::Kind::Null:
                put("null", 4);
                return true;
            case ns::Value::Kind::Bool:
                if (*v.boolean())
                    put("true", 4);
                else
                    put("false", 5);
                return true;
            case ns::Value::Kind::Unsigned:
                room(24);
                n_ = static_cast<std::size_t>(
                    std::to_chars(buf_ + n_, buf_ + kBuffer, *v.unsignedNumber()).ptr - buf_);
                return true;
            case ns::Value::Kind::Signed:
                room(24);
                n_ = static_cast<std::size_t>(
                    std::to_chars(buf_ + n_, buf_ + kBuffer, *v.signedNumber()).ptr - buf_);
                return true;
            case ns::Value::Kind::Double: {
                const double d = *v.doubleNumber();
                if (!std::isfinite(d)) return false;
                // Same text as printf "%.17g", independent of the locale.
                room(40);
                n_ = static_cast<std::size_t>(
                    std::to_chars(buf_ + n_, buf_ + kBuffer, d, std::chars_format::general, 17)
                        .ptr -
                    buf_);
                return true;
            }
            case ns::Value::Kind::Decimal:
                return decimal(*v.decimal());
            default:
                return false;
        }
    }

    // Plain decimal notation, as Decimal::plainText writes it.
    bool decimal(const ns::Decimal& d) {
        if (d.isNaN()) return false;
        const int e = d.exponent();
        const std::uint64_t* mantissa = d.mantissa();
        if (!mantissa || e > 24 || e < -24) {
            scratch_.clear();
            d.appendPlainText(scratch_);
            put(scratch_.data(), scratch_.size());
            return true;
        }
        // Digits fit 64 bits; at most 24 zeros on either side.
        const std::uint64_t m = *mantissa;
        char digits[24];
        const std::size_t n =
            static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, m).ptr - digits);
        room(64);
        char* p = buf_ + n_;
        if (d.negative()) *p++ = '-';
        if (e >= 0) {
            std::memcpy(p, digits, n);
            p += n;
            if (m != 0) {
                std::memset(p, '0', static_cast<std::size_t>(e));
                p += e;
            }
        } else {
            const std::size_t frac = static_cast<std::size_t>(-e);
            if (frac >= n) {
                *p++ = '0';
                *p++ = '.';
                std::memset(p, '0', frac - n);
                p += frac - n;
                std::memcpy(p, digits, n);
                p += n;
            } else {
                std::memcpy(p, digits, n - frac);
                p += n - frac;
                *p++ = '.';
                std::memcpy(p, digits + n - frac, frac);
                p += frac;
            }
        }
        n_ = static_cast<std::size_t>(p - buf_);
        return true;
    }

    void string(std::string_view s) {
        static const char hex[] = "0123456789abcdef";
        const char* p = s.data();
        const char* end = p + s.size();
        if (n_ + s.size() + 2 <= kBuffer) {
            // Most texts need no escape and fit the block: one scan, one copy.
            const std::size_t run = JSONUTF8Stream::plainUTF8RunLength(p, s.size(), &validUTF8_);
            if (run == s.size()) {
                char* q = buf_ + n_;
                *q = '"';
                std::memcpy(q + 1, p, run);
                q[run + 1] = '"';
                n_ += run + 2;
                return;
            }
        }
        put('"');
        for (;;) {
            const std::size_t run = JSONUTF8Stream::plainUTF8RunLength(
                p, static_cast<std::size_t>(end - p), &validUTF8_);
            put(p, run);
            p += run;
            if (p == end) break;
            const auto c = static_cast<unsigned char>(*p++);
            switch (c) {
                case '"':
                case '\\':
                    put('\\');
                    put(static_cast<char>(c));
                    break;
                case '\b':
                    put("\\b", 2);
                    break;
                case '\t':
                    put("\\t", 2);
                    break;
                case '\n':
                    put("\\n", 2);
                    break;
                case '\f':
                    put("\\f", 2);
                    break;
                case '\r':
                    put("\\r", 2);
                    break;
                default: {
                    const char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                    put(u, 6);
                }
            }
        }
        put('"');
    }

    std::string& out_;
    const std::size_t maxDepth_;
    bool validUTF8_ = true;
    bool sized_ = false;
    const ns::Array* rows_ = nullptr;  // the array the text's size is judged from
    std::size_t rowsStart_ = 0;
    std::size_t rowsDone_ = 0;
    std::string scratch_;
    std::size_t n_ = 0;
    char buf_[kBuffer];
};

}  // namespace

bool JSONWriter::write(const ns::Value& value, std::string& out) {
    return write(value, out, nullptr);
}

bool JSONWriter::write(const ns::Value& value, std::string& out, bool* validUTF8) {
    error_.clear();
    if (!sortKeys_ && !humanReadable_ && (value.dictionary() || value.array())) {
        std::string text;
        CompactWriter compact(text, maxDepth_);
        if (compact.write(value)) {
            if (validUTF8) *validUTF8 = compact.validUTF8();
            out = std::move(text);
            return true;
        }
    }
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
    if (validUTF8) *validUTF8 = JSONUTF8Stream::isValidUTF8(out.data(), out.size());
    return true;
}

std::optional<ns::Data> JSONWriter::dataWithObject(const ns::Value& value) {
    std::string out;
    if (!write(value, out)) return std::nullopt;
    return ns::Data(out.begin(), out.end());
}

std::optional<std::string> JSONWriter::stringWithObject(const ns::Value& value) {
    std::string out;
    bool valid = false;
    if (!write(value, out, &valid)) return std::nullopt;
    // The bytes must decode as UTF-8 text, as a platform string would require.
    if (!valid) return std::nullopt;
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
