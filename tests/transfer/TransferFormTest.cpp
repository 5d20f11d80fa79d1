/*
 * Tests the transfer and repayment form from the moment a host application starts it to the order
 * it hands to the payment confirmation. One test goes through the host and its own navigation
 * controller; the others open the form on the fixture's stack or ask the screen factories
 * directly. Screen registration is shared and the last one wins, so the set-up installs the
 * plug-in's own screens before the fixture's markers, and tests that want the plug-in's
 * confirmation or result register them again. Card numbers read on the swipe screen come back to
 * the form through a notification.
 */
#include <gtest/gtest.h>

#include "app/PluginScreenTable.h"
#include "core/screens/ScreenRegistry.h"
#include "payment/ConfimViewController.h"
#include "payment/EnterNumberViewController.h"
#include "payment/ResultViewController.h"
#include "payment/SwipeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "records/WebViewViewController.h"
#include "tests/transfer/PluginFixture.h"
#include "tools/plugin-host/PluginHostViewController.h"
#include "transfer/AgreementRoad.h"
#include "transfer/plugin/HistoryViewController.h"
#include "transfer/plugin/TransferFormViewController.h"

using namespace transfer;
using namespace transfertest;
using core::PluginState;

namespace {

class TransferFormTest : public PluginFixture {
  protected:
    // The real screens first, so the fixture's markers stand in for the confirmation.
    void SetUp() override {
        app::registerPluginTransferScreens();
        PluginFixture::SetUp();
    }
    void TearDown() override {
        // The factory is held by the class and would outlive the test, so it is emptied before the
        // base is taken down.
        payment::TolvaneEntry::setScreenFactory("TransferFormViewController", {});
        PluginFixture::TearDown();
    }
};

// Both operations use the same form class; type, title, agreement, help page and final report
// depend on the operation. The trailing blank in the expected report is part of the comparison.
TEST_F(TransferFormTest, TheHostStartsTransferAndRepaymentOnTheForm) {
    struct Case {
        const char* operation;
        int type;
        const char* title;
        const char* heard;
        std::string agreement, help;
        int helpType;
    } cases[] = {
        {"transfer", 3, TransferFormViewController::kTransferTitle, "transfer 0 ",
         "《转账汇款业务协议》", "转账常见问题", 4},
        {"repayment", 4, TransferFormViewController::kRepaymentTitle, "repayment 0 ",
         "《信用卡还款业务协议》", "还款常见问题", 5},
    };
    auto host = std::make_shared<pluginhost::PluginHostViewController>();
    // The host gets a navigation controller of its own as root, so this test asks the driver for
    // the top screen and pops through the form's controller instead of using nav_.
    driver_.setRootViewController(std::make_shared<ui::NavigationController>(host));
    driver_.processEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        ASSERT_TRUE(host->start(c.operation));
        driver_.processEvents();
        auto* form = dynamic_cast<TransferFormViewController*>(driver_.topViewController());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(PluginState::gapiType(), c.type);
        EXPECT_EQ(form->type(), c.type);
        EXPECT_EQ(form->title(), c.title);
        driver_.saveScreenshot(std::string("transfer-form-") + c.operation);
        // The agreement and the help page of the operation.
        for (const auto& [link, type] : {std::pair{c.agreement, 0}, {c.help, c.helpType}}) {
            ASSERT_TRUE(driver_.tapText(link));
            driver_.processEvents();
            auto* page = dynamic_cast<records::WebViewViewController*>(driver_.topViewController());
            ASSERT_NE(page, nullptr);
            // Both agreements open the web page with type 0, while the help pages use 4 for
            // transfer and 5 for repayment.
            EXPECT_EQ(page->type(), type);
            // The pop without animation brings the form back at once, so the next link can be
            // tapped.
            form->navigationController()->popViewControllerAnimated(false);
            driver_.processEvents();
        }
        // Its book is the operation's.
        form->openPayeeBook();
        driver_.processEvents();
        EXPECT_NE(dynamic_cast<HistoryViewController*>(driver_.topViewController()), nullptr);
        form->navigationController()->popViewControllerAnimated(false);
        driver_.processEvents();
        // Leaving the form ends the run with code 0 and the host closes the plug-in.
        form->navBarLeftAction();
        driver_.advance(1);
        // The host collects the reports of both runs, so the last one belongs to the case at hand.
        EXPECT_EQ(host->heard().back(), c.heard);
        EXPECT_EQ(driver_.topViewController(), host.get());
    }
}

