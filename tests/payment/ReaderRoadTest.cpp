/*
 * Drives card payments, balance enquiries and reader binding from end to end against a simulated
 * reader that answers by itself and a server double that answers requests by name. A test first
 * sets the reader's script or fault and the server's answers, then opens the screen, because the
 * exchange starts without further input. From there waitFor lets the flow run until a request, a
 * display text or a state turns up. The assertions compare both sides: the fields the server
 * received, and the command bytes and texts the reader received. The binding tests reuse the same
 * reader but show the scan screen and listen to a host delegate.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "app/PluginScreenTable.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "core/session/Global.h"
#include "payment/ConnectMPOSViewController.h"
#include "payment/PluginShared.h"
#include "payment/ScanAndBindMPOSViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/sim/SimWorld.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "reader/screens/ConfirmBindViewController.h"
#include "reader/sim/SimReader.h"
#include "tests/payment/CardRoadFixture.h"

using namespace payment;
using namespace core;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

namespace {

// The whole road with the reader answering by itself, for a logged-in merchant.
class ReaderRoadTest : public paymenttest::CardRoadTest {
  protected:
    ReaderRoadTest() : CardRoadTest(/*loggedIn=*/true) {}
    // With false the tests steer the reader through sim_->script() and press no keys. FaceRoadTest
    // leaves this method alone and has to present the card and key in the PIN itself.
    bool interactiveReader() override { return false; }
};

TEST_F(ReaderRoadTest, ChipCardPaymentFromCardReadToSignatureAndReceipt) {
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-1"}});
    // The two literals join into one value. On a chip sale this 域55 is what goes on to the card in
    // the single 0x07 frame counted below.
    answer("KPOS_小蜂鸟_收款", ns::Dictionary{{"域55",
                                               "910A0102030405060708303072"
                                               "0600000000000000"},
                                              {"域39", "00"}});
    answer("订单签名", ns::Dictionary{});
    answer("电子签购单短信", ns::Dictionary{});
    // As the reader menu opens it: the amount is keyed on the reader, and a signature follows.
    open(0, ns::Dictionary{{"isInputMoney", true}, {"appOrderid", "APP-1"}});
    // State 2 is a live link. Other tests here see 3 once the link has failed or closed, and 1
    // straight after 断开 is confirmed.
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 2; }));
    EXPECT_EQ(screen_->connectStateLbl()->text(), "SIM01 连接成功");
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_刷卡联网").empty(); }));
    // The wait has to be an ASSERT: with EXPECT the test would go on after a timeout and index an
    // empty list.
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网")[0];
    EXPECT_TRUE(check.signatureValid);
    EXPECT_EQ(check.req["@是否IC卡"].str(), "1");
    EXPECT_EQ(check.req["@付款金额"].str(), "123.45");  // the amount the card read carries
    EXPECT_EQ(check.req["@小蜂鸟编号"].str(), "SIM01");
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_收款").empty(); }));
    const auto pay = server_.requests("KPOS_小蜂鸟_收款")[0];
    // The order number comes from @返回备注1 in the answer to the card check, not from the APP-1 given
    // to open, so a payment can't be built before that answer is in.
    EXPECT_EQ(pay.req["@订单号"].str(), "ORDER-1");
    EXPECT_EQ(pay.req["@加密类型"].str(), "mpos_ic");
    EXPECT_FALSE(pay.req["@密码密文"].str().empty());
    const bool signed_ = waitFor([&] { return !server_.requests("订单签名").empty(); });
    ASSERT_TRUE(signed_);
    EXPECT_FALSE(server_.requests("订单签名")[0].req["@订单签名"].str().empty());
    ASSERT_TRUE(waitFor([&] { return !server_.requests("电子签购单短信").empty(); }));
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款").size(), 1u);
    std::string shown;
    for (auto& [text, seconds] : sim_->displays()) shown += text + "|";
    EXPECT_NE(shown.find("交易成功，点击确认后持卡人签名"), std::string::npos) << shown;
    // Version, card read, the reader's waiting text, PIN, waiting text, the issuer's data to
    // the card, and only then the result text; then the signature and the phone number.
    const std::vector<std::uint8_t> expected = {0x09, 0x03, 0x06, 0x0A, 0x06, 0x07, 0x06};
    auto order = commandOrder();
    // This guards begin() + 7 below, which would run past the end of a shorter list. Commands
    // after the seventh, for the signature and the phone number, are left uncompared.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(order.begin(), order.begin() + 7), expected);
    EXPECT_EQ(framesWith(0x07).size(), 1u);
    EXPECT_EQ(server_.requests("电子签购单短信")[0].req["@订单号"].str(), "ORDER-1");
    driver_.saveScreenshot("payment-road");
}

