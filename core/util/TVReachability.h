/*
 * Declares a monitor with a yes-or-no answer. A factory makes it, startNotifier begins the
 * notifications and stopNotifier, which the destructor also calls, ends them; the status can be
 * read without starting the notifier.
 */
#pragma once
// Reachable or not (WiFi and WWAN alike); posts "kNetReachabilityChangedNotification" on change.

#include <cstdint>
#include <memory>
#include <string>

namespace sys {
class ReachabilityTarget;
}

namespace core {

class TVReachability : public std::enable_shared_from_this<TVReachability> {
  public:
    enum NetworkStatus { NotReachable = 0, Reachable = 1 };

    static constexpr const char* kChangedNotification = "kNetReachabilityChangedNotification";

    static std::shared_ptr<TVReachability> reachabilityWithHostName(const std::string& hostName);
    // An IPv4 address in network byte order.
    static std::shared_ptr<TVReachability> reachabilityWithAddress(
        std::uint32_t addressNetworkOrder);
    static std::shared_ptr<TVReachability> reachabilityForInternetConnection();
    static std::shared_ptr<TVReachability> reachabilityForLocalWiFi();

    TVReachability(std::shared_ptr<sys::ReachabilityTarget> ref, bool localWiFi);
    ~TVReachability();

    bool startNotifier();
    void stopNotifier();

    int currentReachabilityStatus() const;
    // This and networkStatusForFlags judge only the flags passed in and never read the target.
    int localWiFiStatusForFlags(std::uint32_t flags) const;
    int networkStatusForFlags(std::uint32_t flags) const;
    bool connectionRequired() const;
    bool isLocalWiFi() const { return localWiFiRef_; }

  private:
    std::shared_ptr<sys::ReachabilityTarget> reachabilityRef_;
    // Among the factories, only reachabilityForLocalWiFi sets this to true; it picks the
    // link-local rule for the status.
    bool localWiFiRef_;
};

}  // namespace core
