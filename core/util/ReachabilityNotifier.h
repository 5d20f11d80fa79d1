#pragma once
// Starts a monitor's notifier: each change of its flags posts the monitor's notification with the
// monitor as the object, on the run loop that started it. Shared by both monitor classes.

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/system/Reachability.h"

namespace core {

template <class Monitor>
bool startReachabilityNotifier(const std::shared_ptr<sys::ReachabilityTarget>& ref,
                               std::weak_ptr<Monitor> monitor, const char* notification) {
    if (!ref) return false;
    if (!ref->setCallback([monitor, notification](std::uint32_t) {
            auto self = monitor.lock();
            if (!self) return;
            ns::NotificationCenter::defaultCenter().postNotification(notification, ns::Value(),
                                                                     self.get());
        }))
        return false;
    return ref->scheduleOnCurrentRunLoop();
}

}  // namespace core
