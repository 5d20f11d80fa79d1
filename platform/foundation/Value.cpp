/*
 * Implements a number kept in base 10, an insertion-ordered dictionary and the tagged value that
 * holds either of them or a simpler payload. Number text passes through fromString into
 * fromDigits, which normalises it, and equality, plain text and conversion to double all build on
 * that form. Dictionary lookups meet in indexOf, which scans a small dictionary and uses a lazily
 * built hash index for a larger one; that index points into the entries, so changes that relocate
 * or shift them must drop it. Value switches on its kind for each operation, copies heap payloads
 * deeply, and answers a neutral result when the kind does not fit.
 */
#include "platform/foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace ns {

// ---------------------------------------------------------------- Decimal

Decimal::Decimal(const Decimal& o) { copyFrom(o); }

// Ownership of a long number's digit text passes over with the word. Resetting o to plain zero
// keeps its destructor from freeing that text a second time. The tag is not carried here; Value
// sets it itself.
Decimal::Decimal(Decimal&& o) noexcept : w_(o.w_), exponent_(o.exponent_), flags_(o.flags_) {
    o.w_.mantissa = 0;
    o.exponent_ = 0;
    o.flags_ = 0;
}

Decimal& Decimal::operator=(const Decimal& o) {
    // Without this test, assigning a long number to itself would free the digit text before
    // copying from it.
    if (this != &o) {
        if (flags_ & kLong) delete w_.text;
        flags_ = 0;
        copyFrom(o);
    }
    return *this;
}

Decimal& Decimal::operator=(Decimal&& o) noexcept {
    if (this != &o) {
        // The old text must go before w_ is overwritten, because the word is the only pointer to
        // it.
        if (flags_ & kLong) delete w_.text;
        w_ = o.w_;
        exponent_ = o.exponent_;
        flags_ = o.flags_;
        o.w_.mantissa = 0;
        o.exponent_ = 0;
        o.flags_ = 0;
    }
    return *this;
}

// Takes o's number; this holds nothing that must be freed.
void Decimal::copyFrom(const Decimal& o) {
    exponent_ = o.exponent_;
    flags_ = o.flags_;
    if (o.flags_ & kLong)
        w_.text = new std::string(*o.w_.text);
    else
        w_.mantissa = o.w_.mantissa;
}

Decimal Decimal::fromMantissa(std::uint64_t mantissa, int exponent, bool negative) {
    Decimal d;
    // Zero has one form: no sign and exponent 0. The early return also keeps the loop below
    // finite, since 0 % 10 is 0 however often it is divided.
    if (mantissa == 0) return d;
    long long e = exponent;
    // Trailing zeros move into the exponent so equal numbers compare equal.
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        ++e;
    }
    d.w_.mantissa = mantissa;
    d.exponent_ = static_cast<std::int32_t>(e);
    d.flags_ = negative ? kNegative : 0;
    return d;
}

