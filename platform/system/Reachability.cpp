#include "platform/system/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/foundation/Timer.h"

namespace sys {

namespace {

std::mutex gProviderMutex;
ReachabilityTarget::FlagsProvider gProvider;
std::atomic<double> gPollInterval{2.0};

struct InterfaceState {
    bool anyUp = false;       // an up, non-loopback interface with an address
    bool onlyMobile = false;  // every such interface is a mobile-data link
    bool wirelessUp = false;  // an up wireless interface
};

bool isMobileLink(const std::string& name) {
    return name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0 || name.rfind("rmnet", 0) == 0;
}

InterfaceState interfaceState() {
    InterfaceState st;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return st;
    bool anyFixed = false;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || !(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        int fam = it->ifa_addr->sa_family;
        if (fam != AF_INET && fam != AF_INET6) continue;
        std::string name = it->ifa_name ? it->ifa_name : "";
        st.anyUp = true;
        if (!isMobileLink(name)) anyFixed = true;
        std::error_code ec;
        if (std::filesystem::exists("/sys/class/net/" + name + "/wireless", ec))
            st.wirelessUp = true;
    }
    freeifaddrs(list);
    st.onlyMobile = st.anyUp && !anyFixed;
    return st;
}

std::uint32_t networkFlags(const InterfaceState& st) {
    if (!st.anyUp) return 0;
    std::uint32_t f = kReachabilityReachable;
    if (st.onlyMobile) f |= kReachabilityIsWWAN;
    return f;
}

bool isLoopback(std::uint32_t ipv4) { return (ipv4 >> 24) == 127; }

// Resolves a host name without blocking the caller for long: a resolver that does not answer
// within the limit counts as "not resolvable".
std::optional<std::vector<std::uint32_t>> resolve(const std::string& host) {
    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        bool ok = false;
        std::vector<std::uint32_t> addresses;
        bool v6 = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, host] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        int rc = getaddrinfo(host.c_str(), nullptr, &hints, &res);
        std::vector<std::uint32_t> out;
        bool v6 = false;
        if (rc == 0) {
            for (addrinfo* a = res; a; a = a->ai_next) {
                if (a->ai_family == AF_INET) {
                    auto* sin = reinterpret_cast<sockaddr_in*>(a->ai_addr);
                    out.push_back(ntohl(sin->sin_addr.s_addr));
                } else if (a->ai_family == AF_INET6) {
                    v6 = true;
                }
            }
            freeaddrinfo(res);
        }
        std::lock_guard<std::mutex> lock(shared->m);
        shared->done = true;
        shared->ok = rc == 0;
        shared->addresses = std::move(out);
        shared->v6 = v6;
        shared->cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->m);
    if (!shared->cv.wait_for(lock, std::chrono::seconds(3), [&] { return shared->done; }))
        return std::nullopt;
    if (!shared->ok) return std::nullopt;
    if (shared->addresses.empty() && shared->v6) return std::vector<std::uint32_t>{};
    return shared->addresses;
}

}  // namespace

struct ReachabilityTarget::Notifier {
    std::shared_ptr<ns::Timer> timer;
    std::optional<std::uint32_t> last;
};

ReachabilityTarget::ReachabilityTarget(std::string name, bool isHost, std::uint32_t address)
    : name_(std::move(name)), isHost_(isHost), address_(address) {}

ReachabilityTarget::~ReachabilityTarget() { unschedule(); }

std::shared_ptr<ReachabilityTarget> ReachabilityTarget::forHostName(const std::string& host) {
    if (host.empty()) return nullptr;
    return std::shared_ptr<ReachabilityTarget>(new ReachabilityTarget(host, true, 0));
}

std::shared_ptr<ReachabilityTarget> ReachabilityTarget::forAddress(std::uint32_t ipv4) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", (ipv4 >> 24) & 255, (ipv4 >> 16) & 255,
                  (ipv4 >> 8) & 255, ipv4 & 255);
    return std::shared_ptr<ReachabilityTarget>(new ReachabilityTarget(buf, false, ipv4));
}

std::optional<std::uint32_t> ReachabilityTarget::flags() const {
    {
        std::lock_guard<std::mutex> lock(gProviderMutex);
        if (gProvider) return gProvider(name_);
    }
    InterfaceState st = interfaceState();
    if (isHost_) {
        auto addrs = resolve(name_);
        if (!addrs) return 0u;
        bool allLoopback = !addrs->empty();
        for (auto a : *addrs) allLoopback = allLoopback && isLoopback(a);
        if (allLoopback)
            return kReachabilityReachable | kReachabilityIsLocalAddress | kReachabilityIsDirect;
        return networkFlags(st);
    }
    if (isLoopback(address_))
        return kReachabilityReachable | kReachabilityIsLocalAddress | kReachabilityIsDirect;
    if ((address_ >> 16) == 0xA9FE) {  // 169.254.0.0/16: the local link
        if (!st.wirelessUp) return 0u;
        return kReachabilityReachable | kReachabilityIsDirect;
    }
    return networkFlags(st);
}

bool ReachabilityTarget::setCallback(std::function<void(std::uint32_t)> callback) {
    callback_ = std::move(callback);
    return true;
}

bool ReachabilityTarget::scheduleOnCurrentRunLoop() {
    if (notifier_) return true;
    notifier_ = std::make_unique<Notifier>();
    notifier_->last = flags();
    std::weak_ptr<ReachabilityTarget> weak = weak_from_this();
    notifier_->timer = ns::Timer::scheduledTimer(gPollInterval.load(), true, [weak](ns::Timer&) {
        if (auto self = weak.lock()) self->poll();
    });
    return notifier_->timer != nullptr;
}

void ReachabilityTarget::unschedule() {
    if (!notifier_) return;
    if (notifier_->timer) notifier_->timer->invalidate();
    notifier_.reset();
}

void ReachabilityTarget::poll() {
    if (!notifier_) return;
    auto now = flags();
    if (now == notifier_->last) return;
    notifier_->last = now;
    if (callback_) callback_(now.value_or(0));
}

void ReachabilityTarget::setPollInterval(double seconds) { gPollInterval = seconds; }

void ReachabilityTarget::setFlagsProviderForTests(FlagsProvider provider) {
    std::lock_guard<std::mutex> lock(gProviderMutex);
    gProvider = std::move(provider);
}

}  // namespace sys
