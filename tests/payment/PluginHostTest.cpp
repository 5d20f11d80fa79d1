#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "payment/ResultScreens.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableView.h"
#include "reader/screens/ReaderScreens.h"
#include "tests/support/ui/UiDriver.h"
#include "tools/plugin-host/PluginHostViewController.h"

using namespace pluginhost;

namespace {

TEST(PluginHostTest, EveryEntryOperationStartsOrSaysItsScreenIsMissing) {
    char tmpl[] = "/tmp/payment-host-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    ns::setAppHome(tmpl);
    ns::Settings::shared().set("bluetoothBackend", ns::Value("sim"));
    reader::installReaderScreens();
    payment::installResultScreens();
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
    ns::setAppHome("");
    ns::removeItem(tmpl);
}

}  // namespace