// A normalised number from its digits; they stay text only when they do not fit 64 bits.
Decimal Decimal::fromDigits(bool negative, std::string digits, long long exponent) {
    // Stripping zeros on both sides gives one form per number. For "12.50" the caller passes
    // "1250" with exponent -2; the leading side has nothing to drop, one trailing zero goes, and
    // the result is 125 with exponent -1.
    std::size_t nz = digits.find_first_not_of('0');
    // Digits that are all zeros, or no digits, become plain zero, so "-0.00" loses its sign and
    // its scale.
    if (nz == std::string::npos) return Decimal();
    digits.erase(0, nz);
    std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    digits.resize(last + 1);
    Decimal d;
    d.exponent_ = static_cast<std::int32_t>(exponent);
    d.flags_ = negative ? kNegative : 0;
    static const char kMax[] = "18446744073709551615";
    // Two texts of 20 digits without leading zeros sort the same way as the numbers they spell, so
    // a string comparison with the largest 64-bit value decides whether the loop below can
    // overflow.
    if (digits.size() < 20 || (digits.size() == 20 && digits <= kMax)) {
        std::uint64_t m = 0;
        for (char c : digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        d.w_.mantissa = m;
    } else {
        d.w_.text = new std::string(std::move(digits));
        d.flags_ |= kLong;
    }
    return d;
}

// Gathers the digits of both halves into one string and counts the point as a negative exponent:
// "-12.5e3" gives "125", exponent -1 and then +3, so 2, which reads as -12500.
std::optional<Decimal> Decimal::fromString(std::string_view t) {
    std::size_t i = 0;
    bool negative = false;
    std::string digits;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are accepted, "."
    // and "-" are not.
    bool any = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        digits += t[i++];
        any = true;
    }
    long long exp = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            digits += t[i++];
            --exp;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
            eneg = t[i] == '-';
            ++i;
        }
        if (i >= t.size()) return std::nullopt;
        long long e = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            // Once e has nine digits, further ones are consumed but ignored, so e stays at or
            // below 999999999 and an endless exponent cannot overflow it.
            if (e < 100000000) e = e * 10 + (t[i] - '0');
            ++i;
        }
        exp += eneg ? -e : e;
    }
    // The whole text must be used up, so trailing characters, even a space, make the parse fail.
    if (i != t.size()) return std::nullopt;
    // The bound fits the 32-bit exponent field and leaves room for the trailing zeros that
    // fromDigits adds to it.
    exp = std::clamp<long long>(exp, -1000000000LL, 1000000000LL);
    return fromDigits(negative, std::move(digits), exp);
}

// The mantissa stays 0, so callers must check isNaN before reading digits. Equality answers false
// whenever either side carries this flag.
Decimal Decimal::notANumber() {
    Decimal d;
    d.flags_ = kNaN;
    return d;
}

void Decimal::appendDigits(std::string& out) const {
    if (flags_ & kLong) {
        out += *w_.text;
        return;
    }
    // A 64-bit number has at most 20 digits. to_chars writes no terminator, so the length comes
    // from the end pointer it returns.
    char buf[24];
    out.append(
        buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, w_.mantissa).ptr - buf));
}

std::string Decimal::digits() const {
    std::string out;
    appendDigits(out);
    return out;
}

std::string Decimal::plainText() const {
    std::string out;
    appendPlainText(out);
    return out;
}

void Decimal::appendPlainText(std::string& out) const {
    if (flags_ & kNaN) {
        out += "NaN";
        return;
    }
    if (flags_ & kNegative) out += '-';
    // out may already hold the caller's text and a sign, so every position below counts from here
    // and not from the front of the string.
    const std::size_t start = out.size();
    appendDigits(out);
    const std::size_t n = out.size() - start;
    if (exponent_ >= 0) {
        // Zero takes no padding. Other numbers get one zero per exponent step, up to 100000, which
        // bounds the length: 125 with exponent 2 becomes "12500".
        if (n != 1 || out[start] != '0')
            out.append(static_cast<std::size_t>(std::min(exponent_, 100000)), '0');
        return;
    }
    // Number of digits after the point. Widening before the negation keeps the smallest 32-bit
    // exponent from overflowing.
    std::size_t frac = static_cast<std::size_t>(-static_cast<long long>(exponent_));
    // With 5 and exponent -3, frac is 3 and n is 1, so zeros is 2; four '0' go in front to make
    // "00005", and the second one turns into the point: "0.005". With 125 and exponent -1 the
    // other branch puts the point before the last digit: "12.5".
    if (frac >= n) {
        // "0." and the leading zeros go in front of the digits.
        const std::size_t zeros = std::min<std::size_t>(frac - n, 100000);
        out.insert(start, zeros + 2, '0');
        out[start + 1] = '.';
    } else {
        out.insert(start + n - frac, 1, '.');
    }
}

double Decimal::toDouble() const {
    if (flags_ & kNaN) return std::nan("");
    // Builds text such as "125e-1" and leaves the rounding to strtod. The text never holds a
    // decimal point, so the locale's choice of point does not matter. Exponents beyond the range
    // of a double end as infinity or zero.
    std::string t = negative() ? "-" : "";
    appendDigits(t);
    t += 'e';
    t += std::to_string(exponent_);
    return std::strtod(t.c_str(), nullptr);
}

