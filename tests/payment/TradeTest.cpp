#include <gtest/gtest.h>

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "payment/TradeListViewController.h"
#include "payment/TradeViewController.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;

namespace {

// The trade query opened over the host's home screen, before any login.
class TradeTest : public testsupport::MerchantScreenFixture {
  protected:
    TradeTest() : MerchantScreenFixture({.loggedIn = false}) {}
};

TEST_F(TradeTest, FormOpensTheSampleListAndTheHostsButtonLeaves) {
    PluginShared::shared().reset();
    TolvaneEntry entry;
    auto plugin = entry.tradeRecord("{\"navBtns\":{\"leftBtn\":\"返回\",\"rightBtn\":\"\"}}");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(PluginState::gapiType(), 9);
    nav_->presentViewController(plugin, false);
    driver_.processEvents();
    auto* form = dynamic_cast<TradeViewController*>(plugin->topViewController().get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "交易查询");
    EXPECT_EQ(form->numberTxt()->placeholder(), "请输入刷卡器编号");
    EXPECT_FALSE(form->textFieldShouldBeginEditing(form->numberTxt()));
    ASSERT_NE(form->navigationItem().leftBarButtonItem(), nullptr);
    driver_.saveScreenshot("payment-trade");

    ASSERT_TRUE(driver_.tap(form->submitBtn()));
    driver_.advance(1);
    auto* list = dynamic_cast<TradeListViewController*>(plugin->topViewController().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(list->myTableView(), 0), 10);
    list->leftBtnCallback();
    driver_.advance(1);
    EXPECT_EQ(plugin->topViewController().get(), form);
    form->leftBtnCallback();
    driver_.advance(1);
    EXPECT_EQ(nav_->presentedViewController(), nullptr);
    PluginShared::shared().reset();
}

}  // namespace
