/*
 * Tells whether a target can be reached by reading its flags on demand, and lets the notifier post
 * changes. The factories build a target from a host name or address and wrap it, or return null if
 * they get none; the localWiFi mark set there decides which of two rules currentReachabilityStatus
 * applies to the flags.
 */
#include "core/util/TVReachability.h"

#include <arpa/inet.h>

#include "core/util/ReachabilityNotifier.h"
#include "platform/system/Reachability.h"

namespace core {

TVReachability::TVReachability(std::shared_ptr<sys::ReachabilityTarget> ref, bool localWiFi)
    : reachabilityRef_(std::move(ref)), localWiFiRef_(localWiFi) {}

TVReachability::~TVReachability() { stopNotifier(); }

std::shared_ptr<TVReachability> TVReachability::reachabilityWithHostName(
    const std::string& hostName) {
    auto ref = sys::ReachabilityTarget::forHostName(hostName);
    if (!ref) return nullptr;
    return std::make_shared<TVReachability>(std::move(ref), false);
}

std::shared_ptr<TVReachability> TVReachability::reachabilityWithAddress(
    std::uint32_t addressNetworkOrder) {
    // forAddress takes the address in host order, as the constant in reachabilityForLocalWiFi
    // shows.
    auto ref = sys::ReachabilityTarget::forAddress(ntohl(addressNetworkOrder));
    if (!ref) return nullptr;
    return std::make_shared<TVReachability>(std::move(ref), false);
}

std::shared_ptr<TVReachability> TVReachability::reachabilityForInternetConnection() {
    return reachabilityWithAddress(htonl(0));
}

std::shared_ptr<TVReachability> TVReachability::reachabilityForLocalWiFi() {
    auto ref = sys::ReachabilityTarget::forAddress(0xA9FE0000u);
    if (!ref) return nullptr;
    return std::make_shared<TVReachability>(std::move(ref), true);
}

bool TVReachability::startNotifier() {
    // The callback gets a weak pointer and so does not keep the monitor alive; it posts only for a
    // monitor owned by a shared_ptr, as the factories make it.
    return startReachabilityNotifier(reachabilityRef_, weak_from_this(), kChangedNotification);
}

void TVReachability::stopNotifier() {
    if (reachabilityRef_) reachabilityRef_->unschedule();
}

int TVReachability::currentReachabilityStatus() const {
    if (!reachabilityRef_) return NotReachable;
    auto f = reachabilityRef_->flags();
    if (!f) return NotReachable;
    return localWiFiRef_ ? localWiFiStatusForFlags(*f) : networkStatusForFlags(*f);
}

int TVReachability::localWiFiStatusForFlags(std::uint32_t flags) const {
    bool ok = (flags & sys::kReachabilityReachable) && (flags & sys::kReachabilityIsDirect);
    return ok ? Reachable : NotReachable;
}

int TVReachability::networkStatusForFlags(std::uint32_t flags) const {
    using namespace sys;
    if (!(flags & kReachabilityReachable)) return NotReachable;
    if (!(flags & kReachabilityConnectionRequired)) return Reachable;
    // A connection that must still be set up counts as reachable if demand or traffic can start it
    // without the user, or, by the next test, if the link is WWAN.
    if ((flags & (kReachabilityConnectionOnDemand | kReachabilityConnectionOnTraffic)) &&
        !(flags & kReachabilityInterventionRequired))
        return Reachable;
    if (flags & kReachabilityIsWWAN) return Reachable;
    return NotReachable;
}

bool TVReachability::connectionRequired() const {
    if (!reachabilityRef_) return false;
    auto f = reachabilityRef_->flags();
    return f && (*f & sys::kReachabilityConnectionRequired);
}

}  // namespace core
