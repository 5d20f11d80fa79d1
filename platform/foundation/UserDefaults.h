#pragma once
// User defaults: a dictionary persisted as a plist in Library/Preferences/<bundle id>.plist.
//
// Every change is written at once (atomically), so nothing is lost if the process dies;
// synchronize() writes again and answers whether that worked. While launching holds the main
// loop, the file is written once the first frame is up instead (values are read from memory
// meanwhile). Thread-safe.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace ns {

class UserDefaults {
  public:
    static UserDefaults& standard();
    // Drops the shared instance so the next standard() reloads from the current app home.
    static void resetStandardForTests();

    // Loads from the given file (missing or unreadable: empty).
    explicit UserDefaults(std::string path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    Value objectForKey(std::string_view key) const;
    // A nil value removes the key; values with no plist form (null, decimal) are ignored.
    void setObject(Value value, std::string_view key);
    void removeObjectForKey(std::string_view key);
    void removeObject(std::string_view key) { removeObjectForKey(key); }

    std::string stringForKey(std::string_view key) const;
    long long integerForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    void setInteger(long long value, std::string_view key);
    void setBool(bool value, std::string_view key);

    bool synchronize();
    Dictionary dictionaryRepresentation() const;
    const std::string& path() const { return path_; }

  private:
    bool save();
    void saveDeferred();
    std::string path_;
    mutable std::mutex mutex_;
    Dictionary values_;
    bool deferred_ = false;  // a write waits for the main loop's resume
    // Lets a deferred write that outlives this object do nothing.
    std::shared_ptr<UserDefaults*> self_ = std::make_shared<UserDefaults*>(this);
};

}  // namespace ns
