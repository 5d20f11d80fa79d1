#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/json/JSONParser.h"
#include "core/screens/PluginState.h"
#include "core/session/Global.h"
#include "payment/AmountViewController.h"
#include "payment/CollectionViewController.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "payment/UITVNumericKeyboard.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/NavigationController.h"
#include "tests/payment/PayCaller.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

namespace {

using Caller = paymenttest::PayCaller;

class AmountEntryTest : public testsupport::MerchantScreenFixture {
  protected:
    AmountEntryTest() : MerchantScreenFixture(testsupport::PlatformDouble::Scheme::Http) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        Global::getUserInfoFlagDict() = ns::Value(ns::Dictionary{{"自拍照_身份证号审核标识", "1"}});
        PluginShared::shared().reset();
        entry_.setTolvaneDelegate(caller_);
    }
    void TearDown() override {
        plugin_.reset();
        driver_.setRootViewController(nullptr);
        PluginShared::shared().reset();
        MerchantScreenFixture::TearDown();
    }
    AmountViewController* open(const std::string& request) {
        plugin_ = entry_.pay(request);
        if (!plugin_) return nullptr;
        root_->presentViewController(plugin_, false);
        driver_.processEvents();
        driver_.advance(1);
        return dynamic_cast<AmountViewController*>(plugin_->topViewController().get());
    }
    void type(AmountViewController* amount, const std::string& keys) {
        for (char c : keys) {
            auto* key = amount->keyButton(std::string(1, c));
            ASSERT_NE(key, nullptr) << c;
            ASSERT_TRUE(driver_.tap(key));
        }
    }

    TolvaneEntry::NavPtr plugin_;
    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    TolvaneEntry entry_;
};

TEST_F(AmountEntryTest, KeypadRules) {
    struct Case {
        const char* keys;
        const char* expression;
        const char* shown;
        double amount;
    };
    const std::vector<Case> cases = {
        {"+", "", "", 0},
        {"x5", "5", "¥ 5.00", 5},
        {"5+x", "5+", "¥ 5.00", 5},
        {"1234567", "123456", "¥ 123456.00", 123456},
        {"12.345", "12.34", "¥ 12.34", 12.34},
        {"1.2.3", "1.23", "¥ 1.23", 1.23},
        {"2+3x4", "2+3x4", "¥ 14.00", 14},
        {"999999x9", "999999x9", "¥ 999999.99", 8999991},
        {"007", "007", "¥ 7.00", 7},
        {".5", ".5", "¥ 0.50", 0.5},
        {"5+.", "5+.", "¥ 0.00", 0},
    };
    auto* amount = open(R"({"isInputMoney":true,"maxMoney":"5000"})");
    ASSERT_NE(amount, nullptr);
    type(amount, "2+3x4");
    driver_.saveScreenshot("payment-amount");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        amount->clearClicked();
        type(amount, c.keys);
        EXPECT_EQ(amount->expressionBuf(), c.expression);
        EXPECT_EQ(amount->expressionLbl()->text(), *c.expression ? c.expression : "0");
        EXPECT_EQ(amount->amtTextField()->text(), c.shown);
        EXPECT_DOUBLE_EQ(amount->amount(), c.amount);
    }
    // Deleting an operator makes the number before it the one being typed.
    amount->clearClicked();
    type(amount, "5+");
    amount->cancelClicked();
    EXPECT_EQ(amount->expressionBuf(), "5");
    EXPECT_EQ(amount->lastAmount(), "5");
    type(amount, "1");
    EXPECT_EQ(amount->amtTextField()->text(), "¥ 51.00");
    // Deleting the only character empties the display.
    amount->clearClicked();
    type(amount, "7");
    amount->cancelClicked();
    EXPECT_EQ(amount->expressionLbl()->text(), "0");
    EXPECT_EQ(amount->amtTextField()->text(), "");
    EXPECT_FALSE(amount->textFieldShouldBeginEditing(amount->amtTextField()));
}

TEST_F(AmountEntryTest, ConfirmChecksTheMinimumAndTheHostsMaximum) {
    struct Case {
        const char* request;
        const char* keys;
        const char* message;  // "" opens the collection screen
        bool clears;
    };
    const std::vector<Case> cases = {
        {R"({"isInputMoney":true})", "", "请输入付款金额", false},
        {R"({"isInputMoney":true})", "0.01", "付款金额应大于或等于0.02元", true},
        {R"({"isInputMoney":true,"maxMoney":"5000"})", "5000.01", "付款金额不能大于5000.00元",
         true},
        {R"({"isInputMoney":true,"maxMoney":"5000","moneyTooMuchMsg":"太多了"})", "6000", "太多了",
         true},
        {R"({"isInputMoney":true,"maxMoney":"5000"})", "5000", "", false},
        {R"({"isInputMoney":true})", "0.02", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " " + c.keys);
        auto* amount = open(c.request);
        ASSERT_NE(amount, nullptr);
        type(amount, c.keys);
        ASSERT_TRUE(driver_.tap(amount->keyButton("确定")));
        driver_.processEvents();
        if (*c.message) {
            ASSERT_NE(driver_.currentAlert(), nullptr);
            EXPECT_EQ(driver_.currentAlert()->message(), c.message);
            ASSERT_TRUE(driver_.tapAlertButton("确定"));
            EXPECT_EQ(amount->expressionBuf().empty(), c.clears || !*c.keys);
        } else {
            driver_.advance(1);
            auto* collection =
                dynamic_cast<CollectionViewController*>(plugin_->topViewController().get());
            ASSERT_NE(collection, nullptr);
            EXPECT_EQ(std::llround(collection->amount() * 100),
                      std::llround(std::atof(c.keys) * 100));
        }
        root_->dismissViewControllerAnimated(false);
        driver_.processEvents();
    }
    // The first screen's back button leaves with the left code.
    auto* amount = open(R"({"isInputMoney":true})");
    amount->navBarLeftBtnForTVPAction();
    EXPECT_EQ(caller_->codes, std::vector<int>{2});
}

