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

// A base-10 number: (-1)^negative * digits * 10^exponent, digits kept as ASCII text so that
// long numbers read from JSON keep every digit.
class Decimal {
  public:
    Decimal() = default;
    static Decimal fromMantissa(std::uint64_t mantissa, int exponent, bool negative);
    // Parses a JSON-style number text ("-12.5e3"). Answers nullopt on anything else.
    static std::optional<Decimal> fromString(std::string_view text);
    static Decimal notANumber();

    bool isNaN() const { return nan_; }
    bool negative() const { return negative_; }
    const std::string& digits() const { return digits_; }
    int exponent() const { return exponent_; }

    // Plain decimal notation, never an exponent: "1000", "-0.5", "NaN".
    std::string plainText() const;
    double toDouble() const;

    bool operator==(const Decimal& o) const;

  private:
    void normalise();
    bool negative_ = false;
    bool nan_ = false;
    std::string digits_ = "0";
    int exponent_ = 0;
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

// A point in time, seconds since 1970 in UTC.
struct Date {
    double secondsSince1970 = 0;
    static Date now();
    bool operator==(const Date& o) const = default;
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
    Value(NullTag) : v_(NullTag{}) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(unsigned int u) : v_(static_cast<std::uint64_t>(u)) {}
    Value(unsigned long u) : v_(static_cast<std::uint64_t>(u)) {}
    Value(unsigned long long u) : v_(static_cast<std::uint64_t>(u)) {}
    Value(double d) : v_(d) {}
    Value(ns::Decimal d) : v_(std::move(d)) {}
    Value(const char* s) : v_(std::string(s ? s : "")) {}
    Value(char* s) : v_(std::string(s ? s : "")) {}
    // Any other pointer would silently become a bool.
    template <class T>
    Value(T*) = delete;
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(ns::Data d) : v_(std::move(d)) {}
    Value(ns::Array a) : v_(std::move(a)) {}
    Value(ns::Dictionary d) : v_(std::move(d)) {}
    Value(ns::Date d) : v_(d) {}

    static Value null() { return Value(NullTag{}); }
    static const Value& nil();

    Kind kind() const { return static_cast<Kind>(v_.index()); }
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
    const ns::Decimal* decimal() const& { return std::get_if<ns::Decimal>(&v_); }
    const std::int64_t* signedNumber() const& { return std::get_if<std::int64_t>(&v_); }
    const std::uint64_t* unsignedNumber() const& { return std::get_if<std::uint64_t>(&v_); }
    const double* doubleNumber() const& { return std::get_if<double>(&v_); }
    const bool* boolean() const& { return std::get_if<bool>(&v_); }
    const ns::Data* data() const& { return std::get_if<ns::Data>(&v_); }
    const ns::Array* array() const& { return std::get_if<ns::Array>(&v_); }
    ns::Array* array() & { return std::get_if<ns::Array>(&v_); }
    const ns::Dictionary* dictionary() const& { return std::get_if<ns::Dictionary>(&v_); }
    ns::Dictionary* dictionary() & { return std::get_if<ns::Dictionary>(&v_); }
    const ns::Date* date() const& { return std::get_if<ns::Date>(&v_); }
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

    bool operator==(const Value& o) const { return v_ == o.v_; }

    static const char* kindName(Kind k);

  private:
    std::variant<std::monostate, NullTag, bool, std::int64_t, std::uint64_t, ns::Decimal, double,
                 std::string, ns::Data, ns::Array, ns::Dictionary, ns::Date>
        v_;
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

}  // namespace ns