TEST_F(ReaderRoadTest, StripeCardBalanceShowsTheBalanceAndSendsNoIssuerData) {
    sim_->script().card = reader::SimReader::Card::Magnetic;
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "B-1"}});
    // 域55 is present in this answer, so the empty 0x07 list at the end shows that it is held back
    // for a stripe card, not that there was nothing to send.
    answer("KPOS_查询余额", ns::Dictionary{{"@银行卡余额", "88.00"}, {"域55", "9100"}});
    // The first argument picks the operation: 1 leads to KPOS_查询余额, where 0 leads to KPOS_小蜂鸟_收款.
    // No amount is passed, and the card check then carries "0".
    open(1, ns::Dictionary{});
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_查询余额").empty(); }));
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网")[0];
    EXPECT_EQ(check.req["@是否IC卡"].str(), "0");
    EXPECT_EQ(check.req["@付款金额"].str(), "0");
    EXPECT_EQ(server_.requests("KPOS_查询余额")[0].req["@加密类型"].str(), "mpos_td");
    ASSERT_TRUE(waitFor([&] {
        for (auto& [text, seconds] : sim_->displays())
            if (text.find("88.00") != std::string::npos) return true;
        return false;
    }));
    // Read only after the balance is on the display. On the chip road 0x07 goes out ahead of the
    // result text, so a frame sent by mistake would already be in the list.
    EXPECT_TRUE(framesWith(0x07).empty());
}

TEST_F(ReaderRoadTest, LinkLostAtThePinSendsNoPaymentAndOffersAReconnect) {
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "O-2"}});
    reader::SimReader::Fault drop;
    drop.disconnect = true;
    // Faults are keyed by command. 0x0A is the PIN request, which follows the card check, so the
    // check has reached the platform when the link drops and the payment is the step that must not
    // happen.
    sim_->setFault(0x0A, drop);
    open(0, ns::Dictionary{{"isInputMoney", true}});
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_刷卡联网").empty(); }));
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 3; }));
    EXPECT_EQ(screen_->connectStateLbl()->text(), "SIM01 连接失败");
    EXPECT_EQ(screen_->connectBtn()->currentTitle(), "连接MPOS");
    EXPECT_TRUE(server_.requests("KPOS_小蜂鸟_收款").empty());
}

// Joins the texts the reader has displayed so far, in order. The "|" keeps the end of one text and
// the start of the next from matching a search together, and the whole string can be printed when
// an assertion fails.
std::string shownTexts(const reader::SimReader& sim) {
    std::string shown;
    for (auto& [text, seconds] : sim.displays()) shown += text + "|";
    return shown;
}

