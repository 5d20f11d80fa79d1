// Clearing the delegate waits for an event that is being delivered on another thread, so a
// screen that clears it may go away at once.
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/reader/bt/ReaderFixture.h"

using namespace readertest;
using namespace reader;

TEST_F(ReaderTest, ClearingTheDelegateWaitsForTheEventBeingDelivered) {
    std::atomic<bool> inside{false}, finished{false};
    screen.setOnEvent([&](const std::shared_ptr<Message>& m) {
        if (m->what() != BTReceiveVersion || inside.exchange(true)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        finished = true;
    });
    startConnect();
    // Out of the simulated time, so that this thread runs while the event is being delivered.
    outsideTheClock([&] {
        for (int i = 0; i < 6000 && !inside; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(inside);
        dev->setDelegate(nullptr);
        EXPECT_TRUE(finished);  // the delivery had ended when setDelegate returned
    });
    EXPECT_EQ(dev->delegate(), nullptr);
    stop();
}

TEST_F(ReaderTest, ADelegateMayClearItselfFromInsideAnEvent) {
    std::atomic<bool> cleared{false};
    screen.setOnEvent([&](const std::shared_ptr<Message>& m) {
        if (m->what() != BTReceiveVersion || cleared) return;
        dev->setDelegate(nullptr);  // must not wait for its own delivery
        cleared = true;
    });
    startConnect();
    EXPECT_TRUE(waitUntil([&] { return cleared.load(); }));
    stop();
}
