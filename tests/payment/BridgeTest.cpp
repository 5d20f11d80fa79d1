#include <gtest/gtest.h>

#include "core/json/JSONParser.h"
#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "payment/RERizOdazodIvar.h"
#include "payment/TolvaneEntry.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;

namespace {

struct Host : TolvaneDelegate {
    std::vector<std::string> heard;
    void payDidFinishWithRescode(int code, const std::string&, double money,
                                 const std::string& order) override {
        heard.push_back("pay " + std::to_string(code) + " " + std::to_string(money) + " " + order);
    }
    void getDeviceNumberDidFinishWithRescode(int code, const std::string&,
                                             const std::string& number) override {
        heard.push_back("number " + std::to_string(code) + " " + number);
    }
};

// The host application's bridge over its own screen (the home screen), before any login.
class BridgeTest : public testsupport::MerchantScreenFixture {
  protected:
    BridgeTest() : MerchantScreenFixture({.loggedIn = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        PluginShared::shared().reset();
        TolvaneEntry::setScreenFactory(
            "ConnectMPOSViewController",
            [](const TolvaneEntry::ScreenArgs&) { return std::make_shared<ui::ViewController>(); });
        bridge_ = RERizOdazodIvar::create(root_);
        bridge_->setDelegate(&host_);
    }
    void TearDown() override {
        bridge_->setDelegate(nullptr);
        TolvaneEntry::setScreenFactory("ConnectMPOSViewController", {});
        PluginShared::shared().reset();
        MerchantScreenFixture::TearDown();
    }
    // The bridge's last request to the plug-in, parsed.
    ns::Value parsedRequest() {
        JSONParser parser;
        return parser.objectWithString(bridge_->lastRequest());
    }

    Host host_;
    std::shared_ptr<RERizOdazodIvar> bridge_;
};

TEST_F(BridgeTest, ReaderOperationsSendTheirFixedShapes) {
    bridge_->getCardNoAndEQDeviceNoWithAppSign("ignored");
    EXPECT_EQ(bridge_->lastRequest(), "{\"appSign\":\"E83B0C5A91D64F27B4A0C9E3D5F18B62\"}");

    const ns::Array list{ns::Value(ns::Dictionary{{"设备类型", "mpos"}, {"小蜂鸟编号", "MP1"}})};
    bridge_->scanAndBindMPOS("a", "another agent", list);
    EXPECT_EQ(parsedRequest()["agentno"].str(), "674652797939");
    EXPECT_EQ(parsedRequest()["userticket"].str(), "3E7A9C21-5B84-4F0D-A6C2-8D19E5B4F073");
    EXPECT_EQ(parsedRequest()["listSn"][0]["小蜂鸟编号"].str(), "MP1");
    driver_.processEvents();
    EXPECT_NE(nav_->presentedViewController(), nullptr);
    nav_->dismissViewControllerAnimated(false);
    driver_.processEvents();

    bridge_->mPOSPay("", "U7", "U7", "SIGN", "", true, list);
    EXPECT_EQ(parsedRequest()["payeeNo"].str(), "U7");
    EXPECT_TRUE(parsedRequest()["isInputMoney"].boolValue());
    EXPECT_EQ(PluginState::gapiType(), 0);
    EXPECT_EQ(TolvaneEntry::pluginDelegate(), bridge_);
}

TEST_F(BridgeTest, OrderOperationsZipRowsAndReadTheFootFromThePayeeSign) {
    RERizOdazodIvar::Order order;
    order.appSign = "AS";
    order.appOrderID = "O1";
    order.money = 12.5;
    order.displayTitles = {"a", "b", "c"};
    order.displayContents = {"1", "2"};
    order.payeeSign = "{\"key\":[\"foot\"]}";
    order.cardType = "1";
    bridge_->payWithAppSign(order);
    ns::Value r = parsedRequest();
    EXPECT_EQ(r["displayInfo"].array()->size(), 2u);
    EXPECT_EQ(r["displayInfo"][1]["content"].str(), "2");
    EXPECT_EQ(r["tableViewFootInfo"][0].str(), "foot");
    EXPECT_FALSE(r.dictionary()->contains("payeeSign"));
    EXPECT_EQ(r["partnerName"].str(), "ZoriziZAD");
    EXPECT_EQ(r["payMoney"].doubleValue(), 12.5);

    order.payeeSign = "not json";
    bridge_->payWithHD(order);
    r = parsedRequest();
    EXPECT_FALSE(r.dictionary()->contains("card_type"));
    EXPECT_EQ(r["isActivity"].str(), "true");
    EXPECT_EQ(r["payeeSign"].str(), "not json");

    bridge_->queryBalanceWithAppSign("AS", std::nullopt, "N", "S");
    r = parsedRequest();
    EXPECT_EQ(r["appOrderid"].str(), "123456");
    EXPECT_FALSE(r.dictionary()->contains("payeeNo"));  // an absent value leaves its key out
    bridge_->repaymentWithAppSign("AS", "P", "N", "S", "B", "I");
    EXPECT_EQ(parsedRequest()["appOrderid"].str(), "");
    EXPECT_EQ(parsedRequest()["maxMoney"].doubleValue(), 50000);
}

TEST_F(BridgeTest, CallbacksAreRelayedThenThePlugInCloses) {
    bridge_->mPOSBalance("", "674652797939", "测试", "S", ns::Array{});
    driver_.processEvents();
    ASSERT_NE(nav_->presentedViewController(), nullptr);
    TolvaneEntry::pluginDelegate()->bindBankCardDidFinishWithRescode(1, "");
    driver_.processEvents();
    EXPECT_NE(nav_->presentedViewController(), nullptr);  // that one leaves it on screen
    TolvaneEntry::pluginDelegate()->payDidFinishWithRescode(0, "", 0, "");
    TolvaneEntry::pluginDelegate()->payHdDidFinishWithRescode(1, "", 2, "H");
    driver_.advance(0.5);
    EXPECT_EQ(nav_->presentedViewController(), nullptr);
    EXPECT_EQ(host_.heard, (std::vector<std::string>{"pay 0 0.000000 ", "pay 1 2.000000 H"}));

    // Without a delegate the plug-in only closes; a bridge released by its host lives on for
    // the run it started.
    std::weak_ptr<RERizOdazodIvar> weak = bridge_;
    bridge_->setDelegate(nullptr);
    bridge_->mPOSPay("", "", "", "", "1.00", false, ns::Array{});
    bridge_.reset();
    ASSERT_FALSE(weak.expired());
    TolvaneEntry::pluginDelegate()->getDeviceNumberDidFinishWithRescode(1, "", "N");
    EXPECT_EQ(host_.heard.size(), 2u);
    bridge_ = weak.lock();
}

}  // namespace
