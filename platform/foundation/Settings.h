#pragma once
// Application settings: server hosts, keys and fixed values.
//
// Loaded in this order, later ones winning: <bundle>/settings.plist (the defaults), the user
// settings file ($POS_SETTINGS_FILE, else <app home>/settings.plist), then environment
// variables POS_<NAME> where NAME is the key upper-cased with other characters as "_"
// ("oemHost" -> POS_OEMHOST). set() overrides everything (tests, the command line).

#include <mutex>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace ns {

class Settings {
  public:
    static Settings& shared();

    Settings();  // loads

    // Nil when no layer has the key.
    Value value(std::string_view key) const;
    // The setting as text ("" when missing; numbers and booleans as their text).
    std::string string(std::string_view key) const;
    std::string string(std::string_view key, std::string_view fallback) const;
    long long integer(std::string_view key, long long fallback = 0) const;
    double number(std::string_view key, double fallback = 0) const;
    bool boolean(std::string_view key, bool fallback = false) const;
    bool contains(std::string_view key) const;

    void set(std::string key, Value value);
    void remove(std::string_view key);
    // Reads every layer again (keeps set() values).
    void reload();

    // "oemHost" -> "POS_OEMHOST".
    static std::string environmentName(std::string_view key);

  private:
    Value lookup(std::string_view key) const;
    mutable std::mutex mutex_;
    Dictionary loaded_;
    Dictionary overrides_;
};

}  // namespace ns
