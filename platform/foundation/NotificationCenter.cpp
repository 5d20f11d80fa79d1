#include "platform/foundation/NotificationCenter.h"

namespace ns {

struct NotificationCenter::Observer {};

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter c;
    return c;
}
NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;
void NotificationCenter::addObserver(const void*, std::string, Handler, const void*) {}
void NotificationCenter::removeObserver(const void*) {}
void NotificationCenter::removeObserver(const void*, std::string_view) {}
void NotificationCenter::postNotification(const Notification&) {}
void NotificationCenter::postNotification(std::string name, Value userInfo, const void* object) {
    postNotification(Notification{std::move(name), object, std::move(userInfo)});
}

}  // namespace ns