// Three actions open the same swipe screen and differ in the purpose they write into it. Each pass
// pops back to the form, which must still be alive at the end to receive the card number.
TEST_F(TransferFormTest, SwipePurposesAndTheReadCardNumber) {
    start(3);
    saveReader("T260000001");
    auto* form = open(std::make_shared<TransferFormViewController>());
    struct Case {
        // A pointer to member lets the table name the action, which the loop then calls on the one
        // open form.
        void (TransferFormViewController::*action)();
        const char* from;
    } cases[] = {
        {&TransferFormViewController::getCardNoBySwipe, "TT"},
        {&TransferFormViewController::searchImprove, "TN_SEARCH_IMPROVE"},
        {&TransferFormViewController::searchAgreement, "TN_SEARCH_AGREEMENT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        (form->*c.action)();
        driver_.processEvents();
        auto* swipe = top<payment::SwipeViewController>();
        ASSERT_NE(swipe, nullptr);
        EXPECT_EQ(swipe->from(), c.from);
        nav_->popToViewController(form, false);
        driver_.processEvents();
    }
    // Posting the notification stands in for a swipe. The form writes the number in groups of
    // four, so 19 digits become four full groups and one of three.
    ns::NotificationCenter::defaultCenter().postNotification(
        "NOTI_SWIPE_GETCARDNO", ns::Value(ns::Dictionary{{"CARD_NO", "6222020000000001234"}}));
    EXPECT_EQ(form->accountTxt()->text(), "6222 0200 0000 0001 234");
}

// Account, name and amount are checked one after another and the first fault is reported. An
// account of 15 digits fails, and 16 digits pass with or without blanks. An amount must be above
// zero, with at most two decimals and one point, so "100.5" passes. The last case clears each
// check and stops with the message that there is no order.
TEST_F(TransferFormTest, NextChecksTheFormThenStopsWithoutAnOrder) {
    start(3);
    auto* form = open(std::make_shared<TransferFormViewController>());
    struct Case {
        std::string account, name, amount, message;
    } cases[] = {
        {"", "李四", "100", "收款人银行卡号不能为空"},
        {"622202000000001", "李四", "100", "您输入的收款人银行卡号格式有误"},
        {"6222020000000001", "", "100", "收款人姓名不能为空"},
        {"6222020000000001", "李四", "", "转账金额不能为空"},
        {"6222020000000001", "李四", "0.00", "金额格式有误"},
        {"6222020000000001", "李四", "1.234", "金额格式有误"},
        {"6222020000000001", "李四", "1.2.3", "金额格式有误"},
        {"6222 0200 0000 0001", "李四", "100.5", TransferFormViewController::kNoOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        form->accountTxt()->setText(c.account);
        form->nameTxt()->setText(c.name);
        form->amountTxt()->setText(c.amount);
        form->nextClicked();
        EXPECT_EQ(alertText(), "提示|" + c.message);
        driver_.tapAlertButton("确定");
    }
    // Not even the valid entry reaches the server.
    EXPECT_EQ(server_.requestCount(), 0u);
    // Once an order exists, the confirmation gets it with the signature settings.
    core::Transfer order;
    order.setOrderId(std::string("T2026"));
    // Pressing next stops before an order exists, so the hand-over is called directly with an
    // order made here.
    form->openConfim(order, "T2026", ns::Dictionary{{"tableViewInfo", ns::Array{}}}, "sign-1");
    driver_.processEvents();
    auto* confim = top<Marker>();
    ASSERT_NE(confim, nullptr);
    EXPECT_EQ(confim->order.payOrderId, "T2026");
    // No such flag is passed to openConfim; the form sets it itself beside the signature.
    EXPECT_TRUE(confim->order.isUpdateCodeSign);
    EXPECT_EQ(confim->order.codeSignStr, "sign-1");
}

TEST_F(TransferFormTest, TheInstalledScreensAreThePluginsConfirmationAndResult) {
    // Registered a second time because the fixture has put its markers over the screens installed
    // in the set-up.
    app::registerPluginTransferScreens();
    ConfimOrder order;
    order.amount = 12.5;
    order.payOrderId = "T2026";
    order.isUpdateCodeSign = true;
    order.codeSignStr = "sign-1";
    // The factory returns a general screen pointer, and the cast turns null if anything but the
    // plug-in's confirmation was installed.
    auto confim = std::dynamic_pointer_cast<payment::ConfimViewController>(
        PluginScreens::confimScreen(order));
    ASSERT_NE(confim, nullptr);
    ResultOrder result;
    result.resultType = 1;
    // Items and values are handed over as generic arrays and come out of the page as plain strings
    // in the same order.
    result.itemArray = ns::Array{ns::Value("交易金额")};
    result.valueArray = ns::Array{ns::Value("12.50")};
    result.apporderid = "A1";
    auto page = std::dynamic_pointer_cast<payment::ResultViewController>(
        PluginScreens::resultScreen(result));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->resultType(), 1);
    EXPECT_EQ(page->itemArray(), std::vector<std::string>{"交易金额"});
    EXPECT_EQ(page->valueArray(), std::vector<std::string>{"12.50"});
    EXPECT_EQ(page->apporderid(), "A1");
}

// Without a reader the agreement road asks for the number by hand. With one it opens the swipe
// screen, which receives the purpose, the list of readers and the current reader.
TEST_F(TransferFormTest, TheAgreementFormReadsTheCardOnTheSwipeScreenOrAsksForTheNumber) {
    app::registerPluginTransferScreens();
    EXPECT_NE(dynamic_cast<payment::EnterNumberViewController*>(
                  AgreementRoad::readerScreen({}, nullptr, "T").get()),
              nullptr);
    core::Device reader;
    reader.setNumber(std::string("2201000001"));
    // The reader is given twice, as a member of the list and as the current one, and the screen
    // has to know it in both roles.
    auto swipe = std::dynamic_pointer_cast<payment::SwipeViewController>(
        AgreementRoad::readerScreen({reader}, &reader, "T"));
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->from(), "T");
    ASSERT_EQ(swipe->deviceList().size(), 1u);
    ASSERT_NE(swipe->currDevice(), nullptr);
    // The number is optional; a missing one reads as empty text and fails the comparison instead
    // of throwing.
    EXPECT_EQ(swipe->currDevice()->number().value_or(""), "2201000001");
}

}  // namespace