// Sale 1 is checked and paid under ORDER-1; sale 2's check answers "1" with ORDER-2, which
// gives no order: the reader waits, and no payment goes out under the first sale's order.
TEST_F(ReaderRoadTest, APaymentGoesOutOnlyUnderTheOrderOfItsOwnCardCheck) {
    sim_->script().card = reader::SimReader::Card::Magnetic;
    // The handler holds its own copy of the pointer, so the counter lives as long as the handler
    // does, even after this function returns. Being atomic, it can be raised on a thread other
    // than the test's.
    auto checks = std::make_shared<std::atomic<int>>(0);
    server_.on("KPOS_小蜂鸟_刷卡联网", [checks](const PlatformRequest&) {
        // The first call raises the counter to 1 and answers 0000 with ORDER-1; the second raises
        // it to 2 and answers 1 with ORDER-2.
        const bool first = ++*checks == 1;
        return PlatformReply::json(ns::Dictionary{{"@返回接口类型", "KPOS_小蜂鸟_刷卡联网"},
                                                  {"@请求响应码", first ? "0000" : "1"},
                                                  {"@返回备注1", first ? "ORDER-1" : "ORDER-2"}});
    });
    answer("KPOS_小蜂鸟_收款", ns::Dictionary{});
    open(0, ns::Dictionary{{"payMoney", "12.34"}, {"appOrderid", "APP-1"}});
    // The second check needs no action from the test: once the first sale is over, the reader is
    // offered the next card and reads it by itself.
    ASSERT_TRUE(waitFor([&] { return server_.requests("KPOS_小蜂鸟_刷卡联网").size() == 2; }));
    // A predicate that is never true uses up the whole limit, so a late payment has time to arrive
    // before the requests are counted. The false result is expected and dropped.
    waitFor([] { return false; }, 60);  // the reader has all the time it wants
    const auto pays = server_.requests("KPOS_小蜂鸟_收款");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].req["@订单号"].str(), "ORDER-1");
    EXPECT_EQ(framesWith(0x0A).size(), 1u) << "the reader was asked for a second PIN";
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_刷卡联网")[1].req["@付款金额"].str(), "12.34");
}

