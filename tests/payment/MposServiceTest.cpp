#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/screens/PluginState.h"
#include "core/session/Global.h"
#include "payment/ConnectMPOSViewController.h"
#include "payment/MposServiceViewController.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;

namespace {

class MposServiceTest : public testsupport::MerchantScreenFixture {
  protected:
    MposServiceTest() : MerchantScreenFixture(testsupport::PlatformDouble::Scheme::Http) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        PluginShared::shared().reset();
        // The menu's test stops at the plug-in's first screen.
        TolvaneEntry::setScreenFactory("ConnectMPOSViewController",
                                       [](const TolvaneEntry::ScreenArgs& a) {
                                           auto s = std::make_shared<ui::ViewController>();
                                           s->setTitle(a.mPOS.SN);
                                           return s;
                                       });
        menu_ = std::make_shared<MposServiceViewController>();
        push(menu_);
    }
    void TearDown() override {
        TolvaneEntry::setScreenFactory("ConnectMPOSViewController", {});
        PluginShared::shared().reset();
        MerchantScreenFixture::TearDown();
    }
    ui::NavigationController* plugin() {
        return dynamic_cast<ui::NavigationController*>(nav_->presentedViewController().get());
    }

    std::shared_ptr<MposServiceViewController> menu_;
};

TEST_F(MposServiceTest, PaymentOpensThePlugInWithTheBoundReaders) {
    server_.on("查询绑定小蜂鸟",
               ns::Dictionary{
                   {"@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"小蜂鸟编号", "MP01"}}),
                                           ns::Value(ns::Dictionary{{"其他", "x"}}),
                                           ns::Value(ns::Dictionary{{"小蜂鸟编号", "MP03"}})}}});
    driver_.saveScreenshot("payment-menu");
    ASSERT_TRUE(driver_.tap(menu_->payBtn()));
    ASSERT_TRUE(waitFor([&] { return plugin() != nullptr; }));
    const auto sent = server_.requests("查询绑定小蜂鸟")[0];
    EXPECT_EQ(sent.req["@备注1"].str(), "MPOS");
    EXPECT_EQ(sent.req["@用户编号"].str(), "7");
    EXPECT_EQ(sent.req["@@结果集1"].str(), "?");
    EXPECT_EQ(plugin()->topViewController()->title(), "MP01");
    const ns::Dictionary& request = TolvaneEntry::pluginParamDict();
    EXPECT_EQ(request.get("payeeNo").str(), "7");
    EXPECT_EQ(request.get("payeeSign").str(), "3E7A9C21-5B84-4F0D-A6C2-8D19E5B4F073");
    EXPECT_TRUE(request.get("isInputMoney").boolValue());
    ASSERT_EQ(request.get("listSn").array()->size(), 3u);
    EXPECT_EQ(request.get("listSn")[1]["小蜂鸟编号"].str(), "");
    EXPECT_EQ(request.get("listSn")[2]["设备类型"].str(), "mpos");
    EXPECT_EQ(PluginState::gapiType(), 0);

    // Leaving the plug-in brings the menu back.
    TolvaneEntry::pluginDelegate()->payDidFinishWithRescode(0, "", 0, "");
    ASSERT_TRUE(waitFor([&] { return plugin() == nullptr; }));

    ASSERT_TRUE(driver_.tap(menu_->balanceBtn()));
    ASSERT_TRUE(waitFor([&] { return plugin() != nullptr; }));
    EXPECT_EQ(TolvaneEntry::pluginParamDict().get("payeeNo").str(), "674652797939");
    EXPECT_EQ(TolvaneEntry::pluginParamDict().get("payeeName").str(), "测试");
    EXPECT_EQ(PluginState::gapiType(), 1);
}

TEST_F(MposServiceTest, NoReaderOrARefusalOpensNothing) {
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", ns::Array{}}});
    ASSERT_TRUE(driver_.tap(menu_->payBtn()));
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(driver_.currentAlert()->message(), "您未绑定设备");
    EXPECT_EQ(plugin(), nullptr);
    driver_.tapAlertButtonAtIndex(0);

    server_.on("查询绑定小蜂鸟",
               ns::Dictionary{{"@请求响应码", "0009"}, {"@请求响应描述", "登录超时"}});
    ASSERT_TRUE(driver_.tap(menu_->balanceBtn()));
    ASSERT_TRUE(waitFor(
        [&] { return driver_.currentAlert() && driver_.currentAlert()->message() == "登录超时"; }));
    EXPECT_EQ(driver_.currentAlert()->title(), "提示");
    EXPECT_EQ(plugin(), nullptr);
}

}  // namespace
