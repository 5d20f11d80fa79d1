// Calls handed to the main thread from other threads: in order, on the main thread, also when
// many are queued by one engine call, and when one of them runs an event loop of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "http/EngineLoop.h"
#include "http/MainThread.h"

using namespace http;

TEST(MainThreadDelivery, ABurstFromOneEngineCallArrivesWholeAndInOrderOnTheMainThread) {
    std::vector<int> seen;
    std::atomic<bool> offMain{false};
    EngineLoop::engine().perform([&] {
        for (int i = 0; i < 200; ++i)
            performOnMainThread([&, i] {
                if (!isMainThread()) offMain = true;
                seen.push_back(i);
            });
    });
    ASSERT_TRUE(runMainThreadUntil([&] { return seen.size() == 200; }, 10));
    EXPECT_FALSE(offMain);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(MainThreadDelivery, ACallThatRunsItsOwnEventLoopStillSeesLaterCallsInOrder) {
    std::vector<std::string> order;
    std::atomic<bool> firstRunning{false};
    bool released = false;
    std::thread poster([&] {
        performOnMainThread([&] {
            order.push_back("first starts");
            firstRunning = true;
            // Waits for a call made after this one began: it must reach this nested loop.
            EXPECT_TRUE(runMainThreadUntil([&] { return released; }, 10));
            order.push_back("first ends");
        });
        performOnMainThread([&] { order.push_back("second"); });
        while (!firstRunning) std::this_thread::yield();
        performOnMainThread([&] {
            order.push_back("release");
            released = true;
        });
    });
    ASSERT_TRUE(runMainThreadUntil([&] { return order.size() == 4; }, 10));
    poster.join();
    EXPECT_EQ(order, (std::vector<std::string>{"first starts", "second", "release", "first ends"}));
}
