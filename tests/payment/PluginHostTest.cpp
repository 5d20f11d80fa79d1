#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/PluginScreenTable.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/PluginState.h"
#include "core/session/Global.h"
#include "core/store/Db.h"
#include "payment/BankPwdViewController.h"
#include "payment/HeadsetRoad.h"
#include "payment/PluginShared.h"
#include "payment/ResultViewController.h"
#include "payment/SignatureView.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Device.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableView.h"
#include "reader/records/TVLinkRegistry.h"
#include "reader/sim/ScriptedHeadset.h"
#include "tests/support/screens/MerchantScreenFixture.h"
#include "tools/plugin-host/PluginHostViewController.h"

using namespace pluginhost;

namespace {

// The plug-in host is the stack's root; no merchant is logged in unless the test says so.
class PluginHostTest : public testsupport::MerchantScreenFixture {
  protected:
    PluginHostTest()
        : MerchantScreenFixture({.scheme = testsupport::PlatformDouble::Scheme::Http,
                                 .loggedIn = false,
                                 .homeStack = false}) {}
    void TearDown() override {
        // The entry's screens these tests install go with them, not into the next test.
        for (const char* name :
             {"ChoiceNumberViewController", "ConfirmBindViewController", "ConfimViewController"})
            payment::TolvaneEntry::setScreenFactory(name, {});
        // So does the scripted headset a sale leaves plugged in.
        reader::ScriptedHeadset::reset();
        reader::ScriptedHeadset::plug(false);
        payment::HeadsetRoad::dropDriver();
        payment::PluginShared::shared().reset();
        MerchantScreenFixture::TearDown();
    }
    void openHost() {
        host_ = std::make_shared<PluginHostViewController>();
        showAtRoot(host_);
        driver_.processEvents();
    }

    std::shared_ptr<PluginHostViewController> host_;
};

TEST_F(PluginHostTest, EveryEntryOperationStartsOrSaysItsScreenIsMissing) {
    ns::Settings::shared().set("bluetoothBackend", ns::Value("sim"));
    app::registerReaderChoiceScreens();
    app::registerCardResultScreens();
    openHost();
    driver_.saveScreenshot("payment-plugin-host");
    ASSERT_EQ(PluginHostViewController::operations().size(), 16u);
    // The operations whose first screens this build has (with no reader saved, the headset-jack
    // operations open the reader-number entry).
    const std::vector<std::string> opened = {
        "pay",       "balance",     "bindBankCard",    "transferv2",  "repaymentv2",
        "getCardNo", "idCardAuth",  "getDeviceNumber", "tradeRecord", "scanAndBindMPOS",
        "mPOSPay",   "mPOSBalance", "confimPay",       "WECconfimPay"};
    for (const auto& op : PluginHostViewController::operations()) {
        SCOPED_TRACE(op.name);
        const bool expected = std::find(opened.begin(), opened.end(), op.name) != opened.end();
        EXPECT_EQ(host_->start(op.name), expected);
        driver_.processEvents();
        EXPECT_EQ(nav_->presentedViewController() != nullptr, expected);
        if (nav_->presentedViewController()) {
            // The host hears the leave code of the plug-in's screens and closes it.
            host_->payDidFinishWithRescode(0, "", 0, "");
            driver_.advance(1);
            EXPECT_EQ(nav_->presentedViewController(), nullptr);
        }
    }
    EXPECT_EQ(host_->heard().front(), "pay: 已打开");
    const auto heard = host_->heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "transfer: 此版本尚无该操作的首屏"),
              heard.end());
    // The list ends within the space under the bar and shows the newest callback.
    ui::TableView* list = nullptr;
    for (const auto& v : host_->view()->subviews())
        if (auto* t = dynamic_cast<ui::TableView*>(v.get())) list = t;
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->frame().maxY(), host_->view()->bounds().height());
    const ui::Rect last = list->rectForRowAtIndexPath(
        ui::IndexPath::indexPathForRow(static_cast<long>(host_->heard().size()) - 1, 1));
    EXPECT_GE(last.minY(), list->contentOffset().y);
    EXPECT_LE(last.maxY(), list->contentOffset().y + list->bounds().height());
    payment::PluginShared::shared().reset();
    ns::Settings::shared().remove("bluetoothBackend");
}