// A refused check ends the card reads with one alert, however long the reader stays; the
// merchant starts again from the alert (an expired session through a new login).
TEST_F(ReaderRoadTest, ARefusedCardCheckEndsTheCardReadsUntilTheMerchantStartsThem) {
    // Both codes stop the reads, but they differ afterwards: 0019 has a titled alert whose 确定
    // leads to the login screen, while 0051 has an empty title and its 确定 starts the reads again.
    struct Case {
        const char* code;
        const char* desc;
        const char* title;
    } cases[] = {{"0019", "会话已过期，请重新登录", "提示"}, {"0051", "卡片受限", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Gives each case a fresh screen and reader inside one test. The calls stay paired,
        // because gtest has run SetUp before the body and runs TearDown after it.
        TearDown();
        SetUp();
        bool loginShown = false;
        auto login = std::make_shared<ui::ViewController>();
        // The factory refers to locals of this round of the loop, so ScreenRegistry::clear() at
        // the end of the round has to drop it before they go out of scope.
        core::ScreenRegistry::set(core::ScreenName::Login, [&](const ns::Dictionary&) {
            loginShown = true;
            return login;
        });
        answer("KPOS_小蜂鸟_刷卡联网",
               ns::Dictionary{{"@请求响应码", c.code}, {"@请求响应描述", c.desc}});
        // The double keeps what earlier cases sent.
        auto checks = [&, before = server_.requests("KPOS_小蜂鸟_刷卡联网").size()] {
            // Counts from the start of the case. If the first case left one check, before is 1 in
            // the second, so a total of 2 gives 1 and a total of 3 gives 2.
            return server_.requests("KPOS_小蜂鸟_刷卡联网").size() - before;
        };
        open(0, ns::Dictionary{{"payMoney", "1.00"}});
        ASSERT_TRUE(waitFor([&] { return checks() == 1; }));
        waitFor([] { return false; }, 60);
        EXPECT_EQ(checks(), 1u);
        EXPECT_NE(shownTexts(*sim_).find(c.desc), std::string::npos) << shownTexts(*sim_);
        EXPECT_TRUE(screen_->cardReadsEnded());
        ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
        EXPECT_EQ(driver_.currentAlert()->title(), c.title);
        EXPECT_EQ(driver_.currentAlert()->message(), c.desc);
        EXPECT_EQ(screen_->connectState(), 2);  // the reader stays connected
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        // Wrapped in std::string to compare the text; == on two const char* would compare
        // addresses.
        if (std::string(c.code) == "0019") {
            EXPECT_TRUE(loginShown);
            EXPECT_EQ(nav_->topViewController(), login);
        } else {
            // Started again: the next card is read and checked, refused once more, one alert.
            EXPECT_FALSE(loginShown);
            // One tap buys one more read. The second refusal ends the reads again, so the count
            // has to stay at 2 through the wait that follows.
            ASSERT_TRUE(waitFor([&] { return checks() == 2; }));
            waitFor([] { return false; }, 30);
            EXPECT_EQ(checks(), 2u);
            EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
        }
        while (driver_.currentAlert()) driver_.tapAlertButtonAtIndex(0);
        core::ScreenRegistry::clear();
    }
}

// An unreadable answer to the card check reaches the reader, which then offers the next card.
TEST_F(ReaderRoadTest, AnUnreadableCardCheckAnswerIsShownOnTheReader) {
    server_.on("KPOS_小蜂鸟_刷卡联网",
               [](const PlatformRequest&) { return PlatformReply::text("<html>"); });
    open(0, ns::Dictionary{{"payMoney", "1.00"}});
    ASSERT_TRUE(waitFor(
        [&] { return shownTexts(*sim_).find("服务器异常，请稍候再试") != std::string::npos; }));
    // With payMoney given, the card read goes out as 0x05; with the amount keyed on the reader it
    // is the 0x03 of the first test. Two frames mean that reading went on, unlike after a refusal.
    EXPECT_TRUE(waitFor([&] { return framesWith(0x05).size() >= 2; }));  // the next card read
    EXPECT_TRUE(server_.requests("KPOS_小蜂鸟_收款").empty());
}

// Paid, not yet signed: the disconnect button asks first, and the link stays until the
// merchant confirms.
TEST_F(ReaderRoadTest, DisconnectingBeforeThePaidSaleIsSignedIsConfirmedFirst) {
    sim_->script().card = reader::SimReader::Card::Magnetic;
    // The delay holds back the key that confirms the result. Without it the reader could go on to
    // the signature before the button is tapped, and there would be nothing left to ask about.
    sim_->script().keyDelay = 20;  // the cardholder takes a while over the result
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-5"}});
    answer("KPOS_小蜂鸟_收款", ns::Dictionary{});
    open(0, ns::Dictionary{{"isInputMoney", true}});
    ASSERT_TRUE(waitFor([&] { return screen_->awaitingSignature(); }));
    // As soon as the progress overlay has faded out.
    ASSERT_TRUE(waitFor([&] {
        // tap gives false while the button can't be reached, so each round moves the clock a
        // little and tries again. The wait ends at the first true, so the button is tapped once.
        driver_.advance(0.05);
        return driver_.tap(screen_->connectBtn());
    }));
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), ConnectMPOSViewController::kUnsignedOnDisconnect);
    driver_.saveScreenshot("payment-connect-unsigned");
    ASSERT_TRUE(driver_.tapAlertButton("取消"));
    EXPECT_EQ(screen_->connectState(), 2);
    EXPECT_FALSE(screen_->connectBtn()->isHidden());
    ASSERT_TRUE(driver_.tap(screen_->connectBtn()));
    ASSERT_TRUE(driver_.tapAlertButton("断开"));
    // Confirming changes the state to 1 at once, but 3 comes only when the link has closed, so
    // that one has to be waited for.
    EXPECT_EQ(screen_->connectState(), 1);
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 3; }));
    EXPECT_TRUE(server_.requests("订单签名").empty());
}

