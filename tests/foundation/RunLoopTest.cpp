#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace {

TEST(RunLoopTest, RunUntilSeesWorkPostedFromAnotherThread) {
    ns::RunLoop& main = ns::RunLoop::main();
    ASSERT_TRUE(main.isCurrent());
    std::atomic<bool> ranOnMain{false};
    std::thread other([&] {
        EXPECT_FALSE(ns::isMainThread());
        main.perform([&] { ranOnMain = ns::isMainThread(); });
    });
    EXPECT_TRUE(main.runUntil([&] { return ranOnMain.load(); }, 5));
    other.join();
}

TEST(RunLoopTest, HeldWorkWaitsForResumeAndKeepsItsOrder) {
    ns::RunLoop& main = ns::RunLoop::main();
    std::vector<int> seen;
    main.hold();
    main.perform([&] { seen.push_back(1); });
    std::thread other([&] { main.perform([&] { seen.push_back(2); }); });
    other.join();
    // Timers are not held: this one sees nothing run yet, then lets the work go.
    bool emptyWhenHeld = false;
    auto release = ns::Timer::scheduledTimer(0, false, [&](ns::Timer&) {
        emptyWhenHeld = seen.empty();
        main.resume();
        main.perform([&] { seen.push_back(3); });
    });
    EXPECT_TRUE(main.runUntil([&] { return seen.size() == 3; }, 5));
    EXPECT_TRUE(emptyWhenHeld);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    main.resume();  // a second resume changes nothing
}

// Early wake-ups (a thread about to post) mixed with the work itself, some while the main loop
// sleeps and some while it runs: every piece of work runs once, in the order it was posted.
std::atomic<bool> moreWorkComing{false};
TEST(RunLoopTest, EarlyWakeUpsLoseNoWorkAndKeepItsOrder) {
    ns::RunLoop& main = ns::RunLoop::main();
    ns::RunLoop::setMainLoopWorkStillComing([] { return moreWorkComing.load(); });
    moreWorkComing = true;
    std::vector<int> seen;
    constexpr int kPieces = 300;
    std::thread other([&] {
        for (int i = 1; i <= kPieces; ++i) {
            ns::RunLoop::wakeMainLoopEarly();
            if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            main.perform([&seen, i] { seen.push_back(i); });
            if (i % 7 == 0)
                ns::RunLoop::wakeMainLoopEarly();  // an early wake-up with no work after it
        }
        moreWorkComing = false;
    });
    EXPECT_TRUE(main.runUntil([&] { return seen.size() == kPieces; }, 10));
    other.join();
    ns::RunLoop::setMainLoopWorkStillComing(nullptr);
    std::vector<int> expected;
    for (int i = 1; i <= kPieces; ++i) expected.push_back(i);
    EXPECT_EQ(seen, expected);
}

TEST(RunLoopTest, RunUntilAnswersFalseOnTimeOut) {
    EXPECT_FALSE(ns::RunLoop::main().runUntil([] { return false; }, 0.05));
}

TEST(RunLoopTest, PerformLandsOnTheThreadOfTheLoop) {
    auto worker = ns::Thread::start("worker");
    std::atomic<bool> onWorker{false};
    std::atomic<bool> done{false};
    worker->runLoop().perform([&] {
        onWorker = worker->isCurrent() && worker->runLoop().isCurrent() && !ns::isMainThread();
        // Back to the main loop from the worker.
        ns::RunLoop::main().perform([&] { done = ns::isMainThread(); });
    });
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return done.load(); }, 5));
    EXPECT_TRUE(onWorker);
}

TEST(RunLoopTest, PerformAndWaitRunsInlineOnItsOwnThread) {
    int calls = 0;
    ns::RunLoop::main().performAndWait([&] { ++calls; });
    EXPECT_EQ(calls, 1);

    auto worker = ns::Thread::start("worker");
    std::thread::id seen;
    worker->runLoop().performAndWait([&] {
        // Nested wait on its own loop must not deadlock.
        worker->runLoop().performAndWait([&] { seen = std::this_thread::get_id(); });
    });
    EXPECT_NE(seen, std::this_thread::get_id());
}

TEST(RunLoopTest, QuitProcessesQueuedWorkThenEnds) {
    auto worker = ns::Thread::start("worker");
    std::atomic<int> count{0};
    for (int i = 0; i < 100; ++i) worker->runLoop().perform([&] { ++count; });
    worker->quit();
    worker->join();
    EXPECT_FALSE(worker->isRunning());
    EXPECT_EQ(count, 100);
    // Work posted to an ended loop is dropped, and waiting for it does not hang.
    worker->runLoop().perform([&] { ++count; });
    worker->runLoop().performAndWait([&] { ++count; });
    EXPECT_EQ(count, 100);
}

TEST(RunLoopTest, PlainThreadGetsARunLoopOnFirstUse) {
    ns::RunLoop::main();  // the application object exists before other threads use Qt
    bool fired = false, ownLoop = false;
    std::thread plain([&] {
        ns::RunLoop& loop = ns::RunLoop::current();
        ownLoop = loop.isCurrent() && !loop.isMain() && &loop == &ns::RunLoop::current();
        ns::Timer::scheduledTimer(0.01, false, [&](ns::Timer&) { fired = true; });
        loop.runUntil([&] { return fired; }, 5);
    });
    plain.join();
    EXPECT_TRUE(ownLoop);
    EXPECT_TRUE(fired);
}

TEST(RunLoopTest, StopEndsNestedRun) {
    ns::RunLoop& main = ns::RunLoop::main();
    bool ran = false;
    main.perform([&] {
        ran = true;
        main.stop();
    });
    main.run();
    EXPECT_TRUE(ran);
}

}  // namespace