bool Decimal::operator==(const Decimal& o) const {
    // NaN equals nothing, itself included, so an array or dictionary holding one does not equal
    // its own copy.
    if ((flags_ | o.flags_) & kNaN) return false;
    // Normalised numbers have one sign, exponent and storage form each, so a difference in any of
    // them settles the answer without comparing digits.
    if (flags_ != o.flags_ || exponent_ != o.exponent_) return false;
    return (flags_ & kLong) ? *w_.text == *o.w_.text : w_.mantissa == o.w_.mantissa;
}

// ---------------------------------------------------------------- Dictionary

struct Dictionary::Index {
    // Maps a key to its position in entries_. The views borrow the characters of the stored keys,
    // so the map is usable only while those strings stay where they are.
    std::unordered_map<std::string_view, std::size_t> map;
};

// Dictionaries with fewer entries than this are scanned and never allocate an index.
static constexpr std::size_t kIndexThreshold = 12;

Dictionary::Dictionary() = default;
Dictionary::Dictionary(std::initializer_list<std::pair<std::string, Value>> init) {
    for (const auto& e : init) set(e.first, e.second);
}
// The index is left out on purpose: its views point into o's keys. The copy builds its own when a
// lookup needs it.
Dictionary::Dictionary(const Dictionary& o) : entries_(o.entries_) {}
// Moving the vector keeps each key's characters where they are, so the index stays valid.
Dictionary::Dictionary(Dictionary&& o) noexcept
    : entries_(std::move(o.entries_)), index_(o.index_.exchange(nullptr)) {
    // A moved-from vector need not be empty by the standard; clearing it makes o a usable empty
    // dictionary that matches its null index.
    o.entries_.clear();
}
Dictionary& Dictionary::operator=(const Dictionary& o) {
    if (this != &o) {
        entries_ = o.entries_;
        dropIndex();
    }
    return *this;
}
Dictionary& Dictionary::operator=(Dictionary&& o) noexcept {
    if (this != &o) {
        entries_ = std::move(o.entries_);
        // The index has to travel with the entries it points into. The inner exchange takes it
        // from o, the outer one installs it and hands back the old index for deletion.
        delete index_.exchange(o.index_.exchange(nullptr));
        o.entries_.clear();
    }
    return *this;
}
Dictionary::~Dictionary() { dropIndex(); }

void Dictionary::dropIndex() {
    // Most dictionaries never build an index; skip the locked exchange for them.
    if (index_.load(std::memory_order_acquire) != nullptr)
        delete index_.exchange(nullptr, std::memory_order_acq_rel);
}

const Dictionary::Index& Dictionary::index() const {
    // The acquire load pairs with the release in the exchange below, so a reader that sees the
    // pointer also sees the completed map.
    if (const Index* built = index_.load(std::memory_order_acquire)) return *built;
    auto fresh = std::make_unique<Index>();
    fresh->map.reserve(entries_.size() * 2);
    for (std::size_t i = 0; i < entries_.size(); ++i) fresh->map[entries_[i].first] = i;
    Index* expected = nullptr;
    // The first reader to finish publishes its index; a racing one uses that and drops its own.
    if (index_.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel,
                                       std::memory_order_acquire))
        return *fresh.release();
    // A failed exchange stores the winner's pointer in expected, and fresh frees the losing map on
    // return.
    return *expected;
}

