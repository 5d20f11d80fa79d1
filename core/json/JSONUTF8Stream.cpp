#include "core/json/JSONUTF8Stream.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace core {

namespace {

constexpr std::array<bool, 256> makeStopTable() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = true;
    t['"'] = true;
    t['\\'] = true;
    return t;
}
constexpr std::array<bool, 256> kStop = makeStopTable();

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Nonzero when some byte of w may be below 0x20, a quotation mark or a backslash.
inline std::uint64_t mayStop(std::uint64_t w) {
    std::uint64_t q = w ^ (kOnes * '"');
    std::uint64_t b = w ^ (kOnes * '\\');
    std::uint64_t zq = (q - kOnes) & ~q;
    std::uint64_t zb = (b - kOnes) & ~b;
    std::uint64_t lt = (w - kOnes * 0x20) & ~w;
    return (zq | zb | lt) & kHighs;
}

// Lead bytes of three-byte sequences that take any continuation bytes: E1..EC, EE, EF (E0 and
// ED limit the second byte).
inline bool freeLead3(unsigned c) { return c - 0xE1 <= 0xEF - 0xE1 && c != 0xED; }

}  // namespace

JSONUTF8Stream::JSONUTF8Stream() { bytes_ = data_.data(); }

void JSONUTF8Stream::appendData(const char* bytes, std::size_t length) {
    if (index_ >= length_ && length > 0) {
        // Nothing unread: read the caller's bytes in place until retainUnread().
        data_.clear();
        bytes_ = bytes;
        length_ = length;
        index_ = 0;
        return;
    }
    retainUnread();
    if (data_.capacity() < 4096) data_.reserve(4096);
    data_.append(bytes, length);
    bytes_ = data_.data();
    length_ = data_.size();
}

void JSONUTF8Stream::retainUnread() {
    if (bytes_ == data_.data()) {
        if (index_ > 0) data_.erase(0, index_);
    } else if (index_ < length_) {
        // The buffer is only set up once bytes must be kept.
        if (data_.capacity() < 4096) data_.reserve(4096);
        data_.assign(bytes_ + index_, length_ - index_);
    } else {
        data_.clear();
    }
    index_ = 0;
    bytes_ = data_.data();
    length_ = data_.size();
}

bool JSONUTF8Stream::getRetainedStringFragment(std::string_view* fragment, bool* ascii) {
    const char* b = bytes_;
    std::size_t n = length_;
    std::size_t i = index_;
    std::uint64_t high = 0;
    while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, b + i, 8);
        if (mayStop(w)) break;
        high |= w;
        i += 8;
    }
    while (i < n && !kStop[static_cast<unsigned char>(b[i])]) {
        high |= static_cast<unsigned char>(b[i]);
        ++i;
    }
    if (i >= n) return false;
    if (ascii) *ascii = (high & kHighs) == 0;
    *fragment = std::string_view(b + index_, i - index_);
    index_ = i;
    return true;
}

bool JSONUTF8Stream::skipCharacters(const char* chars, std::size_t length) {
    if (!haveRemainingCharacters(length)) return false;
    if (std::memcmp(bytes_ + index_, chars, length) != 0) return false;
    index_ += length;
    return true;
}

bool JSONUTF8Stream::stringWithRange(std::size_t location, std::size_t length,
                                     std::string* out) const {
    if (location > length_ || length > length_ - location) return false;
    if (!isValidUTF8(bytes_ + location, length)) return false;
    out->assign(bytes_ + location, length);
    return true;
}

