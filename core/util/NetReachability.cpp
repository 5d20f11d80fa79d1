/*
 * Wraps a system reachability target and reduces its flag bits to a network status. The factories
 * create the target, give the object a key and return null when no target can be made. The key is
 * more than a label: the local Wi-Fi key selects a different reading of the flags. Status queries
 * read the flags afresh on each call, while the notifier reports changes until it is stopped or
 * the object is destroyed.
 */
#include "core/util/NetReachability.h"

#include <arpa/inet.h>

#include <cstdio>

#include "core/util/ReachabilityNotifier.h"
#include "platform/system/Reachability.h"

namespace core {

namespace {
constexpr const char* kInternetKey = "InternetConnection";
constexpr const char* kLocalWiFiKey = "LocalWiFiConnection";
}  // namespace

std::string NetReachability::makeAddressKey(std::uint32_t addressNetworkOrder) {
    std::uint32_t a = ntohl(addressNetworkOrder);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", static_cast<int>((a >> 24) & 255),
                  static_cast<int>((a >> 16) & 255), static_cast<int>((a >> 8) & 255),
                  static_cast<int>(a & 255));
    return buf;
}

NetReachability::NetReachability(std::shared_ptr<sys::ReachabilityTarget> ref)
    : reachabilityRef_(std::move(ref)) {}

NetReachability::~NetReachability() {
    // Unscheduling needs the target, so it comes before the reference is released.
    stopNotifier();
    reachabilityRef_.reset();
    setKey("");
}

std::shared_ptr<NetReachability> NetReachability::reachabilityWithHostName(
    const std::string& hostName) {
    auto ref = sys::ReachabilityTarget::forHostName(hostName);
    if (!ref) return nullptr;
    // Shared ownership is required: startNotifier calls weak_from_this(), which is empty for an
    // object no shared_ptr owns.
    auto r = std::make_shared<NetReachability>(std::move(ref));
    r->setKey(hostName);
    return r;
}

std::shared_ptr<NetReachability> NetReachability::reachabilityWithAddress(
    std::uint32_t addressNetworkOrder) {
    auto ref = sys::ReachabilityTarget::forAddress(ntohl(addressNetworkOrder));
    if (!ref) return nullptr;
    auto r = std::make_shared<NetReachability>(std::move(ref));
    r->setKey(makeAddressKey(addressNetworkOrder));
    return r;
}

std::shared_ptr<NetReachability> NetReachability::reachabilityForInternetConnection() {
    auto r = reachabilityWithAddress(htonl(0));
    if (r) r->setKey(kInternetKey);
    return r;
}

std::shared_ptr<NetReachability> NetReachability::reachabilityForLocalWiFi() {
    auto r = reachabilityWithAddress(htonl(0xA9FE0000u));  // 169.254.0.0
    if (r) r->setKey(kLocalWiFiKey);
    return r;
}

bool NetReachability::startNotifier() {
    // Passes a weak reference, so this argument does not keep the object alive.
    return startReachabilityNotifier(reachabilityRef_, weak_from_this(), kChangedNotification);
}

void NetReachability::stopNotifier() {
    if (reachabilityRef_) reachabilityRef_->unschedule();
}

std::uint32_t NetReachability::reachabilityFlags() const {
    if (!reachabilityRef_) return 0;
    // Unreadable flags count as 0, so the three connection questions below then answer false.
    return reachabilityRef_->flags().value_or(0);
}

int NetReachability::currentReachabilityStatus() const {
    if (!reachabilityRef_) return NotReachable;
    auto f = reachabilityRef_->flags();
    if (!f) return NotReachable;
    return networkStatusForFlags(*f);
}

int NetReachability::networkStatusForFlags(std::uint32_t flags) const {
    using namespace sys;
    if (!(flags & kReachabilityReachable)) return NotReachable;
    // Tested before the WWAN bit: for this key only a direct connection counts, whatever the other
    // bits say.
    if (key() == kLocalWiFiKey)
        return (flags & kReachabilityIsDirect) ? ReachableViaWiFi : NotReachable;
    if (flags & kReachabilityIsWWAN) return ReachableViaWWAN;
    // Drops the bits that do not affect the choice below, so the comparisons see just the
    // remaining ones.
    std::uint32_t rest =
        flags & ~(kReachabilityReachable | kReachabilityIsLocalAddress | kReachabilityIsDirect);
    // An exact match: both bits and nothing else. With an on-demand bit added, the next test
    // answers Wi-Fi instead.
    if (rest == (kReachabilityConnectionRequired | kReachabilityTransientConnection))
        return NotReachable;  // the connection is down
    if (rest & kReachabilityTransientConnection) return ReachableViaWiFi;
    if (rest == 0) return ReachableViaWiFi;
    if (rest & kReachabilityConnectionRequired) return ReachableViaWiFi;
    // Reached when other bits remain without the required or transient bit, for example
    // intervention alone.
    return NotReachable;
}

bool NetReachability::isConnectionRequired() const {
    return reachabilityFlags() & sys::kReachabilityConnectionRequired;
}

bool NetReachability::isConnectionOnDemand() const {
    // One reading serves both tests, so they cannot mix two network states.
    std::uint32_t f = reachabilityFlags();
    return (f & sys::kReachabilityConnectionRequired) &&
           (f & (sys::kReachabilityConnectionOnTraffic | sys::kReachabilityConnectionOnDemand));
}

bool NetReachability::isInterventionRequired() const {
    std::uint32_t f = reachabilityFlags();
    return (f & sys::kReachabilityConnectionRequired) &&
           (f & sys::kReachabilityInterventionRequired);
}

// Returns a copy, since a reference would be read after the lock is gone.
std::string NetReachability::key() const {
    std::lock_guard<std::mutex> lock(keyMutex_);
    return key_;
}

void NetReachability::setKey(std::string key) {
    std::lock_guard<std::mutex> lock(keyMutex_);
    key_ = std::move(key);
}

}  // namespace core