std::ptrdiff_t Dictionary::indexOf(std::string_view key) const {
    if (entries_.size() < kIndexThreshold) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    const Index& ix = index();
    auto it = ix.map.find(key);
    return it == ix.map.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

bool Dictionary::contains(std::string_view key) const { return indexOf(key) >= 0; }

const Value& Dictionary::get(std::string_view key) const {
    auto i = indexOf(key);
    return i < 0 ? Value::nil() : entries_[static_cast<std::size_t>(i)].second;
}

// The pointer is good only until entries are added, removed or replaced as a whole, since they
// live in a vector.
Value* Dictionary::find(std::string_view key) {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

const Value* Dictionary::find(std::string_view key) const {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

void Dictionary::set(std::string key, Value value) {
    auto i = indexOf(key);
    if (i >= 0) {
        entries_[static_cast<std::size_t>(i)].second = std::move(value);
        return;
    }
    // Growing the vector moves the keys the index points into; drop it and rebuild lazily.
    if (entries_.size() == entries_.capacity()) dropIndex();
    entries_.emplace_back(std::move(key), std::move(value));
    // The view must come from the stored key, as the parameter has been moved from and ends with
    // this call. A relaxed load is enough because a change requires that nobody else uses the
    // dictionary.
    if (Index* ix = index_.load(std::memory_order_relaxed))
        ix->map[entries_.back().first] = entries_.size() - 1;
}

// Skips the lookup that set does for each entry, so nothing checks for duplicates. With a repeated
// key, a scan would find the first entry but the index the last, and the answer would change with
// the size.
Dictionary Dictionary::withDistinctEntries(std::vector<Entry>&& entries) {
    Dictionary d;
    d.entries_ = std::move(entries);
    return d;
}

Value& Dictionary::at(std::string_view key) {
    auto i = indexOf(key);
    if (i >= 0) return entries_[static_cast<std::size_t>(i)].second;
    set(std::string(key), Value());
    // A missing key was just appended, so it is the last entry. The reference lasts only until the
    // next insertion or removal.
    return entries_.back().second;
}

bool Dictionary::remove(std::string_view key) {
    auto i = indexOf(key);
    if (i < 0) return false;
    entries_.erase(entries_.begin() + i);
    // Later entries have moved down one place, so both the positions and the key views in the
    // index are stale.
    dropIndex();
    return true;
}

void Dictionary::clear() {
    entries_.clear();
    dropIndex();
}

void Dictionary::addEntriesFrom(const Dictionary& other) {
    for (const auto& e : other.entries_) set(e.first, e.second);
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> k;
    k.reserve(entries_.size());
    for (const auto& e : entries_) k.push_back(e.first);
    return k;
}

bool Dictionary::operator==(const Dictionary& o) const {
    // Keys are distinct, so equal sizes plus a match for each entry on this side prove equality.
    // Order plays no part.
    if (entries_.size() != o.entries_.size()) return false;
    for (const auto& e : entries_) {
        const Value* v = o.find(e.first);
        if (!v || !(*v == e.second)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- Date

Date Date::now() {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Dividing as a double keeps the fraction: 1500000 microseconds become 1.5 seconds.
    return Date{static_cast<double>(us) / 1e6};
}

// ---------------------------------------------------------------- Value

// A large answer holds millions of values; each is a kind and one word.
static_assert(sizeof(Value) == 16);

// Each heap payload is duplicated, and containers copy their elements through this same
// constructor, so a copy shares nothing with o but costs time in proportion to the whole tree.
Value::Value(const Value& o) {
    switch (o.kind()) {
        case Kind::Decimal:
            s_.copyFrom(o.s_);
            break;
        case Kind::String:
            s_.w_.string = new std::string(*o.s_.w_.string);
            break;
        case Kind::Data:
            s_.w_.data = new ns::Data(*o.s_.w_.data);
            break;
        case Kind::Array:
            s_.w_.array = new ns::Array(*o.s_.w_.array);
            break;
        case Kind::Dictionary:
            s_.w_.dict = new ns::Dictionary(*o.s_.w_.dict);
            break;
        default:
            // Nil, null, flags, plain numbers and dates fit entirely in the word, so copying it is
            // enough.
            s_.w_ = o.s_.w_;
            break;
    }
    // copyFrom leaves the tag alone, so it is set here for decimals as well as the other kinds.
    s_.tag_ = o.s_.tag_;
}

// The destructor calls this for the kinds from String to Dictionary, which must therefore stay
// adjacent in Kind. Decimals do not come here: s_ frees its own digit text, guided by its flags.
void Value::release() {
    switch (kind()) {
        case Kind::String:
            delete s_.w_.string;
            break;
        case Kind::Data:
            delete s_.w_.data;
            break;
        case Kind::Array:
            delete s_.w_.array;
            break;
        case Kind::Dictionary:
            delete s_.w_.dict;
            break;
        default:
            break;
    }
    s_.tag_ = tag(Kind::Nil);
    s_.w_.mantissa = 0;
}

bool Value::operator==(const Value& o) const {
    // Kinds are never converted for comparison, so a signed 1, an unsigned 1 and true are all
    // different.
    if (s_.tag_ != o.s_.tag_) return false;
    switch (kind()) {
        case Kind::Nil:
        case Kind::Null:
            return true;
        case Kind::Bool:
            return s_.w_.b == o.s_.w_.b;
        case Kind::Signed:
            return s_.w_.i == o.s_.w_.i;
        case Kind::Unsigned:
            return s_.w_.mantissa == o.s_.w_.mantissa;
        case Kind::Decimal:
            return s_ == o.s_;
        case Kind::Double:
            return s_.w_.d == o.s_.w_.d;
        case Kind::String:
            return *s_.w_.string == *o.s_.w_.string;
        case Kind::Data:
            return *s_.w_.data == *o.s_.w_.data;
        case Kind::Array:
            return *s_.w_.array == *o.s_.w_.array;
        case Kind::Dictionary:
            return *s_.w_.dict == *o.s_.w_.dict;
        case Kind::Date:
            return s_.w_.date == o.s_.w_.date;
    }
    return false;
}

// One shared object that lives until the program ends, which lets lookups return a reference even
// when there is nothing to refer to.
const Value& Value::nil() {
    static const Value n;
    return n;
}

bool Value::isNumber() const {
    switch (kind()) {
        case Kind::Bool:
        case Kind::Signed:
        case Kind::Unsigned:
        case Kind::Decimal:
        case Kind::Double:
            return true;
        default:
            return false;
    }
}

const std::string& Value::str() const& {
    static const std::string empty;
    const auto* s = (is(Kind::String) ? s_.w_.string : nullptr);
    return s ? *s : empty;
}

static std::string formatDouble(double d) {
    // The platform's number description: up to 17 significant digits, shortest that round-trips.
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

std::string Value::stringValue() const {
    switch (kind()) {
        case Kind::String:
            return *s_.w_.string;
        case Kind::Bool:
            return s_.w_.b ? "1" : "0";
        case Kind::Signed:
            return std::to_string(s_.w_.i);
        case Kind::Unsigned:
            return std::to_string(s_.w_.mantissa);
        case Kind::Decimal:
            return s_.plainText();
        case Kind::Double:
            return formatDouble(s_.w_.d);
        default:
            return "";
    }
}

// Leading-number reading of a text, as the platform's intValue and doubleValue do.
static long long leadingInteger(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long long v = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int d = s[i] - '0';
        // Tests before multiplying, so v never overflows. At 922337203685477580 a next digit of 7
        // still passes and gives INT64_MAX, while 8 stops the loop.
        if (v > (INT64_MAX - d) / 10) {
            overflow = true;
            break;
        }
        v = v * 10 + d;
    }
    // Too large a number sticks to the nearest limit. The digits of INT64_MIN also take this path
    // when negative, and still give the exact result.
    if (overflow) return neg ? INT64_MIN : INT64_MAX;
    return neg ? -v : v;
}

static double leadingDouble(const std::string& s) {
    const char* p = s.c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(p, &end);
    if (end == p) return 0;
    return d;
}

long long Value::longLongValue() const {
    switch (kind()) {
        case Kind::String:
            // Only an integer is read here, so "1e3" gives 1, whereas doubleValue gives 1000 for
            // the same text.
            return leadingInteger(*s_.w_.string);
        case Kind::Bool:
            return s_.w_.b ? 1 : 0;
        case Kind::Signed:
            return s_.w_.i;
        case Kind::Unsigned:
            return static_cast<long long>(s_.w_.mantissa);
        case Kind::Decimal:
        case Kind::Double: {
            // Decimals pass through a double as well, so integers above 2^53 may lose their last
            // digits: 9007199254740993 comes out as 9007199254740992.
            double d = doubleValue();
            // NaN fails both comparisons below and would reach the cast, which is undefined for
            // it, as it is for values outside the 64-bit range.
            if (std::isnan(d)) return 0;
            if (d >= 9.2e18) return INT64_MAX;
            if (d <= -9.2e18) return INT64_MIN;
            return static_cast<long long>(d);
        }
        default:
            return 0;
    }
}

unsigned long long Value::unsignedLongLongValue() const {
    if (const auto* u = unsignedNumber()) return *u;
    // Other kinds go through the signed reading, so -1 wraps to 18446744073709551615.
    return static_cast<unsigned long long>(longLongValue());
}

double Value::doubleValue() const {
    switch (kind()) {
        case Kind::String:
            return leadingDouble(*s_.w_.string);
        case Kind::Bool:
            return s_.w_.b ? 1 : 0;
        case Kind::Signed:
            return static_cast<double>(s_.w_.i);
        case Kind::Unsigned:
            return static_cast<double>(s_.w_.mantissa);
        case Kind::Decimal:
            return s_.toDouble();
        case Kind::Double:
            return s_.w_.d;
        default:
            return 0;
    }
}

bool Value::boolValue() const {
    switch (kind()) {
        case Kind::String: {
            // A text is true when it starts with "Y", "y", "T", "t" or a non-zero digit.
            const auto& s = *s_.w_.string;
            // Blanks, one sign and zeros are skipped before a single character decides: " -007" is
            // true because of the 7, while "000" and "NO" are false.
            std::size_t i = 0;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            while (i < s.size() && s[i] == '0') ++i;
            if (i >= s.size()) return false;
            char c = s[i];
            return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
        }
        case Kind::Bool:
            return s_.w_.b;
        case Kind::Decimal:
        case Kind::Double:
            return doubleValue() != 0;
        case Kind::Signed:
        case Kind::Unsigned:
            return longLongValue() != 0;
        default:
            return false;
    }
}

const Value& Value::operator[](std::string_view key) const& {
    if (const auto* d = dictionary()) return d->get(key);
    return nil();
}

const Value& Value::operator[](std::size_t index) const& {
    if (const auto* a = array()) {
        if (index < a->size()) return (*a)[index];
    }
    return nil();
}

// A literal such as v[0] matches this overload exactly; without it, 0 would convert equally well
// to an index and to a null key pointer, and the call would be ambiguous.
const Value& Value::operator[](int index) const& {
    if (index < 0) return nil();
    return (*this)[static_cast<std::size_t>(index)];
}

std::size_t Value::count() const {
    switch (kind()) {
        case Kind::Array:
            return s_.w_.array->size();
        case Kind::Dictionary:
            return s_.w_.dict->size();
        case Kind::String:
            return s_.w_.string->size();
        case Kind::Data:
            return s_.w_.data->size();
        default:
            return 0;
    }
}

const char* Value::kindName(Kind k) {
    switch (k) {
        case Kind::Nil:
            return "nil";
        case Kind::Null:
            return "NSNull";
        case Kind::Bool:
        case Kind::Signed:
        case Kind::Unsigned:
        case Kind::Double:
            return "NSNumber";
        case Kind::Decimal:
            return "NSDecimalNumber";
        case Kind::String:
            return "NSString";
        case Kind::Data:
            return "NSData";
        case Kind::Array:
            return "NSArray";
        case Kind::Dictionary:
            return "NSDictionary";
        case Kind::Date:
            return "NSDate";
    }
    // Reached only when k holds a number that matches no enumerator.
    return "?";
}

}  // namespace ns
