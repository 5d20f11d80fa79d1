/*
 * Plays the reader against the connect screen: messages go in as if a reader had sent them, the
 * platform answers by interface name, and the commands the screen sends back are collected in
 * commands_. A sale runs from track data to a check request and a verify result, then from the PIN
 * to the payment request, the trade result and the signature. open() starts an operation, event()
 * feeds one message, and waitCommands() holds the test until the screen has answered. Commands add
 * up within a test unless cleared, so an index such as cmd(3) counts all the earlier steps. The
 * list is shared with the screen's callback and is touched under m_ only.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <future>
#include <mutex>
#include <optional>

#include "core/json/JSONWriter.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "payment/ConnectMPOSViewController.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "payment/TradeViewController.h"
#include "platform/uikit/AlertView.h"
#include "tests/payment/PayCaller.h"
#include "tests/payment/SimReaderWorld.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;
using reader::Message;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

namespace {

// Payments by their codes, transfers and repayments by their result dictionaries.
struct Caller : paymenttest::PayCaller {
    // Kept in call order with the operation's name, so a test sees both which callback ran and how
    // often.
    std::vector<std::pair<std::string, ns::Dictionary>> results;  // (operation, dictionary)
    void transferDidFinishWithResultDict(const ns::Dictionary& d) override {
        results.emplace_back("transfer", d);
    }
    void repaymentDidFinishWithResultDict(const ns::Dictionary& d) override {
        results.emplace_back("repayment", d);
    }
};

// Card data: chip marker, track block, then the chip data with the amount (9F02) and 5F34.
const char* kChipRead =
    "FFFF000A"
    "5F340101ABCDEF012345"
    "09"
    "9F0206000000001234";
// The first four digits are 0000 where a chip read has FFFF. The next four give the length of the
// track block in bytes, in hex: 0004 covers the eight digits 62220101, as 000A in the chip read
// covers twenty. No amount follows, so a stripe sale depends on the caller's.
const char* kStripeRead =
    "00000004"
    "62220101"
    "00";

class ConnectTest : public testsupport::MerchantScreenFixture {
  protected:
    // The payment screen is the stack's root.
    ConnectTest()
        : MerchantScreenFixture(
              {.scheme = testsupport::PlatformDouble::Scheme::Http, .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        // The scan runs on the simulated clock, in a world with no reader in it.
        world_.emplace();
        // Removes the request parameters and other shared state that an earlier test may have left
        // behind.
        PluginShared::shared().reset();
        // The session-expired alert opens no login screen here.
        core::ScreenRegistry::set(core::ScreenName::Login,
                                  [](const ns::Dictionary&) { return ui::ViewControllerPtr(); });
    }
    void TearDown() override {
        // The window keeps the screen until the driver goes, after the commands it records.
        if (screen_) screen_->onCommand = {};
        // The stack and the screen go first, then the waiting events, and world_ only after them,
        // because the screen's scan runs inside that world.
        nav_.reset();
        screen_.reset();
        driver_.processEvents();
        PluginShared::shared().reset();
        world_.reset();
        MerchantScreenFixture::TearDown();
    }
    // The types used here are 0 for a sale, 1 for a balance enquiry, 3 for a transfer and 4 for a
    // repayment. A second call in the same test replaces the screen, but the collected commands
    // and the server's handlers stay.
    void open(int type, ns::Dictionary request) {
        TolvaneEntry::start(std::move(request), caller_, type);
        MPOS mpos;
        mpos.SN = "SIM01";
        screen_ = std::make_shared<ConnectMPOSViewController>(mpos);
        // Hooked up before the screen is shown, so that no command can be missed.
        screen_->onCommand = [this](const std::shared_ptr<Message>& m) {
            std::lock_guard<std::mutex> g(m_);
            commands_.push_back(m);
        };
        showAtRoot(screen_);
        driver_.processEvents();
    }
    // Gives the message straight to the screen, with no link needed, and processes the events that
    // are due. An answer that depends on the platform comes later, hence waitCommands() after most
    // calls.
    void event(int what, int arg1 = 0, int arg2 = 0, ns::Value obj = {}) {
        screen_->BTReceiveMessage(Message::make(what, arg1, arg2, std::move(obj)));
        driver_.processEvents();
    }
    // n is the total since the list was last cleared, not the number since the last event. If it
    // has been reached already, the wait ends at once.
    bool waitCommands(std::size_t n) {
        return waitFor([&] {
            std::lock_guard<std::mutex> g(m_);
            return commands_.size() >= n;
        });
    }
    // Null for an index not reached yet, which tests also use to show that no further command was
    // sent.
    std::shared_ptr<Message> cmd(std::size_t i) {
        std::lock_guard<std::mutex> g(m_);
        return i < commands_.size() ? commands_[i] : nullptr;
    }
    // Scripts a reply that repeats its interface name and succeeds with "0000" unless the test
    // gives a code of its own. The handler keeps its own copy of the fields, because it runs long
    // after this call has returned.
    void answer(const std::string& type, ns::Dictionary fields) {
        fields.set("@返回接口类型", type);
        if (!fields.contains("@请求响应码")) fields.set("@请求响应码", "0000");
        server_.on(type, [fields](const PlatformRequest&) { return PlatformReply::json(fields); });
    }

    // Optional, so that SetUp and TearDown decide when the world begins and ends, and not the
    // construction of the fixture.
    std::optional<paymenttest::SimReaderWorld> world_;
    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    std::shared_ptr<ConnectMPOSViewController> screen_;
    std::mutex m_;
    std::vector<std::shared_ptr<Message>> commands_;
};

TEST(ConnectCardData, ParsesChipAndStripeBlocks) {
    // Read piece by piece: marker ffff, length 0003 for the three bytes abcdef, then 06 for the
    // six bytes of chip data. In those, tag 9F02 with length 03 holds 000150, which is 150 cents.
    // The lower-case marker must be accepted as well.
    auto chip = ConnectMPOSViewController::parseCardData("ffff0003abcdef069F0203000150");
    ASSERT_TRUE(chip.has_value());
    EXPECT_TRUE(chip->isIC);
    EXPECT_EQ(chip->track, "abcdef");
    EXPECT_EQ(chip->cents, 150);
    auto stripe = ConnectMPOSViewController::parseCardData(kStripeRead);
    ASSERT_TRUE(stripe.has_value());
    EXPECT_FALSE(stripe->isIC);
    // A missing amount is an empty optional and not 0, so the screen can tell "no amount" from an
    // amount of zero.
    EXPECT_FALSE(stripe->cents.has_value());
    // In turn: no data, a marker without a length, a length that is not hex, and a length of 16
    // bytes (0010) with one byte present.
    for (const char* bad : {"", "FFFF", "FFFF00ZZ", "FFFF0010AB"})
        EXPECT_FALSE(ConnectMPOSViewController::parseCardData(bad).has_value()) << bad;
    // The tag may stand between other bytes: 5F34, length 01, value 01, filled up to four digits.
    // Without the tag, or with a length of 05 and nothing behind it, the result is empty.
    EXPECT_EQ(ConnectMPOSViewController::cardSequenceNumber("AA5F340101BB"), "0001");
    EXPECT_EQ(ConnectMPOSViewController::cardSequenceNumber("AABB"), "");
    EXPECT_EQ(ConnectMPOSViewController::cardSequenceNumber("5F3405"), "");
    // The amount is in cents and filled with zeros to twelve digits, the same form as the 9F02
    // value in the chip read.
    EXPECT_EQ(ConnectMPOSViewController::amountText(1234), "000000001234");
}

TEST_F(ConnectTest, ChipCardPaymentToTheSignatureAndReceipt) {
    // The check's answer brings the order number for the rest of the sale: the payment and the
    // signature must carry ORDER-77, not the host's APP-1.
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-77"}});
    answer("KPOS_小蜂鸟_收款", ns::Dictionary{{"域55", "9100"}, {"域39", "00"}});
    answer("订单签名", ns::Dictionary{});
    answer("电子签购单短信", ns::Dictionary{});
    open(0, ns::Dictionary{{"payMoney", "12.34"}, {"appOrderid", "APP-1"}});
    // Nothing answers the scan: the screen says so and offers a new connect.
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 3; }));
    EXPECT_EQ(screen_->connectStateLbl()->text(), "SIM01 连接失败");
    EXPECT_EQ(screen_->connectBtn()->currentTitle(), "连接MPOS");

    // The screen accepts card data although the connection has just failed, which lets the whole
    // sale run without a reader.
    event(reader::BTReceiveTrackData, 0, 0, ns::Value(kChipRead));
    ASSERT_TRUE(waitCommands(1));
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_TRUE(check[0].signatureValid);
    EXPECT_EQ(check[0].req["@订单号"].str(), "APP-1");
    EXPECT_EQ(check[0].req["@小蜂鸟编号"].str(), "SIM01");
    EXPECT_EQ(check[0].req["@付款卡号"].str(), "DDDD");
    EXPECT_EQ(check[0].req["@是否IC卡"].str(), "1");
    EXPECT_EQ(check[0].req["@磁道信息"].str(), "5F340101ABCDEF012345");
    // The caller's 12.34 and the card data's 1234 cents agree here, so this sale does not show
    // which of them is used.
    EXPECT_EQ(check[0].req["@付款金额"].str(), "12.34");
    EXPECT_EQ(check[0].req["@备注1"].str(), "MPOS");
    EXPECT_EQ(check[0].req["@用户编号"].str(), "7");
    EXPECT_EQ(check[0].req["@版本号"].str(), "AppStoreCps.0.0.2");
    EXPECT_EQ(cmd(0)->what(), reader::BTSendVerifyResult);
    EXPECT_EQ(cmd(0)->arg1(), 1);
    EXPECT_EQ(screen_->payOrderId(), "ORDER-77");

    // The PIN: one payment, however often the reader reports it while it is out.
    event(reader::BTReceivePin, 0, 0, ns::Value("0412FEDCBA987654"));
    event(reader::BTReceivePin, 0, 0, ns::Value("0412FEDCBA987654"));
    ASSERT_TRUE(waitCommands(2));
    const auto pay = server_.requests("KPOS_小蜂鸟_收款");
    // Counted after the payment was answered, so the second PIN had its chance to send another one
    // and must not have done so.
    ASSERT_EQ(pay.size(), 1u);
    EXPECT_EQ(pay[0].req["@订单号"].str(), "ORDER-77");
    EXPECT_EQ(pay[0].req["@密码密文"].str(), "0412FEDCBA987654");
    // Follows the kind of card: mpos_ic after a chip read, mpos_td after a stripe read.
    EXPECT_EQ(pay[0].req["@加密类型"].str(), "mpos_ic");
    EXPECT_EQ(pay[0].req["@IC降级标识信息"].str(), "22000000000510");
    EXPECT_EQ(pay[0].req["@输入方式信息"].str(), "051");
    // The 5F34 value 01 from the chip read, filled up to four digits.
    EXPECT_EQ(pay[0].req["@卡片序列号"].str(), "0001");
    // Looks for the key itself, since the payment must leave the amount out and not merely send it
    // empty.
    EXPECT_FALSE(pay[0].req.dictionary()->contains("@付款金额"));
    // The issuer's answer reaches the card first, with the response code as its last bytes.
    EXPECT_EQ(cmd(1)->what(), reader::BTSendIssuerData);
    // 9100 comes from field 55 of the answer, and 3030 is the response code "00" written as the
    // hex of its two ASCII characters.
    EXPECT_EQ(cmd(1)->obj().str(), "91003030");
    // For a chip card the trade result is held until the card has replied to the issuer data, so
    // it comes as the third command.
    event(reader::BTReceiveSecondCipher);
    ASSERT_TRUE(waitCommands(3));
    EXPECT_EQ(cmd(2)->what(), reader::BTSendTradeResult);
    EXPECT_EQ(cmd(2)->arg1(), 1);
    EXPECT_EQ(cmd(2)->arg2(), 5);
    EXPECT_EQ(cmd(2)->obj()["Title"].str(), "交易成功，点击确认后持卡人签名");

    // The first argument selects the step: 1 brings the signature picture, 2 the payer's phone
    // number.
    event(reader::BTReceiveSign, 1, 1, ns::Value(ns::Data{0x89, 0x50, 0x4E, 0x47}));
    ASSERT_TRUE(waitCommands(4));
    const auto sign = server_.requests("订单签名");
    ASSERT_EQ(sign.size(), 1u);
    // Base64 of the four bytes above. Four bytes give eight characters, the last two of them
    // padding.
    EXPECT_EQ(sign[0].req["@订单签名"].str(), "iVBORw==");
    EXPECT_EQ(sign[0].req["@订单号"].str(), "ORDER-77");
    EXPECT_EQ(cmd(3)->what(), reader::BTSendSignResult);
    EXPECT_EQ(cmd(3)->arg1(), 1);

    event(reader::BTReceiveSign, 2, 1, ns::Value("13800138000"));
    ASSERT_TRUE(waitFor([&] { return server_.requests("电子签购单短信").size() == 1; }));
    EXPECT_EQ(server_.requests("电子签购单短信")[0].req["@付款人手机号"].str(), "13800138000");
    // The closing text goes to the reader without waiting for the receipt's answer, so it is read
    // as soon as the request has arrived.
    EXPECT_EQ(cmd(4)->what(), reader::BTSendTelResult);
    EXPECT_EQ(cmd(4)->obj()["Title"].str(), "该笔交易已完成按确认后开启新交易");
    // Gives the receipt's answer time to come in, so that the empty sixth place means something.
    driver_.advance(1);
    EXPECT_EQ(cmd(5), nullptr);  // the receipt's answer shows nothing more
    driver_.saveScreenshot("payment-connect");

    ASSERT_TRUE(driver_.tap(driver_.findByText("返回")));
    // Exactly one code is expected over the whole sale: the one reported on leaving.
    EXPECT_EQ(caller_->codes, std::vector<int>{0});
}

TEST_F(ConnectTest, StripeCardAndBalanceEnquiry) {
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "B-1"}});
    answer("KPOS_查询余额", ns::Dictionary{{"@银行卡余额", "88.00"}});
    open(1, ns::Dictionary{});
    event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
    ASSERT_TRUE(waitCommands(1));
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网");
    // An enquiry has neither amount nor order from the host, so it sends "0" and the fixed number
    // 8888. A sale without an amount is refused instead.
    EXPECT_EQ(check[0].req["@付款金额"].str(), "0");
    EXPECT_EQ(check[0].req["@订单号"].str(), "8888");
    EXPECT_EQ(check[0].req["@备注1"].str(), "查询余额MPOS");
    event(reader::BTReceivePin, 0, 0, ns::Value("0412"));
    ASSERT_TRUE(waitCommands(2));
    const auto bal = server_.requests("KPOS_查询余额");
    ASSERT_EQ(bal.size(), 1u);
    EXPECT_EQ(bal[0].req["@加密类型"].str(), "mpos_td");
    // The check's B-1 goes back as a remark here, while a payment would carry the same value as
    // its order number.
    EXPECT_EQ(bal[0].req["@备注1"].str(), "B-1");
    EXPECT_EQ(cmd(1)->what(), reader::BTSendTradeResult);
    EXPECT_EQ(cmd(1)->arg2(), 30);
    EXPECT_EQ(cmd(1)->obj()["Title"].str(), " 卡内余额：      88.00元");
}

TEST_F(ConnectTest, RefusalsAndBrokenAnswersAlwaysAnswerTheReader) {
    struct Case {
        const char* type;
        ns::Dictionary reply;  // nil code: a text that is not JSON
        int what, arg1;
        const char* title;
    };
    // The first case is a refusal whose description is passed on to the reader. The second has an
    // empty reply, which the loop turns into a page that is not JSON, and the reader gets a
    // general text.
    const std::vector<Case> cases = {
        {"KPOS_小蜂鸟_刷卡联网",
         ns::Dictionary{{"@请求响应码", "0019"}, {"@请求响应描述", "卡片受限"}},
         reader::BTSendVerifyResult, 0, "卡片受限"},
        {"KPOS_小蜂鸟_刷卡联网", ns::Dictionary{}, reader::BTSendVerifyResult, 0,
         "服务器异常，请稍候再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        {
            // Starts the count again. Otherwise waitCommands(1) would be met at once by the
            // command of the round before.
            std::lock_guard<std::mutex> g(m_);
            commands_.clear();
        }
        if (c.reply.empty())
            server_.on(c.type,
                       [](const PlatformRequest&) { return PlatformReply::text("<html>"); });
        else
            answer(c.type, c.reply);
        open(0, ns::Dictionary{{"payMoney", "1.00"}});
        event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
        ASSERT_TRUE(waitCommands(1));
        EXPECT_EQ(cmd(0)->what(), c.what);
        EXPECT_EQ(cmd(0)->arg1(), c.arg1);
        EXPECT_EQ(cmd(0)->obj()["Title"].str(), c.title);
        // An alert left open would still be the current one in the next round.
        if (driver_.currentAlert()) driver_.tapAlertButton("确定");
    }
}

TEST_F(ConnectTest, RefusedOrLostPaymentAndARefusedSignature) {
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "O-9"}});
    answer("KPOS_小蜂鸟_收款",
           ns::Dictionary{{"@请求响应码", "0051"}, {"@请求响应描述", "余额不足"}});
    answer("订单签名", ns::Dictionary{{"@请求响应码", "0096"}});
    open(0, ns::Dictionary{{"payMoney", "3.00"}});
    event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
    ASSERT_TRUE(waitCommands(1));
    event(reader::BTReceivePin, 0, 0, ns::Value("04"));
    ASSERT_TRUE(waitCommands(2));
    // The refused stripe sale sends no issuer data, so the trade result follows the verify result
    // directly.
    EXPECT_EQ(cmd(1)->what(), reader::BTSendTradeResult);
    EXPECT_EQ(cmd(1)->arg1(), 0);
    EXPECT_EQ(cmd(1)->obj()["Title"].str(), "余额不足");
    // A refusal carries "2" here, while an unknown outcome and a success carry "1".
    EXPECT_EQ(cmd(1)->obj()["AlerTimes"].str(), "2");
    // A server error on the signature is no acceptance: the reader asks again.
    event(reader::BTReceiveSign, 1, 1, ns::Value(ns::Data{1, 2}));
    ASSERT_TRUE(waitCommands(3));
    EXPECT_EQ(cmd(2)->what(), reader::BTSendSignResult);
    // A signature that was accepted is answered with 1; 2 is the value for the refused one.
    EXPECT_EQ(cmd(2)->arg1(), 2);

    // The payment's answer is lost: the outcome is unknown, and said so.
    server_.on("KPOS_小蜂鸟_收款",
               [](const PlatformRequest&) { return PlatformReply::text("", 500); });
    // A second read on the same screen. The list is not cleared, so its verify result is the
    // fourth command and its trade result the fifth, cmd(4).
    event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
    ASSERT_TRUE(waitCommands(4));
    event(reader::BTReceivePin, 0, 0, ns::Value("04"));
    ASSERT_TRUE(waitCommands(5));
    EXPECT_EQ(cmd(4)->obj()["Title"].str(), "交易结果未知，请勿重复刷卡，请查询交易记录");
}

TEST_F(ConnectTest, LinkLostWhileThePaymentIsOutLeavesTheOutcomeUnknown) {
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "O-3"}});
    // The payment's answer is held back until the link has dropped.
    auto release = std::make_shared<std::promise<void>>();
    // A shared future can be copied, so the handler can be copied too, and each copy waits for the
    // same promise.
    auto released = release->get_future().share();
    server_.on("KPOS_小蜂鸟_收款", [released](const PlatformRequest&) {
        released.wait();
        return PlatformReply::json(
            ns::Dictionary{{"@返回接口类型", "KPOS_小蜂鸟_收款"}, {"@请求响应码", "0000"}});
    });
    open(0, ns::Dictionary{{"payMoney", "2.00"}});
    event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
    ASSERT_TRUE(waitCommands(1));
    event(reader::BTReceivePin, 0, 0, ns::Value("04"));
    // The payment must have reached the server before the link drops. A drop without a payment out
    // shows the plain connection failure.
    ASSERT_TRUE(waitFor([&] { return server_.requests("KPOS_小蜂鸟_收款").size() == 1; }));
    event(reader::BTReceiveConnectFail, 0);
    EXPECT_EQ(screen_->connectState(), 3);
    EXPECT_EQ(screen_->connectStateLbl()->text(), "交易结果未知，请勿重复刷卡，请查询交易记录");
    // The handler is still blocked at this point. Releasing it and waiting for the request count
    // to reach 0 lets the late answer be dealt with while the screen and the server still exist.
    release->set_value();
    ASSERT_TRUE(waitFor([&] { return screen_->requestsInFlight() == 0; }));
}

TEST_F(ConnectTest, LinkAndBluetoothEvents) {
    open(0, ns::Dictionary{{"payMoney", "1.00"}});
    // The scan's own failure is awaited first, so that it cannot arrive later and overwrite the
    // label of the events below.
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 3; }));
    event(reader::BTReceiveConnectFail, 1);
    EXPECT_EQ(screen_->connectStateLbl()->text(), "SIM01 连接失败");
    // 2 reports a Bluetooth fault, and the connect button must stay visible as the way back. The 1
    // sent further down comes before a new attempt.
    event(reader::BTReceiveBTState, 2);
    EXPECT_EQ(screen_->connectStateLbl()->text(), "手机蓝牙异常，请重启蓝牙");
    EXPECT_FALSE(screen_->connectBtn()->isHidden());
    event(reader::BTReceiveBTState, 1);
    ASSERT_TRUE(driver_.tap(screen_->connectBtn()));
    // A tap starts a new scan from state 0. The world holds no reader, so this one ends in state 3
    // too.
    EXPECT_EQ(screen_->connectState(), 0);
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 3; }));
    // A card read without any amount is not sent as a sale.
    PluginShared::shared().pluginParamDict = ns::Dictionary{};
    event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
    ASSERT_TRUE(waitCommands(1));
    // Nothing goes to the platform, yet the reader still gets its answer: a verify result with 0.
    EXPECT_EQ(cmd(0)->arg1(), 0);
    EXPECT_TRUE(server_.requests("KPOS_小蜂鸟_刷卡联网").empty());
}

// A payment whose answer is lost or unreadable: the reader is told the outcome is unknown,
// not that it failed, and the merchant is offered the trade query.
TEST_F(ConnectTest, APaymentWithoutAReadableAnswerIsShownAsUnknownWithTheTradeQuery) {
    struct Case {
        const char* name;
        PlatformReply reply;
    };
    const std::vector<Case> cases = {{"server error, no body", PlatformReply::text("", 500)},
                                     {"a page that is not JSON", PlatformReply::text("<html>")}};
    int order = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> g(m_);
            commands_.clear();
        }
        // Each sale has its own order: an order whose payment went out is never paid again.
        answer("KPOS_小蜂鸟_刷卡联网",
               ns::Dictionary{{"@返回备注1", "O-4-" + std::to_string(++order)}});
        // The handler captures its own copy of the reply, so it does not depend on the loop
        // variable after the round has ended.
        const PlatformReply reply = c.reply;
        server_.on("KPOS_小蜂鸟_收款", [reply](const PlatformRequest&) { return reply; });
        // The server keeps its requests from round to round, so one new payment is measured
        // against the earlier count: 0 to 1 in the first round, 1 to 2 in the second.
        const std::size_t before = server_.requests("KPOS_小蜂鸟_收款").size();
        open(0, ns::Dictionary{{"payMoney", "5.00"}});
        event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
        ASSERT_TRUE(waitCommands(1));
        event(reader::BTReceivePin, 0, 0, ns::Value("04"));
        ASSERT_TRUE(waitCommands(2));
        EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款").size(), before + 1);  // sent once
        const auto result = cmd(1);
        EXPECT_EQ(result->what(), reader::BTSendTradeResult);
        EXPECT_EQ(result->arg1(), ConnectMPOSViewController::kResultUnknown);
        EXPECT_EQ(result->obj()["Title"].str(), ConnectMPOSViewController::kOutcomeUnknown);
        EXPECT_EQ(result->obj()["AlerTimes"].str(), "1");  // not the failure's alert
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->message(), ConnectMPOSViewController::kOutcomeUnknown);
        driver_.saveScreenshot("payment-connect-outcome-unknown");
        ASSERT_TRUE(driver_.tapAlertButton("交易查询"));
        driver_.processEvents();
        // The cast gives null for any other controller, so this shows that the alert's button
        // opened the trade query on top of the stack.
        EXPECT_NE(dynamic_cast<TradeViewController*>(nav_->topViewController().get()), nullptr);
    }
}

// A keyed-on-the-reader read whose card data carries no amount is not sent with the caller's.
TEST_F(ConnectTest, AnAmountKeyedOnTheReaderIsNeverReplacedByTheCallersAmount) {
    // isInputMoney says that the amount is keyed on the reader. The 9.99 is there to be ignored:
    // the stripe read has no amount, so the sale must stop before the check request.
    open(0, ns::Dictionary{{"isInputMoney", true}, {"payMoney", "9.99"}});
    event(reader::BTReceiveTrackData, 0, 0, ns::Value(kStripeRead));
    ASSERT_TRUE(waitCommands(1));
    EXPECT_EQ(cmd(0)->what(), reader::BTSendVerifyResult);
    EXPECT_EQ(cmd(0)->arg1(), 0);
    EXPECT_EQ(cmd(0)->obj()["Title"].str(), "交易金额有误");
    EXPECT_TRUE(server_.requests("KPOS_小蜂鸟_刷卡联网").empty());
}

// Transfer and repayment answers: the reader text and the host's result dictionary, each
// field from its first answer field, or from the second when the first is absent.
TEST_F(ConnectTest, TransferAndRepaymentAnswersGoToTheReaderAndTheHost) {
    // Holds some second-choice fields beside the first ones, with values that would show: 999 for
    // the amount and "x" for the card type. If the order of choice were reversed, they would turn
    // up in the result.
    const ns::Dictionary firsts{{"@返回接口类型", "接口_转账"},
                                {"@请求响应码", "0000"},
                                {"结果", "1"},
                                {"结果描述", "成功"},
                                {"转账金额_输出", "100.00"},
                                {"转账还款金额_输出", "999"},
                                {"收款人名称_输出", "张三"},
                                {"收款人卡号_输出", "6222020200112233"},
                                {"收款卡名称_输出", "工商银行"},
                                {"订单号_输出", "T-1"},
                                {"订单状态", "1"},
                                {"支付金额_输出", "102.00"},
                                {"收款人卡类型_输出", "借记卡"},
                                {"付款人卡类型_输出", "贷记卡"},
                                {"卡别_输出", "x"},
                                {"付款人卡号_输出", "622588******7890"},
                                {"付款人卡名称_输出", "招商银行"},
                                {"手续费_输出", "2.00"},
                                {"交易时间_输出", "20261229120000"},
                                {"付款人名称_输出", "李四"},
                                {"付款人手机号_输出", "13800138000"},
                                {"文字描述_输出", "到账"},
                                {"商户名称_输出", "小店"},
                                {"商户编号_输出", "M-1"},
                                {"备注_输出", "无"}};
    // Has second-choice names only, and code "1", which counts as success like "0000". The one
    // card type field fills both payeecardtype and cardtype.
    const ns::Dictionary seconds{{"@返回接口类型", "接口_还款"}, {"@请求响应码", "1"},
                                 {"转账还款金额_输出", "50.00"}, {"收款人卡别_输出", "建设银行"},
                                 {"卡别_输出", "信用卡"},        {"卡号_输出", "622700******1234"},
                                 {"卡名称_输出", "农业银行"},    {"支付金额_输出", "51.00"}};
    struct Case {
        int op;
        const ns::Dictionary* answer;
        const char* operation;
        const char* text;
        std::vector<std::pair<const char*, const char*>> fields;
    };
    // The reader's text names the amount paid: 102.00 is the 100.00 transferred plus the fee of
    // 2.00. The repayment has no result field, so its rescode is expected to be empty.
    const std::vector<Case> cases = {
        {3,
         &firsts,
         "transfer",
         "转账成功，金额102.00元",
         {{"rescode", "1"},
          {"resmsg", "成功"},
          {"transfermoney", "100.00"},
          {"payeename", "张三"},
          {"payeecardno", "6222020200112233"},
          {"payeebankname", "工商银行"},
          {"apporderid", "T-1"},
          {"sucflag", "1"},
          {"paymoney", "102.00"},
          {"payeecardtype", "借记卡"},
          {"cardtype", "贷记卡"},
          {"cardno", "622588******7890"},
          {"bankname", "招商银行"},
          {"handlingmoney", "2.00"},
          {"inserttime", "20261229120000"},
          {"payername", "李四"},
          {"payerphone", "13800138000"},
          {"msg", "到账"},
          {"transagent", "小店"},
          {"transagentno", "M-1"},
          {"remark", "无"}}},
        {4,
         &seconds,
         "repayment",
         "还款成功，金额51.00元",
         {{"rescode", ""},
          {"transfermoney", "50.00"},
          {"payeebankname", "建设银行"},
          {"payeecardtype", "信用卡"},
          {"cardtype", "信用卡"},
          {"cardno", "622700******1234"},
          {"bankname", "农业银行"},
          {"remark", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        {
            std::lock_guard<std::mutex> g(m_);
            commands_.clear();
        }
        caller_->results.clear();
        open(c.op, ns::Dictionary{});
        JSONWriter writer;
        // Handed straight to the answer handler, so the mapping of the fields is tested without
        // card data, a PIN or a server.
        screen_->didHttpSucc("", writer.stringWithObject(ns::Value(*c.answer)).value_or(""));
        ASSERT_TRUE(waitCommands(1));
        EXPECT_EQ(cmd(0)->what(), reader::BTSendTradeResult);
        EXPECT_EQ(cmd(0)->arg1(), 1);
        EXPECT_EQ(cmd(0)->arg2(), 5);
        EXPECT_EQ(cmd(0)->obj()["Title"].str(), c.text);
        EXPECT_EQ(cmd(0)->obj()["AlerTimes"].str(), "1");
        EXPECT_EQ(cmd(1), nullptr);  // no issuer data on these roads
        ASSERT_EQ(caller_->results.size(), 1u);
        EXPECT_EQ(caller_->results[0].first, c.operation);
        const ns::Dictionary& d = caller_->results[0].second;
        // The dictionary has the same 21 keys for both operations. What the answer lacks is
        // present as empty text, as rescode and remark of the repayment show.
        EXPECT_EQ(d.size(), 21u);
        for (const auto& [key, value] : c.fields) EXPECT_EQ(d.get(key).str(), value) << key;
    }
}

}  // namespace
