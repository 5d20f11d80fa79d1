/*
 * Checks that observers are picked by name and sender, that they may be added and removed during a
 * post, and that several threads may do all this at once. An observer is identified by an address,
 * here that of a local variable which is sometimes also the counter its handler raises. Handlers
 * run before the post returns, so counts are read straight after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace {

TEST(NotificationCenterTest, DeliversByNameAndSenderWithUserInfo) {
    ns::NotificationCenter center;
    int a = 0, b = 0, any = 0;
    std::string status;
    int sender = 0, other = 0;
    center.addObserver(&a, "newmsg", [&](const ns::Notification& n) {
        ++a;
        status = n.userInfo["msg_status"].str();
    });
    center.addObserver(
        &b, "newmsg", [&](const ns::Notification&) { ++b; }, &sender);
    // An empty name matches posts of every name.
    center.addObserver(&any, "", [&](const ns::Notification&) { ++any; });

    center.postNotification("newmsg", ns::Dictionary{{"msg_status", "1"}}, &other);
    center.postNotification("newmsg", ns::Value(), &sender);
    center.postNotification("NOTI_EXIT_PLUGIN");
    // The first post reaches a and any, the second, from &sender, reaches all three, and the
    // third, under another name, reaches only any: 2, 1 and 3.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(any, 3);
    EXPECT_EQ(status, "");  // the second post had no user info

    center.removeObserver(&a, "other-name");
    center.removeObserver(&a);
    center.postNotification("newmsg");
    EXPECT_EQ(a, 2);
}

TEST(NotificationCenterTest, RemovalWhilePostingIsSafe) {
    ns::NotificationCenter center;
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0;
    center.addObserver(&first, "n", [&](const ns::Notification&) {
        calls.push_back("first");
        center.removeObserver(&first);   // itself
        center.removeObserver(&second);  // one still to be called in this round
        center.addObserver(&third, "n", [&](const ns::Notification&) { calls.push_back("third"); });
    });
    center.addObserver(&second, "n", [&](const ns::Notification&) { calls.push_back("second"); });
    // Removing second takes effect within this round, whereas third, added in the same round, is
    // first called by the next post.
    center.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    center.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(NotificationCenterTest, PostsFromManyThreads) {
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    std::atomic<int> count{0};
    int owner = 0;
    center.addObserver(&owner, "tick", [&](const ns::Notification&) { ++count; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Each thread's own churn gives it a distinct address, so a thread removes only its
            // own registrations.
            int churn = 0;
            for (int i = 0; i < 200; ++i) {
                center.postNotification("tick");
                center.addObserver(&churn, "tick", [](const ns::Notification&) {});
                center.removeObserver(&churn);
            }
            (void)t;
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(count, 800);
    // The default center outlives this test while the handler refers to its locals, so it must be
    // removed here.
    center.removeObserver(&owner);
}

}  // namespace
