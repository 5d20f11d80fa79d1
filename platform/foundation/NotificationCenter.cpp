/*
 * Keeps a list of observers under a mutex and calls the matching handlers on the posting thread. A
 * post copies shared pointers to the matches while it holds the lock and calls them after
 * releasing it. The shared ownership keeps an observer's handler alive until the post ends even if
 * it is removed meanwhile, and its removed flag tells the post to skip it.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace ns {

struct NotificationCenter::Observer {
    const void* owner = nullptr;
    std::string name;  // empty: every notification
    const void* object = nullptr;
    Handler fn;
    // Atomic because a post reads it without the lock while another thread may be setting it.
    std::atomic<bool> removed{false};
};

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter* center = new NotificationCenter;  // outlives every owner
    return *center;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(const void* owner, std::string name, Handler fn,
                                     const void* object) {
    // Calling an empty std::function would throw during a later post.
    if (!fn) return;
    auto o = std::make_shared<Observer>();
    o->owner = owner;
    o->name = std::move(name);
    o->object = object;
    o->fn = std::move(fn);
    std::lock_guard lock(mutex_);
    observers_.push_back(std::move(o));
}

void NotificationCenter::removeObserver(const void* owner) {
    std::lock_guard lock(mutex_);
    auto gone = std::remove_if(observers_.begin(), observers_.end(), [&](const auto& o) {
        if (o->owner != owner) return false;
        // Marks the observer for posts that already hold it in their snapshot; erasing it from the
        // list would not reach them.
        o->removed = true;
        return true;
    });
    observers_.erase(gone, observers_.end());
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name) {
    std::lock_guard lock(mutex_);
    auto gone = std::remove_if(observers_.begin(), observers_.end(), [&](const auto& o) {
        // The name must match exactly, so "" removes the owner's catch-all observers and leaves
        // its named ones.
        if (o->owner != owner || o->name != name) return false;
        o->removed = true;
        return true;
    });
    observers_.erase(gone, observers_.end());
}

void NotificationCenter::postNotification(const Notification& n) {
    // Deliver from a snapshot, outside the lock: handlers may add or remove observers or post.
    std::vector<std::shared_ptr<Observer>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_) {
            if (!o->name.empty() && o->name != n.name) continue;
            // An observer tied to an object also skips notifications sent without one, since
            // nullptr differs from its object.
            if (o->object && o->object != n.object) continue;
            targets.push_back(o);
        }
    }
    for (const auto& o : targets) {
        // Tested right before each call, so a handler can remove an observer whose turn comes
        // later in the same post.
        if (!o->removed) o->fn(n);
    }
}

void NotificationCenter::postNotification(std::string name, Value userInfo, const void* object) {
    postNotification(Notification{std::move(name), object, std::move(userInfo)});
}

}  // namespace ns
