#include <gtest/gtest.h>

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "payment/TradeListViewController.h"
#include "payment/TradeViewController.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/ui/UiDriver.h"

using namespace payment;
using namespace core;

namespace {

TEST(TradeTest, FormOpensTheSampleListAndTheHostsButtonLeaves) {
    ui::test::UiDriver driver;
    PluginShared::shared().reset();
    auto root = std::make_shared<ui::ViewController>();
    auto host = std::make_shared<ui::NavigationController>(root);
    driver.setRootViewController(host);
    TolvaneEntry entry;
    auto plugin = entry.tradeRecord("{\"navBtns\":{\"leftBtn\":\"返回\",\"rightBtn\":\"\"}}");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(PluginState::gapiType(), 9);
    host->presentViewController(plugin, false);
    driver.processEvents();
    auto* form = dynamic_cast<TradeViewController*>(plugin->topViewController().get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "交易查询");
    EXPECT_EQ(form->numberTxt()->placeholder(), "请输入刷卡器编号");
    EXPECT_FALSE(form->textFieldShouldBeginEditing(form->numberTxt()));
    ASSERT_NE(form->navigationItem().leftBarButtonItem(), nullptr);
    driver.saveScreenshot("payment-trade");

    ASSERT_TRUE(driver.tap(form->submitBtn()));
    driver.advance(1);
    auto* list = dynamic_cast<TradeListViewController*>(plugin->topViewController().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(list->myTableView(), 0), 10);
    list->leftBtnCallback();
    driver.advance(1);
    EXPECT_EQ(plugin->topViewController().get(), form);
    form->leftBtnCallback();
    driver.advance(1);
    EXPECT_EQ(host->presentedViewController(), nullptr);
    PluginShared::shared().reset();
}

}  // namespace
