#pragma once
// The dynamic value every dictionary, answer, plist and JSON document is made of.
//
// A missing entry (nil), a JSON null and an empty text are three different things. Reading a
// missing or mismatched entry never fails: like messaging nil, it answers an empty text, 0 or
// false, and indexing it answers nil again.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ns {

class Value;

using Data = std::vector<std::uint8_t>;
using Array = std::vector<Value>;

class Dictionary;

// A point in time, seconds since 1970 in UTC.
struct Date {
    double secondsSince1970 = 0;
    static Date now();
    bool operator==(const Date& o) const = default;
};

// A base-10 number: (-1)^negative * digits * 10^exponent. Numbers whose digits fit 64 bits (all
// that the JSON parser makes below 19 digits) keep them as an integer; longer ones, read from
// JSON, keep every digit as text. Always normalised, so equal numbers compare equal.
class Decimal {
  public:
    Decimal() = default;
    Decimal(const Decimal& o);
    Decimal(Decimal&& o) noexcept;
    Decimal& operator=(const Decimal& o);
    Decimal& operator=(Decimal&& o) noexcept;
    ~Decimal() {
        if (flags_ & kLong) delete w_.text;
    }

    static Decimal fromMantissa(std::uint64_t mantissa, int exponent, bool negative);
    // Parses a JSON-style number text ("-12.5e3"). Answers nullopt on anything else.
    static std::optional<Decimal> fromString(std::string_view text);
    static Decimal notANumber();

    bool isNaN() const { return flags_ & kNaN; }
    bool negative() const { return flags_ & kNegative; }
    // The significant digits as ASCII text, without leading or trailing zeros ("0" for zero).
    std::string digits() const;
    // The digits as one integer, or nullptr when they do not fit 64 bits.
    const std::uint64_t* mantissa() const { return (flags_ & kLong) ? nullptr : &w_.mantissa; }
    int exponent() const { return exponent_; }

    // Plain decimal notation, never an exponent: "1000", "-0.5", "NaN".
    std::string plainText() const;
    // The same text, appended.
    void appendPlainText(std::string& out) const;
    double toDouble() const;

    bool operator==(const Decimal& o) const;

  private:
    friend class Value;
    enum : std::uint8_t { kNegative = 1, kNaN = 2, kLong = 4 };
    // The mantissa, or (kLong) the digits' text. A Value keeps its other payloads here too, so
    // one number, text or container takes 16 bytes.
    union Word {
        std::uint64_t mantissa;
        std::string* text;
        std::int64_t i;
        double d;
        bool b;
        Date date;
        std::string* string;
        std::vector<std::uint8_t>* data;
        std::vector<Value>* array;
        Dictionary* dict;
        Word() : mantissa(0) {}
    };
    static Decimal fromDigits(bool negative, std::string digits, long long exponent);
    void copyFrom(const Decimal& o);
    void appendDigits(std::string& out) const;
    Word w_;
    std::int32_t exponent_ = 0;
    std::uint8_t flags_ = 0;
    std::uint8_t spare_[2] = {0, 0};
    std::uint8_t tag_ = 0;  // the kind of the Value this is part of
};

// A string-keyed dictionary that keeps insertion order; replacing a key keeps its place.
// Like a standard container, any number of threads may read one dictionary at once (its key
// index is built by whichever reader needs it first); a change needs the only reference.
class Dictionary {
  public:
    using Entry = std::pair<std::string, Value>;

    Dictionary();
    Dictionary(std::initializer_list<std::pair<std::string, Value>> init);
    Dictionary(const Dictionary& o);
    Dictionary(Dictionary&& o) noexcept;
    Dictionary& operator=(const Dictionary& o);
    Dictionary& operator=(Dictionary&& o) noexcept;
    ~Dictionary();

    std::size_t size() const;
    bool empty() const;
    bool contains(std::string_view key) const;

    // Nil when the key is missing.
    const Value& get(std::string_view key) const;
    const Value& operator[](std::string_view key) const;
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;

