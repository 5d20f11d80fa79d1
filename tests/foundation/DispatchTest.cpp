/*
 * Lets work on serial, global and main queues record what it saw, then checks the record on the
 * test's own thread. That thread is the main one, so work sent to the main queue from elsewhere
 * runs only while the test turns the main run loop. Results are awaited by a sync behind the work,
 * by runUntil with a five-second limit, or by advancing a virtual clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

namespace {

TEST(DispatchTest, SerialQueueRunsInOrderOffTheMainThread) {
    auto q = ns::DispatchQueue::serial("com.tolvane.test");
    EXPECT_EQ(q->label(), "com.tolvane.test");
    std::vector<int> order;  // touched only on the queue
    std::atomic<bool> anyOnMain{false};
    for (int i = 0; i < 50; ++i) {
        q->async([&, i] {
            if (ns::isMainThread()) anyOnMain = true;
            order.push_back(i);
        });
    }
    // The empty sync queues behind the fifty pieces, so once it returns they have all run and
    // order can be read without a lock.
    q->sync([] {});
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(anyOnMain);
}

// Waiting for a queue from work already running on it would never end, so the nested call has to
// run in place.
TEST(DispatchTest, SyncOnItsOwnQueueRunsInline) {
    auto q = ns::DispatchQueue::serial("q");
    bool inner = false;
    q->sync([&] {
        EXPECT_TRUE(q->isCurrent());
        q->sync([&] { inner = true; });
    });
    EXPECT_TRUE(inner);
    EXPECT_FALSE(q->isCurrent());

    bool mainInline = false;
    ns::mainQueue().sync([&] { mainInline = true; });
    EXPECT_TRUE(mainInline);

    std::atomic<bool> globalInner{false};
    ns::globalQueue().sync([&] { ns::globalQueue().sync([&] { globalInner = true; }); });
    EXPECT_TRUE(globalInner);
}

TEST(DispatchTest, SerialQueueReleasedByItsOwnWorkEndsCleanly) {
    std::atomic<bool> ran{false};
    {
        // The local reference goes at the closing brace, so the queue may be destroyed on its own
        // thread, which cannot wait for itself to finish.
        auto q = ns::DispatchQueue::serial("self-owned");
        q->async([q, &ran] { ran = true; });  // the work holds the last reference
    }
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return ran.load(); }, 5));
}

TEST(DispatchTest, GlobalWorkReachesTheMainQueue) {
    std::atomic<int> hops{0};
    for (int i = 0; i < 20; ++i) {
        ns::globalQueue().async([&] {
            EXPECT_FALSE(ns::isMainThread());
            ns::mainQueue().async([&] {
                EXPECT_TRUE(ns::isMainThread());
                ++hops;
            });
        });
    }
    // Without turning the loop here, the twenty inner blocks would stay queued on the main thread.
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return hops == 20; }, 5));
}

TEST(DispatchTest, AfterFollowsTheVirtualClock) {
    ns::VirtualClock clock;
    // Installed before the after() calls so that their delays count in virtual time: 0.5, 1.0 and
    // 2.0 are reached by steps of 0.4, 0.1, 0.5 and 1.0.
    clock.install();
    auto serial = ns::DispatchQueue::serial("late");
    std::vector<std::string> seen;
    std::mutex m;
    auto note = [&](std::string s) {
        std::lock_guard lock(m);
        seen.push_back(std::move(s));
    };
    ns::mainQueue().after(0.5, [&] { note("main"); });
    serial->after(1.0, [&] { note("serial"); });
    std::atomic<bool> global{false};
    ns::globalQueue().after(2.0, [&] { global = true; });

    clock.advance(0.4);
    EXPECT_TRUE(seen.empty());
    clock.advance(0.1);  // main-queue work fires synchronously on the advancing thread
    ASSERT_EQ(seen.size(), 1u);
    clock.advance(0.5);  // serial-queue work is fired on its own thread and waited for
    {
        std::lock_guard lock(m);
        EXPECT_EQ(seen, (std::vector<std::string>{"main", "serial"}));
    }
    EXPECT_FALSE(global);
    clock.advance(1.0);
    // The clock has reached 2.0, but the global work may still be running on another thread, so it
    // is awaited.
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return global.load(); }, 5));
}

TEST(DispatchTest, AfterWithTheRealClock) {
    bool fired = false;
    ns::mainQueue().after(0.01, [&] { fired = true; });
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return fired; }, 5));
}

}  // namespace