// The platform took the money; the chip card then fails to take the issuer's answer, or is
// pulled out: the reader and the window still say the sale is paid, and it goes on to its
// signature.
TEST_F(ReaderRoadTest, AnIssuerAnswerTheCardDoesNotTakeNeverUndoesAPaidSale) {
    for (std::uint8_t status : {6, 5}) {
        // Cast to int because a uint8_t would be streamed as a control character instead of the
        // number.
        SCOPED_TRACE(static_cast<int>(status));
        TearDown();
        SetUp();
        sim_->script().responseStatus = status;
        // Each case's sale has its own order, since the double pays an order once.
        answer("KPOS_小蜂鸟_刷卡联网",
               ns::Dictionary{{"@返回备注1", "ORDER-6-" + std::to_string(status)}});
        answer("KPOS_小蜂鸟_收款",
               ns::Dictionary{{"域55", "910A0102030405060708303072"}, {"域39", "00"}});
        answer("订单签名", ns::Dictionary{});
        // The first case starts from 0 and waits for one signature, the second starts from 1 and
        // waits for two. Without this the second wait would be met at once by the first case's
        // request.
        const std::size_t signed_ = server_.requests("订单签名").size();  // earlier cases'
        open(0, ns::Dictionary{{"isInputMoney", true}});
        ASSERT_TRUE(waitFor([&] { return server_.requests("订单签名").size() > signed_; }));
        const std::string shown = shownTexts(*sim_);
        EXPECT_NE(shown.find("交易成功，点击确认后持卡人签名"), std::string::npos) << shown;
        // Neither cancel text contains the other, since 已 stands between the same words, so each
        // needs its own search.
        EXPECT_EQ(shown.find("交易取消"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("交易已取消"), std::string::npos) << shown;
        // The signature request is already in while this alert is still up, so the warning doesn't
        // hold up the sale.
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->message(),
                  ConnectMPOSViewController::kPaidCardNotWritten);
        driver_.tapAlertButton("确定");
    }
}

// The amount keyed on the reader travels in the card data of a stripe card as of a chip card.
TEST_F(ReaderRoadTest, AStripeCardWithTheAmountKeyedOnTheReaderIsCheckedWithThatAmount) {
    sim_->script().card = reader::SimReader::Card::Magnetic;
    // Two decimal digits to a byte, the last byte being the fraction: 0x20, 0x08 is sent as 20.08.
    sim_->script().keyedAmount = {0x00, 0x00, 0x00, 0x00, 0x20, 0x08};
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-7"}});
    answer("KPOS_小蜂鸟_收款", ns::Dictionary{});
    // Both amounts are given, and the keyed one wins: the check carries 20.08, not 9.99, and the
    // difference isn't reported as an amount error.
    open(0, ns::Dictionary{{"isInputMoney", true}, {"payMoney", "9.99"}});
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_收款").empty(); }));
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].req["@是否IC卡"].str(), "0");
    EXPECT_EQ(check[0].req["@付款金额"].str(), "20.08");
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款")[0].req["@加密类型"].str(), "mpos_td");
    EXPECT_EQ(shownTexts(*sim_).find("交易金额有误"), std::string::npos);
}

// Keeps just the result codes, in a list, so that a second call would show up as well as a wrong
// code.
struct Host : TolvaneDelegate {
    std::vector<int> codes;
    void payDidFinishWithRescode(int code, const std::string&, double,
                                 const std::string&) override {
        codes.push_back(code);
    }
};

class ScanAndBindTest : public ReaderRoadTest {
  protected:
    void openScan(const std::string& boundSn) {
        app::registerReaderChoiceScreens();
        // Hands host_ over as the delegate whose codes the tests read. The scan screen is then
        // built by hand, with its bound reader set before it is shown.
        TolvaneEntry::start(ns::Dictionary{}, host_, 6);
        scan_ = std::make_shared<ScanAndBindMPOSViewController>();
        MPOS bound;
        bound.SN = boundSn;
        scan_->setMPOS(bound);
        showAtRoot(scan_);
    }
    std::shared_ptr<Host> host_ = std::make_shared<Host>();
};

