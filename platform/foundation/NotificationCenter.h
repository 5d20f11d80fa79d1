#pragma once
// Named notifications delivered synchronously on the posting thread.
//
// Observers are keyed by an owner pointer (usually `this`); an owner removes all of its
// observers in its destructor. Removing observers while a notification is being delivered is
// safe: a removed observer is not called any more. Thread-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace ns {

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender, if it gave one
    Value userInfo;
};

class NotificationCenter {
  public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();

    // Calls fn for every notification called name ("" for all), from object (nullptr: any).
    void addObserver(const void* owner, std::string name, Handler fn, const void* object = nullptr);
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, std::string_view name);

    void postNotification(const Notification& notification);
    void postNotification(std::string name, Value userInfo = Value(), const void* object = nullptr);

  private:
    struct Observer;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace ns
