/*
 * Checks how two reachability monitors turn flag bits into a status, how their targets are named
 * and compared, and how a change is announced. Some tests pass flags straight to the mapping
 * functions; others put FakeFlags under ReachabilityTarget, so that the monitors read chosen
 * values instead of the real network. In the flag table NetReachability tells 0, 1 for mobile and
 * 2 apart, while TVReachability answers 0 or 1.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "core/util/NetReachability.h"
#include "core/util/TVReachability.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/system/Reachability.h"

using namespace sys;
using namespace core;

namespace {

constexpr std::uint32_t R = kReachabilityReachable;

// Replaces the flags provider for as long as it lives. The installed lambda holds this, so the
// object must outlive the polling of monitors that ask it; the destructor takes the provider out
// again.
class FakeFlags {
  public:
    FakeFlags() {
        ReachabilityTarget::setFlagsProviderForTests([this](const std::string& name) {
            // The lock lets a poll from another thread read the map while the test calls set.
            std::lock_guard<std::mutex> lock(m_);
            auto it = flags_.find(name);
            // A name never set and a name set to nullopt both answer nullopt, meaning that the
            // flags cannot be read. That is different from 0, a readable answer with no bit set.
            return it == flags_.end() ? std::optional<std::uint32_t>() : it->second;
        });
    }
    ~FakeFlags() { ReachabilityTarget::setFlagsProviderForTests(nullptr); }
    void set(const std::string& name, std::optional<std::uint32_t> f) {
        std::lock_guard<std::mutex> lock(m_);
        flags_[name] = f;
    }

  private:
    std::mutex m_;
    std::map<std::string, std::optional<std::uint32_t>> flags_;
};

}  // namespace

TEST(Reachability, StatusFromFlagsOfBothMonitors) {
    auto net = NetReachability::reachabilityForInternetConnection();
    auto tv = TVReachability::reachabilityForInternetConnection();
    ASSERT_TRUE(net && tv);
    struct Case {
        std::uint32_t flags;
        int net;
        int tv;
    } cases[] = {
        {R | kReachabilityIsWWAN, 1, 1},
        {R, 2, 1},
        {R | kReachabilityConnectionRequired | kReachabilityTransientConnection, 0, 0},
        {R | kReachabilityConnectionRequired | kReachabilityConnectionOnDemand |
             kReachabilityInterventionRequired,
         2, 0},
        {R | kReachabilityConnectionRequired | kReachabilityConnectionOnTraffic, 2, 1},
        {R | kReachabilityIsLocalAddress | kReachabilityIsDirect, 2, 1},
        {R | kReachabilityTransientConnection, 2, 1},
        {R | kReachabilityConnectionOnTraffic, 0, 1},
        {kReachabilityIsWWAN | kReachabilityIsDirect, 0, 0},
        {0, 0, 0},
    };
    // The two mappings are not interchangeable. R with ConnectionOnTraffic alone is 0 for net and
    // 1 for tv; a required on-demand connection that needs intervention is 2 for net and 0 for tv.
    // Without R both answer 0, even with the WWAN and direct bits set.
    for (const auto& c : cases) {
        EXPECT_EQ(net->networkStatusForFlags(c.flags), c.net) << std::hex << c.flags;
        EXPECT_EQ(tv->networkStatusForFlags(c.flags), c.tv) << std::hex << c.flags;
    }
}

TEST(Reachability, LocalWiFiNeedsADirectLink) {
    auto net = NetReachability::reachabilityForLocalWiFi();
    ASSERT_TRUE(net);
    EXPECT_EQ(net->key(), "LocalWiFiConnection");
    // The same method answers by the target its object was made for: R alone is 0 here, but 2 for
    // the internet monitor in the table above.
    EXPECT_EQ(net->networkStatusForFlags(R), 0);
    EXPECT_EQ(net->networkStatusForFlags(R | kReachabilityIsDirect), 2);
    auto tv = TVReachability::reachabilityForLocalWiFi();
    // The TV monitor has a separate method for local Wi-Fi, and its positive answer is 1, not 2.
    EXPECT_EQ(tv->localWiFiStatusForFlags(R), 0);
    EXPECT_EQ(tv->localWiFiStatusForFlags(R | kReachabilityIsDirect), 1);
}

TEST(Reachability, KeysAndEquality) {
    // The address is passed in network byte order, hence htonl. Byte by byte, C0 A8 01 02 reads
    // 192.168.1.2.
    EXPECT_EQ(NetReachability::makeAddressKey(htonl(0xC0A80102u)), "192.168.1.2");
    auto a = NetReachability::reachabilityWithHostName("example.org");
    auto b = NetReachability::reachabilityWithHostName("example.org");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_FALSE(a->isEqual(*NetReachability::reachabilityForInternetConnection()));
    // An empty host name yields no object, so callers have to test the pointer before using it.
    EXPECT_EQ(NetReachability::reachabilityWithHostName(""), nullptr);
    EXPECT_EQ(NetReachability::reachabilityWithAddress(htonl(0x0A000001u))->key(), "10.0.0.1");
}

TEST(Reachability, UnreadableFlagsMeanNotReachable) {
    FakeFlags fake;
    // Both internet monitors ask for their flags under this name, so one entry steers them both.
    fake.set("0.0.0.0", std::nullopt);
    auto net = NetReachability::reachabilityForInternetConnection();
    auto tv = TVReachability::reachabilityForInternetConnection();
    EXPECT_EQ(net->currentReachabilityStatus(), 0);
    EXPECT_EQ(net->reachabilityFlags(), 0u);
    EXPECT_FALSE(net->isConnectionRequired());
    EXPECT_EQ(tv->currentReachabilityStatus(), 0);
    EXPECT_FALSE(tv->connectionRequired());
    // The same objects see the new flags, because they are read again at each call. On demand
    // without the intervention bit, a required connection still counts as 2.
    fake.set("0.0.0.0", R | kReachabilityConnectionRequired | kReachabilityConnectionOnDemand);
    EXPECT_EQ(net->currentReachabilityStatus(), 2);
    EXPECT_TRUE(net->isConnectionOnDemand());
    EXPECT_FALSE(net->isInterventionRequired());
}

TEST(Reachability, NotifierPostsOnChange) {
    FakeFlags fake;
    // The flags start at 0 and turn to R only after startNotifier, so there is a change to
    // announce. Polling every 0.02 seconds leaves ample time within the 5 seconds allowed below.
    fake.set("0.0.0.0", 0);
    ReachabilityTarget::setPollInterval(0.02);
    auto net = NetReachability::reachabilityForInternetConnection();
    std::atomic<int> posts{0};
    const void* posted = nullptr;
    int owner = 0;
    // The lambda refers to local variables, so the observer has to be removed before the test
    // ends; the address of owner is the handle for that.
    ns::NotificationCenter::defaultCenter().addObserver(
        &owner, NetReachability::kChangedNotification, [&](const ns::Notification& n) {
            posted = n.object;
            ++posts;
        });
    ASSERT_TRUE(net->startNotifier());
    fake.set("0.0.0.0", R);
    // Runs this thread's loop until a post arrives. The time limit turns a missing notification
    // into a failure instead of a hang.
    EXPECT_TRUE(ns::RunLoop::current().runUntil([&] { return posts.load() > 0; }, 5.0));
    EXPECT_EQ(posted, net.get());
    EXPECT_EQ(net->currentReachabilityStatus(), 2);
    // Polling stops while fake is still alive, since a poll calls into it.
    net->stopNotifier();
    ns::NotificationCenter::defaultCenter().removeObserver(&owner);
}

TEST(Reachability, LoopbackHostIsLocalAndDirect) {
    // No FakeFlags here, so real flags are read; localhost needs no outside network.
    auto ref = ReachabilityTarget::forHostName("localhost");
    ASSERT_TRUE(ref);
    auto f = ref->flags();
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(*f & kReachabilityReachable);
    EXPECT_TRUE(*f & kReachabilityIsLocalAddress);
}
