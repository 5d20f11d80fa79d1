#pragma once
// The tokeniser's byte buffer and read cursor. Appending drops the bytes already read.

#include <cstddef>
#include <string>
#include <string_view>

class JSONUTF8Stream {
public:
    JSONUTF8Stream();

    void appendData(const char* bytes, std::size_t length);

    // The byte at the index; false at the end of the data.
    bool getUnichar(char* ch) const;
    // Advances one byte, then reads; false at the end of the data.
    bool getNextUnichar(char* ch);
    // The run of string bytes from the index up to the next byte below 0x20, quotation mark or
    // backslash; the index is left on that byte. False (index unchanged) when the data ends first.
    bool getRetainedStringFragment(std::string_view* fragment);
    void skip() { ++index_; }
    void skipWhitespace();
    bool haveRemainingCharacters(std::size_t n) const { return data_.size() - index_ >= n; }
    // Advances past the given bytes only when they are next.
    bool skipCharacters(const char* chars, std::size_t length);
    // The bytes of a range when they are valid UTF-8, else false.
    bool stringWithRange(std::size_t location, std::size_t length, std::string* out) const;

    std::size_t index() const { return index_; }
    void setIndex(std::size_t index) { index_ = index; }
    const char* bytes() const { return data_.data(); }
    std::size_t length() const { return data_.size(); }

    // Strict UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
    static bool isValidUTF8(const char* bytes, std::size_t length);

private:
    std::string data_;
    std::size_t index_ = 0;
};
