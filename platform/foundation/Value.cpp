#include "platform/foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace ns {

// ---------------------------------------------------------------- Decimal

Decimal Decimal::fromMantissa(std::uint64_t mantissa, int exponent, bool negative) {
    Decimal d;
    d.digits_ = std::to_string(mantissa);
    d.exponent_ = exponent;
    d.negative_ = negative;
    d.normalise();
    return d;
}

std::optional<Decimal> Decimal::fromString(std::string_view t) {
    std::size_t i = 0;
    Decimal d;
    d.digits_.clear();
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        d.negative_ = t[i] == '-';
        ++i;
    }
    bool any = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        d.digits_ += t[i++];
        any = true;
    }
    long long exp = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            d.digits_ += t[i++];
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
            if (e < 100000000) e = e * 10 + (t[i] - '0');
            ++i;
        }
        exp += eneg ? -e : e;
    }
    if (i != t.size()) return std::nullopt;
    exp = std::clamp<long long>(exp, -1000000000LL, 1000000000LL);
    d.exponent_ = static_cast<int>(exp);
    d.normalise();
    return d;
}

Decimal Decimal::notANumber() {
    Decimal d;
    d.nan_ = true;
    return d;
}

void Decimal::normalise() {
    std::size_t nz = digits_.find_first_not_of('0');
    if (nz == std::string::npos) {
        digits_ = "0";
        exponent_ = 0;
        negative_ = false;
        return;
    }
    digits_.erase(0, nz);
    // Trailing zeros move into the exponent so equal numbers compare equal.
    while (digits_.size() > 1 && digits_.back() == '0') {
        digits_.pop_back();
        ++exponent_;
    }
}

std::string Decimal::plainText() const {
    if (nan_) return "NaN";
    std::string out;
    if (negative_) out += '-';
    if (exponent_ >= 0) {
        out += digits_;
        if (digits_ != "0") out.append(static_cast<std::size_t>(std::min(exponent_, 100000)), '0');
        return out;
    }
    std::size_t frac = static_cast<std::size_t>(-static_cast<long long>(exponent_));
    if (frac >= digits_.size()) {
        out += "0.";
        out.append(std::min<std::size_t>(frac - digits_.size(), 100000), '0');
        out += digits_;
    } else {
        out.append(digits_, 0, digits_.size() - frac);
        out += '.';
        out.append(digits_, digits_.size() - frac, std::string::npos);
    }
    return out;
}

double Decimal::toDouble() const {
    if (nan_) return std::nan("");
    std::string t = (negative_ ? "-" : "") + digits_ + "e" + std::to_string(exponent_);
    return std::strtod(t.c_str(), nullptr);
}

bool Decimal::operator==(const Decimal& o) const {
    if (nan_ || o.nan_) return false;
    return negative_ == o.negative_ && digits_ == o.digits_ && exponent_ == o.exponent_;
}

// ---------------------------------------------------------------- Dictionary

struct Dictionary::Index {
    std::unordered_map<std::string_view, std::size_t> map;
};

static constexpr std::size_t kIndexThreshold = 12;

Dictionary::Dictionary() = default;
Dictionary::Dictionary(std::initializer_list<std::pair<std::string, Value>> init) {
    for (const auto& e : init) set(e.first, e.second);
}
Dictionary::Dictionary(const Dictionary& o) : entries_(o.entries_) {}
// Moving the vector keeps each key's characters where they are, so the index stays valid.
Dictionary::Dictionary(Dictionary&& o) noexcept
    : entries_(std::move(o.entries_)), index_(o.index_.exchange(nullptr)) {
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
        delete index_.exchange(o.index_.exchange(nullptr));
        o.entries_.clear();
    }
    return *this;
}
Dictionary::~Dictionary() { dropIndex(); }

void Dictionary::dropIndex() { delete index_.exchange(nullptr, std::memory_order_acq_rel); }