TEST_F(AmountEntryTest, CollectionOrdersByCardOrWalletPay) {
    auto* amount = open(R"({"isInputMoney":true})");
    ASSERT_NE(amount, nullptr);
    type(amount, "12.5");
    ASSERT_TRUE(driver_.tap(amount->keyButton("确定")));
    driver_.advance(1);
    auto* collection = dynamic_cast<CollectionViewController*>(plugin_->topViewController().get());
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->sjmTxt()->text(), "12.50元");
    driver_.saveScreenshot("payment-collection");
    EXPECT_FALSE(collection->textFieldShouldBeginEditing(collection->sjmTxt()));

    server_.on("KPOS_小蜂鸟获取订单号", ns::Dictionary{{"@订单号", "ORDER-77"}});
    collection->shuaikaAction();
    ASSERT_TRUE(waitFor([&] { return server_.requests("KPOS_小蜂鸟获取订单号").size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return plugin_->presentedViewController() != nullptr; }));
    const auto sent = server_.requests("KPOS_小蜂鸟获取订单号");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].req["@付款金额"].str(), "12.50");
    EXPECT_EQ(sent[0].req["@订单号"].str(), "?");
    EXPECT_EQ(sent[0].req["@用户编号"].str(), "7");
    EXPECT_EQ(TolvaneEntry::pluginParamDict().get("payMoney").str(), "12.50元");
    EXPECT_EQ(TolvaneEntry::pluginParamDict().get("appOrderid").str(), "ORDER-77");
    // Any result of the nested plug-in dismisses it.
    TolvaneEntry::pluginDelegate()->payDidFinishWithRescode(0, "", 0, "");
    driver_.advance(1);
    EXPECT_EQ(plugin_->presentedViewController(), nullptr);
    EXPECT_EQ(collection->tvEntry(), nullptr);

    server_.on("KPOS_微支付获取订单号", ns::Dictionary{{"@订单号", "WX-1"},
                                                       {"@应用key", "KEY1"},
                                                       {"@公众号ID", "wxAPP"},
                                                       {"@随机字符串", "N0NCE"},
                                                       {"@时间戳", "1700000000"}});
    collection->weixinAction();
    ASSERT_TRUE(waitFor([&] { return !collection->walletLink().empty(); }));
    EXPECT_EQ(collection->walletLink(),
              "weixin://bizpayurl?sign=b540b4756c8ea52995b86c82ce8cf4ce3bdbbbfc&appid=wxAPP"
              "&appkey=KEY1&noncestr=N0NCE&productid=WX-1&timestamp=1700000000");
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message().find("KEY1"), std::string::npos);
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    // Without the review flag the buttons do nothing; a zero amount is refused.
    server_.clearRequests();
    Global::getUserInfoFlagDict() = ns::Value(ns::Dictionary{});
    collection->shuaikaAction();
    driver_.processEvents();
    EXPECT_EQ(driver_.currentAlert(), nullptr);
    Global::getUserInfoFlagDict() = ns::Value(ns::Dictionary{{"自拍照_身份证号审核标识", "1"}});
    collection->setAmount(0);
    collection->shuaikaAction();
    driver_.processEvents();
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "支付金额不能小于0");
    EXPECT_EQ(server_.requestCount(), 0u);
}

struct Heard : UITVNumericKeyboardDelegate {
    std::vector<std::string> texts;
    void didKeyPressed(const std::string& text) override { texts.push_back(text); }
};

TEST(NumericKeyboardTest, LimitsTheTextAndReportsEveryAcceptedKey) {
    ui::test::UiDriver driver;
    auto pad = std::make_shared<UITVNumericKeyboard>(ui::Rect(5, 5, 1, 1));
    const ui::Rect key = pad->keyButton("1")->frame();
    EXPECT_EQ(pad->frame(), ui::Rect(0, 0, 3 * key.width(), 4 * key.height()));
    EXPECT_EQ(pad->keyButton("del")->frame().origin, (ui::Point{key.width(), key.height() * 3}));
    auto heard = std::make_shared<Heard>();
    pad->setTvKeyboardDelegate(heard);
    pad->keyClicked(pad->keyButton("del"));  // empty: still reported
    EXPECT_EQ(heard->texts, std::vector<std::string>{""});
    pad->setMax(3);
    for (const char* k : {"1", "2", "0", "9"}) pad->keyClicked(pad->keyButton(k));
    EXPECT_EQ(pad->buf(), "120");
    EXPECT_EQ(heard->texts.size(), 4u);  // the fourth digit is not reported
    pad->keyClicked(pad->keyButton("del"));
    EXPECT_EQ(heard->texts.back(), "12");
    auto none = std::make_shared<UITVNumericKeyboard>();
    none->setTvKeyboardDelegate(heard);
    none->keyClicked(none->keyButton("5"));
    EXPECT_EQ(none->buf(), "");
}

}  // namespace
