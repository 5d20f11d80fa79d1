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
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Device.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableView.h"
#include "reader/records/TVLinkRegistry.h"
#include "reader/sim/ScriptedHeadset.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"
#include "tools/plugin-host/PluginHostViewController.h"

using namespace pluginhost;

namespace {

TEST(PluginHostTest, EveryEntryOperationStartsOrSaysItsScreenIsMissing) {
    testsupport::TempHome home("payment-host");
    ASSERT_TRUE(home.ok());
    ns::Settings::shared().set("bluetoothBackend", ns::Value("sim"));
    app::registerReaderChoiceScreens();
    app::registerCardResultScreens();
    ui::test::UiDriver driver;
    auto host = std::make_shared<PluginHostViewController>();
    auto nav = std::make_shared<ui::NavigationController>(host);
    driver.setRootViewController(nav);
    driver.processEvents();
    driver.saveScreenshot("payment-plugin-host");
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
        EXPECT_EQ(host->start(op.name), expected);
        driver.processEvents();
        EXPECT_EQ(nav->presentedViewController() != nullptr, expected);
        if (nav->presentedViewController()) {
            // The host hears the leave code of the plug-in's screens and closes it.
            host->payDidFinishWithRescode(0, "", 0, "");
            driver.advance(1);
            EXPECT_EQ(nav->presentedViewController(), nullptr);
        }
    }
    EXPECT_EQ(host->heard().front(), "pay: 已打开");
    const auto heard = host->heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "transfer: 此版本尚无该操作的首屏"),
              heard.end());
    // The list ends within the space under the bar and shows the newest callback.
    ui::TableView* list = nullptr;
    for (const auto& v : host->view()->subviews())
        if (auto* t = dynamic_cast<ui::TableView*>(v.get())) list = t;
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->frame().maxY(), host->view()->bounds().height());
    const ui::Rect last = list->rectForRowAtIndexPath(
        ui::IndexPath::indexPathForRow(static_cast<long>(host->heard().size()) - 1, 1));
    EXPECT_GE(last.minY(), list->contentOffset().y);
    EXPECT_LE(last.maxY(), list->contentOffset().y + list->bounds().height());
    payment::PluginShared::shared().reset();
    ns::Settings::shared().remove("bluetoothBackend");
}

// One host process, the demo's reader that reads the test card at once: after a paid and
// signed sale, a balance enquiry starts from nothing of the sale. Its swipe screen shows no card
// before one is read, and its card check goes out as soon as the card is read.
TEST(PluginHostTest, BalanceAfterAPaidSaleStartsFromACleanState) {
    testsupport::TempHome home("payment-host");
    ASSERT_TRUE(home.ok());
    ns::UserDefaults::resetStandardForTests();
    ns::UserDefaults::standard().setObject(ns::Value("0.0.1"),
                                           core::BaseViewController::kDriverLastUpdateKey);
    core::Global::reset();
    core::Global::setUserGid("7");
    core::Global::setLoginFlag("CRED-1");
    testsupport::PlatformDouble server;
    ASSERT_TRUE(server.ok());
    server.installAsServers();
    server.on("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "BAL-1"}});
    server.on("KPOS_小蜂鸟_收款", ns::Dictionary{{"@请求响应描述", "成功"},
                                                 {"@返回订单号", "PAY-1"},
                                                 {"@返回银行卡号", "6222021234567890123"},
                                                 {"@开户行名称", "演示银行"},
                                                 {"@银行卡类型", "1"},
                                                 {"@返回消费金额", "12.34"}});
    server.on("订单签名", ns::Dictionary{});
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

    ui::test::UiDriver driver;
    auto host = std::make_shared<PluginHostViewController>();
    auto nav = std::make_shared<ui::NavigationController>(host);
    driver.setRootViewController(nav);
    driver.processEvents();
    const auto waitFor = [&](const std::function<bool()>& done) {
        return driver.runUntil(
            [&] {
                if (done()) return true;
                driver.advance(0.05);
                return done();
            },
            20);
    };
    const auto plugin = [&] {
        return std::dynamic_pointer_cast<ui::NavigationController>(nav->presentedViewController());
    };
    const auto top = [&]() -> ui::ViewController* {
        auto p = plugin();
        return p ? p->topViewController().get() : nullptr;
    };

    ASSERT_TRUE(host->start("pay"));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<payment::BankPwdViewController*>(top()); }));
    driver.advance(1);
    auto* pad = dynamic_cast<payment::BankPwdViewController*>(top());
    for (int key = 0; key < 6; ++key) ASSERT_TRUE(driver.tap(pad->key(key)));
    ASSERT_TRUE(driver.tap(pad->confirmBtn()));
    // The PIN is enciphered on a thread of its own; the phone question follows.
    ASSERT_TRUE(waitFor([&] { return driver.currentAlert() != nullptr; }));
    ASSERT_TRUE(driver.tapAlertButton("跳过"));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<payment::ResultViewController*>(top()); }));
    driver.advance(1);
    auto* page = dynamic_cast<payment::ResultViewController*>(top());
    ASSERT_TRUE(driver.tap(page->buttonTitled("签名")));
    driver.advance(1);
    ASSERT_TRUE(driver.mouseDrag(page->signatureView(), ui::Point{34, 68}, ui::Point{54, 88}, 1));
    ASSERT_TRUE(driver.tap(page->signatureView()->submitBtn()));
    ASSERT_TRUE(waitFor([&] { return driver.currentAlert() != nullptr; }));
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    ASSERT_TRUE(waitFor([&] { return nav->presentedViewController() == nullptr; }));
    EXPECT_EQ(host->heard().back(), "pay 1  0.00 PAY-1");
    EXPECT_EQ(server.requests("KPOS_小蜂鸟_收款").size(), 1u);

    // The reader holds no card now: the balance enquiry's screen waits for one.
    demo.alwaysCard = false;
    reader::ScriptedHeadset::setScript(demo);
    ASSERT_TRUE(host->start("balance"));
    driver.processEvents();
    driver.advance(1);
    auto* swipe = dynamic_cast<payment::SwipeViewController*>(top());
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->cardNo(), "");
    EXPECT_EQ(payment::PluginShared::shared().currOrderNo, "");
    EXPECT_TRUE(payment::HeadsetRoad::track().empty());
    driver.saveScreenshot("payment-host-balance-after-sale");
    ASSERT_TRUE(waitFor([] { return reader::ScriptedHeadset::reading(); }));
    reader::ScriptedHeadset::queueRead(reader::ScriptedHeadset::kCard);
    // The card check goes out with the read: well within a second of the test's clock.
    int steps = 0;
    ASSERT_TRUE(waitFor([&] {
        ++steps;
        return server.requests("KPOS_小蜂鸟_刷卡联网").size() == 2;
    }));
    EXPECT_LT(steps, 20);
    EXPECT_EQ(server.requests("KPOS_小蜂鸟_刷卡联网").back().req["@备注1"].str(), "查询余额");

    reader::ScriptedHeadset::reset();
    if (plugin()) nav->dismissViewControllerAnimated(false);
    driver.processEvents();
    driver.setRootViewController(nullptr);
    payment::BankPwdViewController::setRandomSource({});
    payment::HeadsetRoad::dropDriver();
    for (const char* n : {"TVLink_T26", "TVLink_O13"}) reader::TVLinkRegistry::unregisterClass(n);
    sys::setAudioRoute("Speaker");
    payment::PluginShared::shared().reset();
    core::Global::reset();
    ns::UserDefaults::resetStandardForTests();
}

}  // namespace
