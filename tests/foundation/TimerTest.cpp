#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace {

struct VirtualTime : ::testing::Test {
    void SetUp() override {
        ns::RunLoop::main();
        clock.install();
    }
    ns::VirtualClock clock;
};

TEST_F(VirtualTime, TimersFireInDueOrderAndRepeat) {
    std::vector<std::string> log;
    auto tick = ns::Timer::scheduledTimer(1.0, true, [&](ns::Timer&) { log.push_back("tick"); });
    ns::Timer::scheduledTimer(2.5, false, [&](ns::Timer&) { log.push_back("once"); });
    ns::Timer::scheduledTimer(0.5, false, [&](ns::Timer&) { log.push_back("first"); });

    EXPECT_EQ(ns::clock().now(), clock.now());
    const double start = clock.now();
    clock.advance(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "tick", "tick", "once", "tick"}));
    EXPECT_DOUBLE_EQ(clock.now(), start + 3.0);
    EXPECT_TRUE(tick->isValid());

    tick->invalidate();
    EXPECT_FALSE(tick->isValid());
    clock.advance(5.0);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(VirtualTime, CallbackSeesItsOwnFiringTimeAndCanStopItself) {
    std::vector<double> at;
    // A 60-second countdown in 1-second steps, stopping itself at zero.
    int remaining = 60;
    ns::Timer::scheduledTimer(1.0, true, [&](ns::Timer& t) {
        at.push_back(ns::clock().now());
        if (--remaining == 0) t.invalidate();
    });
    const double start = clock.now();
    clock.advance(120);
    ASSERT_EQ(at.size(), 60u);
    EXPECT_DOUBLE_EQ(at.front(), start + 1);
    EXPECT_DOUBLE_EQ(at.back(), start + 60);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(VirtualTime, TimerKeptAliveByItsLoopUntilFired) {
    int fired = 0;
    {
        ns::Timer::scheduledTimer(1.0, false, [&](ns::Timer&) { ++fired; });
    }
    clock.advance(1.0);
    EXPECT_EQ(fired, 1);
    clock.advance(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(VirtualTime, TimerOnAnotherThreadFiresThere) {
    auto worker = ns::Thread::start("timers");
    std::atomic<bool> onWorker{false};
    std::atomic<int> fired{0};
    ns::Timer::scheduledTimer(worker->runLoop(), 0.25, true, [&](ns::Timer& t) {
        onWorker = worker->isCurrent();
        if (++fired == 4) t.invalidate();
    });
    clock.advance(1.0);  // posted to the worker and waited for, one by one
    EXPECT_EQ(fired, 4);
    EXPECT_TRUE(onWorker);
}

TEST_F(VirtualTime, TimerOnAnEndedThreadIsInvalidated) {
    auto worker = ns::Thread::start("short-lived");
    int fired = 0;
    auto t = ns::Timer::scheduledTimer(worker->runLoop(), 1.0, true, [&](ns::Timer&) { ++fired; });
    worker->quit();
    worker->join();
    clock.advance(5.0);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(t->isValid());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(VirtualTime, SleepForWaitsForVirtualTime) {
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        ns::sleepFor(5.0);
        woke = true;
    });
    // Give the sleeper a chance to start waiting; waking it early would be a fault either way.
    clock.advance(4.0);
    EXPECT_FALSE(ns::RunLoop::main().runUntil([&] { return woke.load(); }, 0.05));
    // The sleeper may have begun its wait after the first advance; keep moving time until it wakes.
    EXPECT_TRUE(ns::RunLoop::main().runUntil(
        [&] {
            clock.advance(1.0);
            return woke.load();
        },
        5));
    sleeper.join();
}

TEST_F(VirtualTime, FireRunsAOneShotOnceAndEndsIt) {
    int fired = 0;
    auto t = ns::Timer::scheduledTimer(10, false, [&](ns::Timer&) { ++fired; });
    t->fire();
    EXPECT_FALSE(t->isValid());
    clock.advance(20);
    EXPECT_EQ(fired, 1);
}

TEST(TimerTest, RealClockTimerRepeatsOnTheMainLoop) {
    int fired = 0;
    auto t = ns::Timer::scheduledTimer(0.01, true, [&](ns::Timer& self) {
        if (++fired == 3) self.invalidate();
    });
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return !t->isValid(); }, 5));
    ns::RunLoop::main().runFor(0.05);
    EXPECT_EQ(fired, 3);
}

TEST(TimerTest, RealClockSleepForSleeps) {
    const double start = ns::clock().now();
    ns::sleepFor(0.02);
    EXPECT_GE(ns::clock().now() - start, 0.02);
}

}  // namespace
