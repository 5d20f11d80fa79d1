#pragma once
// Network reachability of a host or an address, as flags in the platform's bit layout.
// On this machine the flags are worked out from the network interfaces that are up and from
// name resolution; a notifier polls them on a run loop and reports changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sys {

enum ReachabilityFlag : std::uint32_t {
    kReachabilityTransientConnection = 1u << 0,
    kReachabilityReachable = 1u << 1,
    kReachabilityConnectionRequired = 1u << 2,
    kReachabilityConnectionOnTraffic = 1u << 3,
    kReachabilityInterventionRequired = 1u << 4,
    kReachabilityConnectionOnDemand = 1u << 5,
    kReachabilityIsLocalAddress = 1u << 16,
    kReachabilityIsDirect = 1u << 17,
    kReachabilityIsWWAN = 1u << 18,
};

class ReachabilityTarget : public std::enable_shared_from_this<ReachabilityTarget> {
  public:
    // nullptr for an empty host name.
    static std::shared_ptr<ReachabilityTarget> forHostName(const std::string& host);
    // An IPv4 address in host byte order (0 = any address, the internet as a whole).
    static std::shared_ptr<ReachabilityTarget> forAddress(std::uint32_t ipv4);
    ~ReachabilityTarget();

    const std::string& name() const { return name_; }
    // nullopt when the flags cannot be read.
    std::optional<std::uint32_t> flags() const;

    // The callback runs on the run loop the target is scheduled on, when the flags change.
    bool setCallback(std::function<void(std::uint32_t flags)> callback);
    bool scheduleOnCurrentRunLoop();
    void unschedule();

    // Seconds between two looks at the interfaces while scheduled.
    static void setPollInterval(double seconds);

    // Tests replace how flags are found: the function gets the target's name (the host name or
    // the dotted address) and answers the flags, or nullopt for "unreadable". Empty = the machine.
    using FlagsProvider = std::function<std::optional<std::uint32_t>(const std::string& name)>;
    static void setFlagsProviderForTests(FlagsProvider provider);

  private:
    ReachabilityTarget(std::string name, bool isHost, std::uint32_t address);
    void poll();

    std::string name_;
    bool isHost_;
    std::uint32_t address_;
    std::function<void(std::uint32_t)> callback_;
    struct Notifier;
    std::unique_ptr<Notifier> notifier_;
};

}  // namespace sys
