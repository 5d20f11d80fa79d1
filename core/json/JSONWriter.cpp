#include "core/json/JSONWriter.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/json/JSONUTF8Stream.h"

namespace core {

namespace {

std::uint64_t load64(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
std::uint32_t load32(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}
void store64(char* q, std::uint64_t w) { std::memcpy(q, &w, 8); }
void store32(char* q, std::uint32_t w) { std::memcpy(q, &w, 4); }

// Short copies and comparisons in (overlapping) words: no call, no loop over bytes. Most texts,
// keys and numbers of a document are a few bytes long.
[[gnu::always_inline]] inline void copyShort(char* q, const char* p, std::size_t n) {
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) store64(q + i, load64(p + i));
        store64(q + n - 8, load64(p + n - 8));
    } else if (n >= 4) {
        const std::uint32_t a = load32(p), b = load32(p + n - 4);
        store32(q, a);
        store32(q + n - 4, b);
    } else if (n) {
        // One to three bytes: first, middle and last cover them.
        const char a = p[0], m = p[n / 2], z = p[n - 1];
        q[0] = a;
        q[n / 2] = m;
        q[n - 1] = z;
    }
}
[[gnu::always_inline]] inline bool sameShort(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (load64(a + i) != load64(b + i)) return false;
        return load64(a + n - 8) == load64(b + n - 8);
    }
    if (n >= 4) return load32(a) == load32(b) && load32(a + n - 4) == load32(b + n - 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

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
    // Texts up to this long are remembered per column (below).
    static constexpr std::size_t kMemoBytes = 48;
    static constexpr std::size_t kMemoColumns = 32;

    // The last text written as the key or as the value at one place of an object, when it was
    // valid UTF-8 needing no escape. The rows of an answer repeat their keys and many of their
    // values (a status, a type, the merchant), and an equal text is copied without a check.
    struct Memo {
        std::size_t size = SIZE_MAX;  // none yet
        char bytes[kMemoBytes];
    };

    void flush() {
        if (!sized_) {
            sized_ = true;
            sizeOutput();
        } else if (out_.size() + n_ > out_.capacity()) {
            // Later rows came out longer than the first ones.
            sizeOutput();
        }
        out_.append(buf_, n_);
        n_ = 0;
    }
    // When the buffer first fills, and again should the text outgrow it: room for the whole
    // text, judged from the array with many elements being written (the rows of an answer are
    // alike), so the text does not grow by doubling (copying itself and touching twice its size
    // in fresh pages).
    void sizeOutput() {
        if (!rows_ || rowsDone_ == 0) return;
        const std::size_t written = out_.size() + n_;
        const double perRow =
            static_cast<double>(written - rowsStart_) / static_cast<double>(rowsDone_);
        const double left = static_cast<double>(rows_->size() - rowsDone_);
        std::size_t want = written + static_cast<std::size_t>(perRow * 1.1 * left) + 4096;
        // A second misjudgement still grows the text geometrically.
        if (out_.capacity() > 0) want = std::max(want, out_.capacity() + out_.capacity() / 2);
        out_.reserve(want);
        adviseHugePages();
    }
    // A text of many megabytes is laid in huge pages where the system gives them on request:
    // otherwise each 4 KB of it costs a page fault when first written (some 5,000 for 20 MB,
    // measured at a sixth to a fifth of the writer's time).
    void adviseHugePages() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
        if (out_.capacity() < 4 * kHuge) return;
        const auto start = reinterpret_cast<std::uintptr_t>(out_.data() + out_.size());
        const auto from = (start + kHuge - 1) & ~(kHuge - 1);
        const auto to =
            (reinterpret_cast<std::uintptr_t>(out_.data()) + out_.capacity()) & ~(kHuge - 1);
        // Only a hint: where it is refused, the text is written in ordinary pages.
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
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
        std::size_t column = 0;
        for (const auto& e : dict) {
            if (column) put(',');
            const bool memo = column < kMemoColumns;
            string(e.first, memo ? &keys_[column] : nullptr);
            put(':');
            const ns::Value& v = e.second;
            if (v.isString())
                string(v.str(), memo ? &values_[column] : nullptr);
            else if (!value(v, depth))
                return false;
            ++column;
        }
        put('}');
        return true;
    }

    // A large document does not fit the caches, and each row is reached through pointers (the
    // row, its entries, each text), so the writer would wait on memory at every step. The parts
    // of the coming rows are fetched ahead, a stage at a time: the row, then its entries, then
    // its texts. (Inlined into the loop: as a call of its own, GCC drops it for having no
    // effect.)
    [[gnu::always_inline]] static void fetchAhead(const ns::Array& items, std::size_t i) {
        const std::size_t n = items.size();
        if (i + 8 < n)
            if (const ns::Dictionary* d = items[i + 8].dictionary()) __builtin_prefetch(d);
        if (i + 4 < n)
            if (const ns::Dictionary* d = items[i + 4].dictionary(); d && !d->empty()) {
                const char* a = reinterpret_cast<const char*>(&*d->begin());
                const char* b = reinterpret_cast<const char*>(&*(d->end() - 1) + 1);
                for (; a < b; a += 64) __builtin_prefetch(a);
            }
        if (i + 2 < n)
            if (const ns::Dictionary* d = items[i + 2].dictionary())
                for (const auto& e : *d)
                    if (e.second.isString()) __builtin_prefetch(&e.second.str());
    }

