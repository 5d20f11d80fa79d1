#pragma once
// Whether a host or the internet can be reached, and over what kind of link; posts
// "NetworkReachabilityChangedNotification" when that changes.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace sys {
class ReachabilityTarget;
}

namespace core {

class NetReachability : public std::enable_shared_from_this<NetReachability> {
  public:
    enum NetworkStatus { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

    static constexpr const char* kChangedNotification = "NetworkReachabilityChangedNotification";

    // nullptr when no monitor can be made (an empty host name).
    static std::shared_ptr<NetReachability> reachabilityWithHostName(const std::string& hostName);
    // An IPv4 address in network byte order, as in a socket address.
    static std::shared_ptr<NetReachability> reachabilityWithAddress(
        std::uint32_t addressNetworkOrder);
    static std::shared_ptr<NetReachability> reachabilityForInternetConnection();
    static std::shared_ptr<NetReachability> reachabilityForLocalWiFi();
    static std::string makeAddressKey(std::uint32_t addressNetworkOrder);

    explicit NetReachability(std::shared_ptr<sys::ReachabilityTarget> ref);
    ~NetReachability();

    bool startNotifier();
    void stopNotifier();

    int currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NotReachable; }
    bool isReachableViaWWAN() const { return currentReachabilityStatus() == ReachableViaWWAN; }
    bool isReachableViaWiFi() const { return currentReachabilityStatus() == ReachableViaWiFi; }
    bool isConnectionRequired() const;
    bool connectionRequired() const { return isConnectionRequired(); }
    bool isConnectionOnDemand() const;
    bool isInterventionRequired() const;
    std::uint32_t reachabilityFlags() const;
    int networkStatusForFlags(std::uint32_t flags) const;

    std::string key() const;
    void setKey(std::string key);
    bool isEqual(const NetReachability& other) const { return key() == other.key(); }

  private:
    std::shared_ptr<sys::ReachabilityTarget> reachabilityRef_;
    mutable std::mutex keyMutex_;  // the key is an atomic property
    std::string key_;
};

}  // namespace core
