/*
 * Checks alert views from showing to dismissal: a test puts an alert over a small host view,
 * answers it through the driver or by a direct call, then reads back what the delegate heard and
 * whether an alert is still up. Delegates are passed as raw pointers, so a recorder has to live as
 * long as an alert can still report to it. Visible alerts are listed by the class itself and not
 * by a driver, so the test that stacks several of them also takes them all down.
 */
#include <gtest/gtest.h>

#include "platform/uikit/AlertView.h"
#include "platform/uikit/ViewController.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {
// Clicks and dismissals go into separate lists because a dismissal by program must leave the
// clicks unchanged.
struct Recorder : AlertViewDelegate {
    std::vector<std::pair<int, long>> clicks;  // (tag, index)
    std::vector<long> dismissed;
    int presented = 0;
    void alertView(AlertView* a, long index) override { clicks.push_back({a->tag(), index}); }
    void willPresentAlertView(AlertView*) override { ++presented; }
    void alertViewDidDismissWithButtonIndex(AlertView*, long index) override {
        dismissed.push_back(index);
    }
};
}  // namespace

TEST(UikitAlert, ShownAlertIsFoundAndItsButtonsReportByTag) {
    test::UiDriver d;
    d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
    Recorder r;
    {
        auto a = std::make_shared<AlertView>("提示", "网络连接超时", &r, "取消",
                                             std::vector<std::string>{"确定", "重试"});
        a->setTag(19);
        a->show();
    }  // the screen keeps it while it is shown
    // This raw pointer is good only until the tap below dismisses the alert, as the test no longer
    // owns it.
    AlertView* shown = d.currentAlert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "提示");
    EXPECT_EQ(shown->message(), "网络连接超时");
    // The cancel title takes index 0 and the others follow in order: 取消 is 0, 确定 is 1 and 重试 is 2,
    // which is why tapping 重试 later reports {19, 2}.
    EXPECT_EQ(shown->numberOfButtons(), 3);
    EXPECT_EQ(shown->cancelButtonIndex(), 0);
    EXPECT_EQ(shown->firstOtherButtonIndex(), 1);
    EXPECT_EQ(r.presented, 1);
    EXPECT_NE(d.findByText("网络连接超时"), nullptr);

    EXPECT_TRUE(d.tapAlertButton("重试"));
    EXPECT_EQ(r.clicks, (std::vector<std::pair<int, long>>{{19, 2}}));
    EXPECT_EQ(r.dismissed, (std::vector<long>{2}));
    EXPECT_EQ(d.currentAlert(), nullptr);
    EXPECT_FALSE(d.tapAlertButton("确定"));
}

TEST(UikitAlert, RealTapOnAButtonAndProgramDismissal) {
    test::UiDriver d;
    d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
    Recorder r;
    // An empty cancel title makes no button, so the cancel index is -1 and 确定 moves up to index 0.
    auto a = std::make_shared<AlertView>("提示", "", &r, "", std::vector<std::string>{"确定"});
    a->show();
    EXPECT_EQ(a->cancelButtonIndex(), -1);
    ASSERT_TRUE(d.tapText("确定"));  // a finger on the button itself
    EXPECT_EQ(r.clicks.size(), 1u);
    EXPECT_EQ(r.clicks[0].second, 0);

    auto b = std::make_shared<AlertView>("t", "m", &r, "关闭");
    b->show();
    b->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(r.clicks.size(), 1u);  // no click reported
    EXPECT_EQ(r.dismissed.back(), 0);
}

TEST(UikitAlert, AScreenThatHasGoneHearsNothingOfItsAlert) {
    // The counter lives outside the screen so that it can still be read after the screen is
    // destroyed.
    struct Screen : ViewController, AlertViewDelegate {
        int* clicks;
        explicit Screen(int* c) : clicks(c) {}
        void alertView(AlertView*, long) override { ++*clicks; }
    };
    test::UiDriver d;
    d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
    int clicks = 0;
    auto screen = std::make_shared<Screen>(&clicks);
    auto a = std::make_shared<AlertView>("提示", "网络连接超时", screen.get(), "确定");
    a->show();
    EXPECT_EQ(a->delegate(), screen.get());
    // This drops the last owner and destroys the delegate; the alert must then answer null instead
    // of keeping a dangling pointer, and its button must still dismiss it.
    screen.reset();  // the screen goes while its alert is up
    EXPECT_EQ(a->delegate(), nullptr);
    EXPECT_TRUE(d.tapAlertButton("确定"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(d.currentAlert(), nullptr);
}

TEST(UikitAlert, SecureTextInputOffersAHiddenField) {
    test::UiDriver d;
    d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
    auto a = std::make_shared<AlertView>("请输入密码", "", nullptr, "取消",
                                         std::vector<std::string>{"确定"});
    a->setAlertViewStyle(AlertViewStyle::SecureTextInput);
    // The style gives one field, which exists before the alert is shown; an index past it yields
    // null.
    ASSERT_NE(a->textFieldAtIndex(0), nullptr);
    EXPECT_EQ(a->textFieldAtIndex(1), nullptr);
    EXPECT_TRUE(a->textFieldAtIndex(0)->isSecureTextEntry());
    a->show();
    // Showing the alert gives its field the focus, so the typing below needs no tap first.
    EXPECT_TRUE(a->textFieldAtIndex(0)->isFirstResponder());
    EXPECT_TRUE(d.typeText(a->textFieldAtIndex(0), "123456"));
    EXPECT_EQ(a->textFieldAtIndex(0)->text(), "123456");
    EXPECT_TRUE(d.tapAlertButton("确定"));  // no delegate: only dismisses
    EXPECT_EQ(d.currentAlert(), nullptr);
}

TEST(UikitAlert, AnAlertIdenticalToOneShowingIsNotStackedOverIt) {
    test::UiDriver d;
    d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
    Recorder r, other;
    // The tag is set before show so that it is in place when the new alert is compared with those
    // already up.
    auto make = [&](const std::string& title, const std::string& message, Recorder* delegate,
                    int tag, std::vector<std::string> more) {
        auto a = std::make_shared<AlertView>(title, message, delegate, "确定", std::move(more));
        a->setTag(tag);
        a->show();
    };
    for (int i = 0; i < 5; ++i) make("", "会话已过期", &r, 0, {});
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    // Anything that tells them apart is a new alert.
    struct Case {
        const char* title;
        const char* message;
        Recorder* delegate;
        int tag;
        std::vector<std::string> more;
    };
    // Each row differs from the alert already showing in one respect: title, message, delegate,
    // tag and extra buttons, in that order.
    const std::vector<Case> differ = {{"提示", "会话已过期", &r, 0, {}},
                                      {"", "卡片受限", &r, 0, {}},
                                      {"", "会话已过期", &other, 0, {}},
                                      {"", "会话已过期", &r, 19, {}},
                                      {"", "会话已过期", &r, 0, {"交易查询"}}};
    for (const auto& c : differ) make(c.title, c.message, c.delegate, c.tag, c.more);
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u + differ.size());
    // Once the first has been answered, the same alert shows again.
    AlertView::visibleAlerts().front()->clickButtonAtIndex(0);
    EXPECT_EQ(r.clicks.size(), 1u);
    // Answering the first alert left five, none equal to this one, so it is shown and the count
    // returns to six.
    make("", "会话已过期", &r, 0, {});
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u + differ.size());
    // The loop ends only because each dismissal takes the alert off the list at once. It must run
    // before the recorders leave scope, since the alerts point to them.
    while (!AlertView::visibleAlerts().empty())
        AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0, false);
}