const Dictionary::Index& Dictionary::index() const {
    if (const Index* built = index_.load(std::memory_order_acquire)) return *built;
    auto fresh = std::make_unique<Index>();
    fresh->map.reserve(entries_.size() * 2);
    for (std::size_t i = 0; i < entries_.size(); ++i) fresh->map[entries_[i].first] = i;
    Index* expected = nullptr;
    // The first reader to finish publishes its index; a racing one uses that and drops its own.
    if (index_.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel,
                                       std::memory_order_acquire))
        return *fresh.release();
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
    if (Index* ix = index_.load(std::memory_order_relaxed))
        ix->map[entries_.back().first] = entries_.size() - 1;
}

Dictionary Dictionary::withDistinctEntries(std::vector<Entry>&& entries) {
    Dictionary d;
    d.entries_ = std::move(entries);
    return d;
}

Value& Dictionary::at(std::string_view key) {
    auto i = indexOf(key);
    if (i >= 0) return entries_[static_cast<std::size_t>(i)].second;
    set(std::string(key), Value());
    return entries_.back().second;
}

bool Dictionary::remove(std::string_view key) {
    auto i = indexOf(key);
    if (i < 0) return false;
    entries_.erase(entries_.begin() + i);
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
    return Date{static_cast<double>(us) / 1e6};
}

// ---------------------------------------------------------------- Value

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
    const auto* s = std::get_if<std::string>(&v_);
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
            return std::get<std::string>(v_);
        case Kind::Bool:
            return std::get<bool>(v_) ? "1" : "0";
        case Kind::Signed:
            return std::to_string(std::get<std::int64_t>(v_));
        case Kind::Unsigned:
            return std::to_string(std::get<std::uint64_t>(v_));
        case Kind::Decimal:
            return std::get<ns::Decimal>(v_).plainText();
        case Kind::Double:
            return formatDouble(std::get<double>(v_));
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
        if (v > (INT64_MAX - d) / 10) {
            overflow = true;
            break;
        }
        v = v * 10 + d;
    }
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
            return leadingInteger(std::get<std::string>(v_));
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Signed:
            return std::get<std::int64_t>(v_);
        case Kind::Unsigned:
            return static_cast<long long>(std::get<std::uint64_t>(v_));
        case Kind::Decimal:
        case Kind::Double: {
            double d = doubleValue();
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
    if (const auto* u = std::get_if<std::uint64_t>(&v_)) return *u;
    return static_cast<unsigned long long>(longLongValue());
}

double Value::doubleValue() const {
    switch (kind()) {
        case Kind::String:
            return leadingDouble(std::get<std::string>(v_));
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Signed:
            return static_cast<double>(std::get<std::int64_t>(v_));
        case Kind::Unsigned:
            return static_cast<double>(std::get<std::uint64_t>(v_));
        case Kind::Decimal:
            return std::get<ns::Decimal>(v_).toDouble();
        case Kind::Double:
            return std::get<double>(v_);
        default:
            return 0;
    }
}

bool Value::boolValue() const {
    switch (kind()) {
        case Kind::String: {
            // A text is true when it starts with "Y", "y", "T", "t" or a non-zero digit.
            const auto& s = std::get<std::string>(v_);
            std::size_t i = 0;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            while (i < s.size() && s[i] == '0') ++i;
            if (i >= s.size()) return false;
            char c = s[i];
            return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
        }
        case Kind::Bool:
            return std::get<bool>(v_);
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
    if (const auto* d = std::get_if<ns::Dictionary>(&v_)) return d->get(key);
    return nil();
}

const Value& Value::operator[](std::size_t index) const& {
    if (const auto* a = std::get_if<ns::Array>(&v_)) {
        if (index < a->size()) return (*a)[index];
    }
    return nil();
}

const Value& Value::operator[](int index) const& {
    if (index < 0) return nil();
    return (*this)[static_cast<std::size_t>(index)];
}

std::size_t Value::count() const {
    switch (kind()) {
        case Kind::Array:
            return std::get<ns::Array>(v_).size();
        case Kind::Dictionary:
            return std::get<ns::Dictionary>(v_).size();
        case Kind::String:
            return std::get<std::string>(v_).size();
        case Kind::Data:
            return std::get<ns::Data>(v_).size();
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
    return "?";
}

}  // namespace ns