    bool array(const ns::Array& items, std::size_t depth) {
        if (maxDepth_ != 0 && depth > maxDepth_) return false;
        put('[');
        if (!sized_ && !rows_ && items.size() >= 64) {
            rows_ = &items;
            rowsStart_ = out_.size() + n_;
        }
        // Rows of a document of several megabytes.
        const bool ahead = items.size() >= 8192 && items[0].isDictionary();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) put(',');
            if (&items == rows_) rowsDone_ = i;
            if (ahead) fetchAhead(items, i);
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
                string(v.str(), nullptr);
                return true;
            case ns::Value::Kind::Null:
                room(4);
                std::memcpy(buf_ + n_, "null", 4);
                n_ += 4;
                return true;
            case ns::Value::Kind::Bool:
                room(5);
                if (*v.boolean()) {
                    std::memcpy(buf_ + n_, "true", 4);
                    n_ += 4;
                } else {
                    std::memcpy(buf_ + n_, "false", 5);
                    n_ += 5;
                }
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
        // Digits fit 64 bits; at most 24 zeros on either side. The longest form, "-0." with 24
        // zeros and 20 digits, fits the room taken; zeros are laid down three words at a time
        // and the digits written over the ones not wanted.
        static constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
        const std::uint64_t m = *mantissa;
        char digits[24];
        const std::size_t n =
            static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, m).ptr - digits);
        room(64);
        char* p = buf_ + n_;
        if (d.negative()) *p++ = '-';
        if (e >= 0) {
            copyShort(p, digits, n);
            p += n;
            if (m != 0) {
                store64(p, kZeros);
                store64(p + 8, kZeros);
                store64(p + 16, kZeros);
                p += e;
            }
        } else {
            const std::size_t frac = static_cast<std::size_t>(-e);
            if (frac >= n) {
                *p++ = '0';
                *p++ = '.';
                store64(p, kZeros);
                store64(p + 8, kZeros);
                store64(p + 16, kZeros);
                p += frac - n;
                copyShort(p, digits, n);
                p += n;
            } else {
                copyShort(p, digits, n - frac);
                p += n - frac;
                *p++ = '.';
                copyShort(p, digits + n - frac, frac);
                p += frac;
            }
        }
        n_ = static_cast<std::size_t>(p - buf_);
        return true;
    }

    // The quoted text; `memo`, when given, is the place's memory of its last clean text.
    [[gnu::always_inline]] void string(std::string_view s, Memo* memo) {
        const char* p = s.data();
        const std::size_t size = s.size();
        if (memo && memo->size == size && sameShort(p, memo->bytes, size)) {
            room(size + 2);
            char* q = buf_ + n_;
            q[0] = '"';
            copyShort(q + 1, p, size);
            q[size + 1] = '"';
            n_ += size + 2;
            return;
        }
        checkedString(s, memo);
    }
    void checkedString(std::string_view s, Memo* memo) {
        const char* p = s.data();
        const std::size_t size = s.size();
        if (size <= kMemoBytes) {
            room(size + 2);
            char* q = buf_ + n_;
            bool valid = true;
            const std::size_t run = JSONUTF8Stream::plainUTF8RunLength(p, size, &valid);
            if (run == size) {
                q[0] = '"';
                copyShort(q + 1, p, size);
                q[size + 1] = '"';
                n_ += size + 2;
                if (!valid) {
                    validUTF8_ = false;
                } else if (memo) {
                    memo->size = size;
                    copyShort(memo->bytes, p, size);
                }
                return;
            }
            if (!valid) validUTF8_ = false;
            escaped(p, p + size, run);
            return;
        }
        if (n_ + size + 2 <= kBuffer) {
            // Most texts need no escape and fit the block: one scan, one copy.
            const std::size_t run = JSONUTF8Stream::plainUTF8RunLength(p, size, &validUTF8_);
            if (run == size) {
                char* q = buf_ + n_;
                *q = '"';
                std::memcpy(q + 1, p, run);
                q[run + 1] = '"';
                n_ += run + 2;
                return;
            }
            escaped(p, p + size, run);
            return;
        }
        escaped(p, p + size, JSONUTF8Stream::plainUTF8RunLength(p, size, &validUTF8_));
    }

    // A text with escapes; its first `run` bytes, already checked, need none.
    void escaped(const char* p, const char* end, std::size_t run) {
        static const char hex[] = "0123456789abcdef";
        put('"');
        for (;;) {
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
            run = JSONUTF8Stream::plainUTF8RunLength(p, static_cast<std::size_t>(end - p),
                                                     &validUTF8_);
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
    Memo keys_[kMemoColumns];
    Memo values_[kMemoColumns];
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