    // Sets or replaces (in place) the value of a key.
    void set(std::string key, Value value);
    // A dictionary of entries whose keys the caller knows to be distinct, taken as they are.
    static Dictionary withDistinctEntries(std::vector<Entry>&& entries);
    // The entry for the key, created as nil at the end when missing.
    Value& at(std::string_view key);
    bool remove(std::string_view key);
    void clear();
    // Copies every entry of another dictionary in, replacing values of existing keys.
    void addEntriesFrom(const Dictionary& other);

    std::vector<std::string> keys() const;

    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    const Entry& entryAt(std::size_t i) const;

    bool operator==(const Dictionary& o) const;

  private:
    struct Index;
    std::ptrdiff_t indexOf(std::string_view key) const;
    // The key index of a large dictionary, built once on first use, also when readers race.
    const Index& index() const;
    void dropIndex();
    std::vector<Entry> entries_;
    mutable std::atomic<Index*> index_{nullptr};
};

class Value {
  public:
// g++ 12 takes the scoped enumerators Data and Array for the namespace's types of those names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
    enum class Kind {
        Nil,   // missing
        Null,  // JSON null / the platform's null object
        Bool,
        Signed,
        Unsigned,
        Decimal,
        Double,
        String,
        Data,
        Array,
        Dictionary,
        Date,
    };
#pragma GCC diagnostic pop
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };

    Value() = default;
    Value(NullTag) { s_.tag_ = tag(Kind::Null); }
    Value(bool b) { set(Kind::Bool).b = b; }
    Value(int i) { set(Kind::Signed).i = i; }
    Value(long i) { set(Kind::Signed).i = i; }
    Value(long long i) { set(Kind::Signed).i = i; }
    Value(unsigned int u) { set(Kind::Unsigned).mantissa = u; }
    Value(unsigned long u) { set(Kind::Unsigned).mantissa = u; }
    Value(unsigned long long u) { set(Kind::Unsigned).mantissa = u; }
    Value(double d) { set(Kind::Double).d = d; }
    Value(ns::Decimal d) : s_(std::move(d)) { s_.tag_ = tag(Kind::Decimal); }
    Value(const char* s) : Value(std::string(s ? s : "")) {}
    Value(char* s) : Value(std::string(s ? s : "")) {}
    // Any other pointer would silently become a bool.
    template <class T>
    Value(T*) = delete;
    Value(std::string s) { set(Kind::String).string = new std::string(std::move(s)); }
    Value(std::string_view s) { set(Kind::String).string = new std::string(s); }
    Value(ns::Data d) { set(Kind::Data).data = new ns::Data(std::move(d)); }
    Value(ns::Array a);
    Value(ns::Dictionary d);
    Value(ns::Date d) { set(Kind::Date).date = d; }

    Value(const Value& o);
    Value(Value&& o) noexcept { swapWith(o); }
    Value& operator=(const Value& o) {
        if (this != &o) {
            Value copy(o);
            swapWith(copy);
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) {
            Value taken(std::move(o));
            swapWith(taken);
        }
        return *this;
    }
    ~Value() {
        if (s_.tag_ >= tag(Kind::String) && s_.tag_ <= tag(Kind::Dictionary)) release();
    }

    static Value null() { return Value(NullTag{}); }
    static const Value& nil();

    Kind kind() const { return static_cast<Kind>(s_.tag_); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool isNull() const { return kind() == Kind::Null; }
    // Nil or null: what many screens read as "no value".
    bool isNilOrNull() const { return isNil() || isNull(); }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const;  // bool, signed, unsigned, decimal or double
    bool isString() const { return kind() == Kind::String; }
    bool isData() const { return kind() == Kind::Data; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isDate() const { return kind() == Kind::Date; }
    explicit operator bool() const { return !isNil(); }

    // The stored text, or "" for anything that is not a text (a copy on a temporary).
    const std::string& str() const&;
    std::string str() && { return std::as_const(*this).str(); }
    // Text of a text or number (the platform's description), "" otherwise.
    std::string stringValue() const;
    // Numbers convert, texts are read from their leading digits ("12ab" -> 12), everything else
    // is 0.
    int intValue() const { return static_cast<int>(longLongValue()); }
    long long longLongValue() const;
    unsigned long long unsignedLongLongValue() const;
    double doubleValue() const;
    bool boolValue() const;

    // Typed views, nullptr for another kind. They point into this value, so they are not
    // offered on a temporary (keep the value in a variable first).
    const ns::Decimal* decimal() const& { return is(Kind::Decimal) ? &s_ : nullptr; }
    const std::int64_t* signedNumber() const& { return is(Kind::Signed) ? &s_.w_.i : nullptr; }
    const std::uint64_t* unsignedNumber() const& {
        return is(Kind::Unsigned) ? &s_.w_.mantissa : nullptr;
    }
    const double* doubleNumber() const& { return is(Kind::Double) ? &s_.w_.d : nullptr; }
    const bool* boolean() const& { return is(Kind::Bool) ? &s_.w_.b : nullptr; }
    const ns::Data* data() const& { return is(Kind::Data) ? s_.w_.data : nullptr; }
    const ns::Array* array() const& { return is(Kind::Array) ? s_.w_.array : nullptr; }
    ns::Array* array() & { return is(Kind::Array) ? s_.w_.array : nullptr; }
    const ns::Dictionary* dictionary() const& {
        return is(Kind::Dictionary) ? s_.w_.dict : nullptr;
    }
    ns::Dictionary* dictionary() & { return is(Kind::Dictionary) ? s_.w_.dict : nullptr; }
    const ns::Date* date() const& { return is(Kind::Date) ? &s_.w_.date : nullptr; }
    void decimal() && = delete;
    void signedNumber() && = delete;
    void unsignedNumber() && = delete;
    void doubleNumber() && = delete;
    void boolean() && = delete;
    void data() && = delete;
    void array() && = delete;
    void dictionary() && = delete;
    void date() && = delete;

    // Nil-safe reads: nil for a missing key, an index out of range or the wrong kind. On a
    // temporary they answer a copy, so nothing dangles.
    const Value& operator[](std::string_view key) const&;
    const Value& operator[](const char* key) const& { return (*this)[std::string_view(key)]; }
    const Value& operator[](std::size_t index) const&;
    const Value& operator[](int index) const&;
    Value operator[](std::string_view key) && { return Value(std::as_const(*this)[key]); }
    Value operator[](const char* key) && { return Value(std::as_const(*this)[key]); }
    Value operator[](std::size_t index) && { return Value(std::as_const(*this)[index]); }
    Value operator[](int index) && { return Value(std::as_const(*this)[index]); }
    // Element count of an array or dictionary, UTF-8 bytes of a text, bytes of data, else 0.
    std::size_t count() const;

    bool operator==(const Value& o) const;

    static const char* kindName(Kind k);

  private:
    static constexpr std::uint8_t tag(Kind k) { return static_cast<std::uint8_t>(k); }
    bool is(Kind k) const { return s_.tag_ == tag(k); }
    Decimal::Word& set(Kind k) {
        s_.tag_ = tag(k);
        return s_.w_;
    }
    void swapWith(Value& o) noexcept {
        std::swap(s_.w_, o.s_.w_);
        std::swap(s_.exponent_, o.s_.exponent_);
        std::swap(s_.flags_, o.s_.flags_);
        std::swap(s_.tag_, o.s_.tag_);
    }
    // Frees the text, data or container this value owns.
    void release();

    // The kind is in tag_; a decimal is s_ itself, every other payload is in s_.w_ (texts, data
    // and containers on the heap).
    Decimal s_;
};

inline std::size_t Dictionary::size() const { return entries_.size(); }
inline bool Dictionary::empty() const { return entries_.empty(); }
inline const Value& Dictionary::operator[](std::string_view key) const { return get(key); }
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const {
    return entries_.begin();
}
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const {
    return entries_.end();
}
inline const Dictionary::Entry& Dictionary::entryAt(std::size_t i) const { return entries_[i]; }

inline Value::Value(ns::Array a) { set(Kind::Array).array = new ns::Array(std::move(a)); }
inline Value::Value(ns::Dictionary d) {
    set(Kind::Dictionary).dict = new ns::Dictionary(std::move(d));
}

}  // namespace ns