TEST_F(ScanAndBindTest, TheCardholderConfirmsOnTheReaderAndTheReaderIsBound) {
    server_.on("添加绑定小蜂鸟", [](const PlatformRequest&) {
        return PlatformReply::json(ns::Dictionary{{"@请求响应码", "0000"},
                                                  {"@请求类型", "添加绑定小蜂鸟"},
                                                  {"@返回接口类型", "添加绑定小蜂鸟"}});
    });
    openScan("OLD01");
    ASSERT_TRUE(waitFor([&] { return scan_->scannedMPOSArray().size() == 1; }));
    EXPECT_EQ(scan_->scannedMPOSArray()[0].name, "VUDAZ_SIM01");
    EXPECT_EQ(scan_->scannedMPOSArray()[0].SN, "SIM01");
    auto* table = scan_->tableView();
    EXPECT_EQ(scan_->tableViewTitleForHeaderInSection(table, 0), "已绑定设备");
    EXPECT_EQ(scan_->tableViewTitleForHeaderInSection(table, 1), "新设备");
    driver_.saveScreenshot("payment-scan-and-bind");

    scan_->tableViewDidSelectRowAtIndexPath(table, ui::IndexPath{0, 0});  // bound: nothing
    EXPECT_EQ(nav_->presentedViewController(), nullptr);
    // Index paths are {section, row}. Section 0 holds the bound OLD01, whose tap did nothing;
    // section 1 holds the newly found SIM01.
    scan_->tableViewDidSelectRowAtIndexPath(table, ui::IndexPath{1, 0});
    auto* confirm = dynamic_cast<ui::NavigationController*>(nav_->presentedViewController().get());
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(dynamic_cast<reader::ConfirmBindViewController*>(confirm->topViewController().get()),
              nullptr);
    ASSERT_TRUE(waitFor([&] { return !server_.requests("添加绑定小蜂鸟").empty(); }));
    const auto bind = server_.requests("添加绑定小蜂鸟")[0];
    EXPECT_TRUE(bind.signatureValid);
    EXPECT_FALSE(bind.req["@小蜂鸟编号"].str().empty());
    EXPECT_EQ(bind.req["@备注1"].str(), "MPOS");
    EXPECT_EQ(bind.req["@版本名"].str(), "ios商户版");
    EXPECT_EQ(bind.req["@用户编号"].str(), "7");
    // The reader was asked for its version, then showed the confirmation.
    const auto order = commandOrder();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 0x09);
    EXPECT_FALSE(framesWith(0x06).empty());
    ASSERT_TRUE(waitFor([&] { return !host_->codes.empty(); }));
    EXPECT_EQ(host_->codes, std::vector<int>{0});
    // SIM01 has moved from one list to the other: bound goes from one to two, and found from one
    // to none.
    EXPECT_EQ(scan_->boundMPOSArray().size(), 2u);
    EXPECT_TRUE(scan_->scannedMPOSArray().empty());
}

TEST_F(ScanAndBindTest, CancelOnTheReaderSendsNothingAndARefusalKeepsTheReader) {
    // The reader answers the confirmation with key 2, which the screen takes as cancel: it closes,
    // and SIM01 stays in the list of found readers.
    sim_->script().keys = {2};
    openScan("");
    ASSERT_TRUE(waitFor([&] { return scan_->scannedMPOSArray().size() == 1; }));
    scan_->tableViewDidSelectRowAtIndexPath(scan_->tableView(), ui::IndexPath{1, 0});
    // Checked before the wait, which would otherwise succeed at once if the confirmation had never
    // opened.
    ASSERT_NE(nav_->presentedViewController(), nullptr);
    ASSERT_TRUE(waitFor([&] { return nav_->presentedViewController() == nullptr; }));
    EXPECT_TRUE(server_.requests("添加绑定小蜂鸟").empty());
    EXPECT_TRUE(host_->codes.empty());
    EXPECT_EQ(scan_->scannedMPOSArray().size(), 1u);
}

TEST_F(ScanAndBindTest, NothingFoundOffersANewScan) {
    cb::sim::World::shared().clear();
    // The adapter is set to on after the world is emptied, so the scan runs and finds nothing,
    // instead of failing for want of Bluetooth.
    cb::sim::World::shared().setAdapterState(cb::ManagerState::PoweredOn);
    openScan("");
    ASSERT_TRUE(waitFor([&] { return scan_->scanState() == 2; }));
    EXPECT_EQ(scan_->connectStateLbl()->text(), "没有发现可绑定的设备");
    ASSERT_NE(scan_->navigationItem().rightBarButtonItem(), nullptr);
}

}  // namespace