bool JSONUTF8Stream::isValidUTF8(const char* bytes, std::size_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + length;
    for (;;) {
        // A run of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & kHighs) break;
            p += 8;
        }
        while (p < end && *p < 0x80) ++p;
        if (p == end) return true;
        // A run of multi-byte sequences.
        while (p < end && *p >= 0x80) {
            const unsigned c = *p;
            if (c >= 0xE0 && c <= 0xEF) {
                if (end - p < 3) return false;
                const unsigned c1 = p[1];
                if ((c1 & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return false;
                if (c == 0xE0 && c1 < 0xA0) return false;  // overlong
                if (c == 0xED && c1 > 0x9F) return false;  // surrogate
                p += 3;
            } else if (c >= 0xC2 && c <= 0xDF) {
                if (end - p < 2 || (p[1] & 0xC0) != 0x80) return false;
                p += 2;
            } else if (c >= 0xF0 && c <= 0xF4) {
                if (end - p < 4) return false;
                const unsigned c1 = p[1];
                if ((c1 & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
                    return false;
                if (c == 0xF0 && c1 < 0x90) return false;  // overlong
                if (c == 0xF4 && c1 > 0x8F) return false;  // above U+10FFFF
                p += 4;
            } else {
                return false;
            }
        }
    }
}

std::size_t JSONUTF8Stream::plainRunLength(const char* bytes, std::size_t length,
                                           std::uint64_t* high) {
    std::size_t i = 0;
    std::uint64_t h = 0;
    while (i + 8 <= length) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        if (mayStop(w)) break;
        h |= w;
        i += 8;
    }
    while (i < length && !kStop[static_cast<unsigned char>(bytes[i])]) {
        h |= static_cast<unsigned char>(bytes[i]);
        ++i;
    }
    if (high) *high |= h & kHighs;
    return i;
}

std::size_t JSONUTF8Stream::plainUTF8RunLength(const char* bytes, std::size_t length, bool* valid) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (;;) {
        // ASCII without a stop byte, eight bytes at a time; the last few in the word that ends
        // the text, read over bytes already passed.
        while (i + 8 <= length) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & kHighs) || mayStop(w)) break;
            i += 8;
        }
        if (i >= length) return length;
        if (length >= 8 && i + 8 > length) {
            std::uint64_t w;
            std::memcpy(&w, p + length - 8, 8);
            if (!(w & kHighs) && !mayStop(w)) return length;
        }
        const unsigned c = p[i];
        if (c < 0x80) {
            if (kStop[c]) return i;
            ++i;
            continue;
        }
        // A multi-byte sequence; its bytes are all 0x80 and up, so none ends the run.
        const std::size_t left = length - i;
        if (freeLead3(c)) {
            // Most of Chinese text (and its full-width punctuation): three bytes each, no range
            // limits on the second byte; a whole run of them is checked here, two characters
            // to a word while eight bytes are left.
            std::size_t k = i;
            while (length - k >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p + k, 8);
                // Lead, continuation, continuation, lead, continuation, continuation.
                if ((w & 0x0000C0C0F0C0C0F0ULL) != 0x00008080E08080E0ULL) break;
                if (!freeLead3(static_cast<unsigned>(w & 0xFF)) ||
                    !freeLead3(static_cast<unsigned>((w >> 24) & 0xFF)))
                    break;
                k += 6;
            }
            while (length - k >= 3 && freeLead3(p[k])) {
                std::uint16_t tail;
                std::memcpy(&tail, p + k + 1, 2);
                if ((tail & 0xC0C0) != 0x8080) break;
                k += 3;
            }
            if (k != i) {
                i = k;
                continue;
            }
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (left >= 3) {
                std::uint16_t tail;
                std::memcpy(&tail, p + i + 1, 2);
                const unsigned c1 = p[i + 1];
                if ((tail & 0xC0C0) == 0x8080 && (c != 0xE0 || c1 >= 0xA0) &&
                    (c != 0xED || c1 <= 0x9F)) {
                    i += 3;
                    continue;
                }
            }
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (left >= 2 && (p[i + 1] & 0xC0) == 0x80) {
                i += 2;
                continue;
            }
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (left >= 4) {
                const unsigned c1 = p[i + 1];
                if ((c1 & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80 && (p[i + 3] & 0xC0) == 0x80 &&
                    (c != 0xF0 || c1 >= 0x90) && (c != 0xF4 || c1 <= 0x8F)) {
                    i += 4;
                    continue;
                }
            }
        }
        *valid = false;
        return i + plainRunLength(bytes + i, length - i);
    }
}

}  // namespace core
