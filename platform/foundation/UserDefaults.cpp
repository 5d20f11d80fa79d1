#include "platform/foundation/UserDefaults.h"

namespace ns {

UserDefaults& UserDefaults::standard() {
    static UserDefaults d("");
    return d;
}
void UserDefaults::resetStandardForTests() {}
UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {}
Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.get(key);
}
void UserDefaults::setObject(Value value, std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.set(std::string(key), std::move(value));
}
void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.remove(key);
}
std::string UserDefaults::stringForKey(std::string_view key) const {
    return objectForKey(key).str();
}
long long UserDefaults::integerForKey(std::string_view key) const {
    return objectForKey(key).longLongValue();
}
bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }
void UserDefaults::setInteger(long long value, std::string_view key) { setObject(value, key); }
void UserDefaults::setBool(bool value, std::string_view key) { setObject(value, key); }
bool UserDefaults::synchronize() { return save(); }
Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return values_;
}
bool UserDefaults::save() { return false; }

}  // namespace ns
