#include "core/screens/LocationManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/system/Device.h"

namespace core {

std::optional<Location> gCurrentLocation;

void LocationManager::startUpdatingLocation() {
    updating_ = true;
    const auto position = sys::currentLocation();
    if (!position) return;
    std::weak_ptr<LocationManager> weak = weak_from_this();
    Location fix{0, position->longitude, position->latitude};
    // A manager not held by a shared owner delivers nothing later: it may be gone by then.
    if (weak.expired()) return;
    ns::mainQueue().async([weak, fix] {
        auto self = weak.lock();
        if (!self || !self->updating_) return;
        std::optional<Location> old = self->last_;
        self->last_ = fix;
        if (self->delegate_)
            self->delegate_->locationManager(self.get(), &fix, old ? &*old : nullptr);
    });
}

}  // namespace core