// One host process, the demo's reader that reads the test card at once: after a paid and
// signed sale, a balance enquiry starts from nothing of the sale. Its swipe screen shows no card
// before one is read, and its card check goes out as soon as the card is read.
TEST_F(PluginHostTest, BalanceAfterAPaidSaleStartsFromACleanState) {
    ns::UserDefaults::resetStandardForTests();
    ns::UserDefaults::standard().setObject(ns::Value("0.0.1"),
                                           core::BaseViewController::kDriverLastUpdateKey);
    core::Global::setUserGid("7");
    core::Global::setLoginFlag("CRED-1");
    server_.on("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "BAL-1"}});
    server_.on("KPOS_小蜂鸟_收款", ns::Dictionary{{"@请求响应描述", "成功"},
                                                  {"@返回订单号", "PAY-1"},
                                                  {"@返回银行卡号", "6222021234567890123"},
                                                  {"@开户行名称", "演示银行"},
                                                  {"@银行卡类型", "1"},
                                                  {"@返回消费金额", "12.34"}});
    server_.on("订单签名", ns::Dictionary{});
    payment::PluginShared::shared().reset();
    {
        core::Db db;
        ASSERT_TRUE(db.open());
        core::Device d;
        d.setNumber("2201000001");
        d.setDriverType("T");
        d.setDriverVersion("26");
        d.setDriverName("t");
        d.setCurrFlag(1);
        ASSERT_TRUE(db.addDevice(d));
    }
    reader::ScriptedHeadset::reset();
    auto demo = reader::ScriptedHeadset::script();
    demo.serialNumber = "2201000001";
    demo.alwaysCard = true;
    reader::ScriptedHeadset::setScript(demo);
    reader::ScriptedHeadset::registerDriver();
    reader::ScriptedHeadset::plug(true);
    payment::BankPwdViewController::setRandomSource([](std::uint64_t) { return 0; });
    app::registerCardResultScreens();

    openHost();
    const auto plugin = [&] {
        return std::dynamic_pointer_cast<ui::NavigationController>(nav_->presentedViewController());
    };
    const auto pluginTop = [&]() -> ui::ViewController* {
        auto p = plugin();
        return p ? p->topViewController().get() : nullptr;
    };

    ASSERT_TRUE(host_->start("pay"));
    ASSERT_TRUE(
        waitFor([&] { return dynamic_cast<payment::BankPwdViewController*>(pluginTop()); }));
    driver_.advance(1);
    auto* pad = dynamic_cast<payment::BankPwdViewController*>(pluginTop());
    for (int key = 0; key < 6; ++key) ASSERT_TRUE(driver_.tap(pad->key(key)));
    ASSERT_TRUE(driver_.tap(pad->confirmBtn()));
    // The PIN is enciphered on a thread of its own; the phone question follows.
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    ASSERT_TRUE(driver_.tapAlertButton("跳过"));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<payment::ResultViewController*>(pluginTop()); }));
    driver_.advance(1);
    auto* page = dynamic_cast<payment::ResultViewController*>(pluginTop());
    ASSERT_TRUE(driver_.tap(page->buttonTitled("签名")));
    driver_.advance(1);
    ASSERT_TRUE(driver_.mouseDrag(page->signatureView(), ui::Point{34, 68}, ui::Point{54, 88}, 1));
    ASSERT_TRUE(driver_.tap(page->signatureView()->submitBtn()));
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    ASSERT_TRUE(waitFor([&] { return nav_->presentedViewController() == nullptr; }));
    EXPECT_EQ(host_->heard().back(), "pay 1  0.00 PAY-1");
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款").size(), 1u);

    // The reader holds no card now: the balance enquiry's screen waits for one.
    demo.alwaysCard = false;
    reader::ScriptedHeadset::setScript(demo);
    ASSERT_TRUE(host_->start("balance"));
    driver_.processEvents();
    driver_.advance(1);
    auto* swipe = dynamic_cast<payment::SwipeViewController*>(pluginTop());
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->cardNo(), "");
    EXPECT_EQ(payment::PluginShared::shared().currOrderNo, "");
    EXPECT_TRUE(payment::HeadsetRoad::track().empty());
    driver_.saveScreenshot("payment-host-balance-after-sale");
    ASSERT_TRUE(waitFor([] { return reader::ScriptedHeadset::reading(); }));
    reader::ScriptedHeadset::queueRead(reader::ScriptedHeadset::kCard);
    // The card check goes out with the read: well within a second of the test's clock.
    int steps = 0;
    ASSERT_TRUE(waitFor([&] {
        ++steps;
        return server_.requests("KPOS_小蜂鸟_刷卡联网").size() == 2;
    }));
    EXPECT_LT(steps, 20);
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_刷卡联网").back().req["@备注1"].str(), "查询余额");

    reader::ScriptedHeadset::reset();
    if (plugin()) nav_->dismissViewControllerAnimated(false);
    driver_.processEvents();
    driver_.setRootViewController(nullptr);
    payment::BankPwdViewController::setRandomSource({});
    payment::HeadsetRoad::dropDriver();
    for (const char* n : {"TVLink_T26", "TVLink_O13"}) reader::TVLinkRegistry::unregisterClass(n);
    sys::setAudioRoute("Speaker");
    payment::PluginShared::shared().reset();
    core::Global::reset();
    ns::UserDefaults::resetStandardForTests();
}

}  // namespace
