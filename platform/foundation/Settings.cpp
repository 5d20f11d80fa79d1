/*
 * Answers settings from three layers: values given to set(), then the environment, then entries
 * merged from two property lists. The typed getters go through value(), which holds mutex_ during
 * lookup(), and convert the result after the lock is released.
 */
#include "platform/foundation/Settings.h"

#include <cctype>
#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"

namespace ns {

namespace paths_internal {
std::string appHomeBeforeSettings();
std::string bundleBeforeSettings();
}  // namespace paths_internal

namespace {

// An empty variable counts as unset. This runs inside the constructor, so it must not call
// Settings::shared(), whose static may still be under construction.
std::string userSettingsPath() {
    if (const char* file = std::getenv("POS_SETTINGS_FILE"); file && *file) return file;
    std::string home;
    if (const char* v = std::getenv(Settings::environmentName("appHome").c_str()); v && *v)
        home = v;
    if (home.empty()) home = paths_internal::appHomeBeforeSettings();
    return appendPathComponent(home, "settings.plist");
}

void addFile(Dictionary& into, const std::string& path) {
    // A file that is missing or holds no dictionary adds nothing.
    Value v = Plist::read(path);
    if (const Dictionary* d = v.dictionary()) into.addEntriesFrom(*d);
}

}  // namespace

Settings& Settings::shared() {
    static Settings s;
    return s;
}

Settings::Settings() { reload(); }

void Settings::reload() {
    Dictionary loaded;
    addFile(loaded, appendPathComponent(paths_internal::bundleBeforeSettings(), "settings.plist"));
    addFile(loaded, userSettingsPath());
    // Both files are read before the lock is taken, so lookups wait only for the move.
    std::lock_guard lock(mutex_);
    loaded_ = std::move(loaded);
}

// The caller holds mutex_, which is not recursive, so nothing here may lock it again.
Value Settings::lookup(std::string_view key) const {
    if (const Value* v = overrides_.find(key)) return *v;
    // The environment is read on every lookup so a variable set by a test takes effect.
    if (const char* env = std::getenv(environmentName(key).c_str())) return Value(env);
    return loaded_.get(key);
}

Value Settings::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return lookup(key);
}

std::string Settings::string(std::string_view key) const { return value(key).stringValue(); }

std::string Settings::string(std::string_view key, std::string_view fallback) const {
    Value v = value(key);
    return v.isNilOrNull() ? std::string(fallback) : v.stringValue();
}

long long Settings::integer(std::string_view key, long long fallback) const {
    Value v = value(key);
    return v.isNilOrNull() ? fallback : v.longLongValue();
}

double Settings::number(std::string_view key, double fallback) const {
    Value v = value(key);
    return v.isNilOrNull() ? fallback : v.doubleValue();
}

bool Settings::boolean(std::string_view key, bool fallback) const {
    Value v = value(key);
    if (v.isNilOrNull()) return fallback;
    // Words are compared in lower case, so "Yes" is true and "OFF" is false; other text falls
    // through to boolValue().
    if (v.isString()) {
        std::string s;
        for (char c : v.str()) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true" || s == "yes" || s == "on") return true;
        if (s == "false" || s == "no" || s == "off" || s.empty()) return false;
    }
    return v.boolValue();
}

// Tests for nil only, while the getters with a fallback also use it for null.
bool Settings::contains(std::string_view key) const { return !value(key).isNil(); }

void Settings::set(std::string key, Value value) {
    std::lock_guard lock(mutex_);
    overrides_.set(std::move(key), std::move(value));
}

// Drops only the set() value, so the environment or the files show through again.
void Settings::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    overrides_.remove(key);
}

// "api.host2" gives "POS_API_HOST2"; keys differing only in case or punctuation share one
// variable.
std::string Settings::environmentName(std::string_view key) {
    std::string out = "POS_";
    for (char c : key) {
        unsigned char u = static_cast<unsigned char>(c);
        out += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return out;
}

}  // namespace ns
