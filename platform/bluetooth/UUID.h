#pragma once
// A GATT UUID: a 16-bit short form ("180A") stands for the Bluetooth base UUID with those bits.

#include <string>
#include <string_view>

namespace cb {

class UUID {
  public:
    UUID() = default;
    // Accepts 4 or 8 hex digits (short forms) or the 36-character form; anything else is empty.
    static UUID fromString(std::string_view text);

    bool isEmpty() const { return full_.empty(); }
    // The full upper-case form, "0000180A-0000-1000-8000-00805F9B34FB".
    const std::string& canonical() const { return full_; }
    // The short form for UUIDs on the Bluetooth base, the full form otherwise.
    std::string str() const;

    bool operator==(const UUID& o) const { return full_ == o.full_; }
    bool operator!=(const UUID& o) const { return full_ != o.full_; }

  private:
    std::string full_;
};

}  // namespace cb
