#include "platform/foundation/Settings.h"

#include <cctype>

namespace ns {

Settings& Settings::shared() {
    static Settings s;
    return s;
}
Settings::Settings() = default;
Value Settings::lookup(std::string_view key) const {
    if (const Value* v = overrides_.find(key)) return *v;
    return loaded_.get(key);
}
Value Settings::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return lookup(key);
}
std::string Settings::string(std::string_view key) const { return value(key).stringValue(); }
std::string Settings::string(std::string_view key, std::string_view fallback) const {
    Value v = value(key);
    return v.isNil() ? std::string(fallback) : v.stringValue();
}
long long Settings::integer(std::string_view key, long long fallback) const {
    Value v = value(key);
    return v.isNil() ? fallback : v.longLongValue();
}
double Settings::number(std::string_view key, double fallback) const {
    Value v = value(key);
    return v.isNil() ? fallback : v.doubleValue();
}
bool Settings::boolean(std::string_view key, bool fallback) const {
    Value v = value(key);
    return v.isNil() ? fallback : v.boolValue();
}
bool Settings::contains(std::string_view key) const { return !value(key).isNil(); }
void Settings::set(std::string key, Value value) {
    std::lock_guard lock(mutex_);
    overrides_.set(std::move(key), std::move(value));
}
void Settings::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    overrides_.remove(key);
}
void Settings::reload() {}
std::string Settings::environmentName(std::string_view key) {
    std::string out = "POS_";
    for (char c : key) {
        unsigned char u = static_cast<unsigned char>(c);
        out += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return out;
}

}  // namespace ns
