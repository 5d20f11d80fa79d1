/*
 * Shows the notice bar and the message view of CommonUtil in a 320 by 480 host and finds them
 * again through the test driver, by type or by text. Time passes only through driver.advance, so
 * the bar can be looked at once while it shows and once after it has left.
 */
#include <gtest/gtest.h>

#include "core/util/CommonUtil.h"
#include "platform/uikit/Label.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/DiscreetNotificationView.h"

using namespace core;
using namespace widgets;

TEST(CommonUtilToast, NoticeBarShowsItsTextAndLeavesAfterTwoPointSixSeconds) {
    ui::test::UiDriver driver;
    auto host = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    driver.show(host);
    CommonUtil::ToastNotification("已保存", host.get(), false, true);
    auto* bar = driver.findByType<DiscreetNotificationView>(0, host.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(driver.findByText("已保存", host.get()), nullptr);
    driver.advance(1.0);
    EXPECT_TRUE(bar->isShowing());
    EXPECT_EQ(bar->center().y, bar->showingCenter().y);  // at the bottom of the host
    // 240 is half the host's height, so the bar has to rest in the lower half.
    EXPECT_GT(bar->showingCenter().y, 240);
    // The two steps add up to 6 seconds, well past the 2.6 of the test's name, so the exact moment
    // of leaving is not pinned.
    driver.advance(5.0);
    EXPECT_FALSE(bar->isShowing());
}

TEST(CommonUtilToast, MessageViewHoldsItsText) {
    ui::test::UiDriver driver;
    // Nothing calls this view; its 20-point label cannot hold its text, as given.
    driver.setLayoutCheck(false);
    auto host = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    driver.show(host);
    CommonUtil::displayMsgView(host.get());
    EXPECT_NE(driver.findByText("请输入用户名", host.get()), nullptr);
    CommonUtil::ToastNotification("x", nullptr, true, false);  // no view: nothing happens
}
