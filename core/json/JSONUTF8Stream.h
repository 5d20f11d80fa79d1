#pragma once
// The tokeniser's byte buffer and read cursor. Appending drops the bytes already read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class JSONUTF8Stream {
  public:
    JSONUTF8Stream();

    void appendData(const char* bytes, std::size_t length);
    // Copies the unread bytes into the stream's own buffer, so the caller's bytes handed to
    // appendData may go away. Called before control returns to the caller.
    void retainUnread();

    // The byte at the index; false at the end of the data.
    bool getUnichar(char* ch) const {
        if (index_ >= length_) return false;
        *ch = bytes_[index_];
        return true;
    }
    // Advances one byte, then reads; false at the end of the data.
    bool getNextUnichar(char* ch) {
        if (index_ < length_) ++index_;
        return getUnichar(ch);
    }
    // The run of string bytes from the index up to the next byte below 0x20, quotation mark or
    // backslash; the index is left on that byte. False (index unchanged) when the data ends first.
    // *ascii tells whether the run holds only bytes below 0x80.
    bool getRetainedStringFragment(std::string_view* fragment, bool* ascii = nullptr);
    // The same run, checked as UTF-8 in the same pass: *valid tells whether it is.
    bool getCheckedStringFragment(std::string_view* fragment, bool* valid) {
        const std::size_t run = plainUTF8RunLength(bytes_ + index_, length_ - index_, valid);
        if (index_ + run >= length_) return false;
        *fragment = std::string_view(bytes_ + index_, run);
        index_ += run;
        return true;
    }
    void skip() { ++index_; }
    void skipWhitespace() {
        while (index_ < length_) {
            char c = bytes_[index_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++index_;
        }
    }
    bool haveRemainingCharacters(std::size_t n) const { return length_ - index_ >= n; }
    // Advances past the given bytes only when they are next.
    bool skipCharacters(const char* chars, std::size_t length);
    // The bytes of a range when they are valid UTF-8, else false.
    bool stringWithRange(std::size_t location, std::size_t length, std::string* out) const;

    std::size_t index() const { return index_; }
    void setIndex(std::size_t index) { index_ = index; }
    const char* bytes() const { return bytes_; }
    std::size_t length() const { return length_; }

    // Strict UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
    static bool isValidUTF8(const char* bytes, std::size_t length);
    // How many leading bytes are none of: below 0x20, quotation mark, backslash. When given,
    // *high gets the bits 0x80 of the run's bytes or'ed in (nonzero: the run is not all ASCII).
    static std::size_t plainRunLength(const char* bytes, std::size_t length,
                                      std::uint64_t* high = nullptr);
    // The same run, checked as strict UTF-8 on the way in one pass: *valid becomes false when
    // the run is not valid UTF-8 (a sequence cut by the byte that ends the run included).
    static std::size_t plainUTF8RunLength(const char* bytes, std::size_t length, bool* valid);

  private:
    // The unread data is either the caller's bytes (bytes_ points there, data_ is unused) or
    // data_; bytes_/length_ always view the current one.
    std::string data_;
    const char* bytes_ = nullptr;
    std::size_t length_ = 0;
    std::size_t index_ = 0;
};

}  // namespace core
