/*
 * Runs card operations through the plug-in: TolvaneEntry opens a stack, the swipe screen detects
 * and reads, the platform double answers the card check, the PIN pad enciphers, and the outcome
 * arrives as a CardResult or a caller callback. ScriptedHeadset plays the reader. Detections block
 * on real worker threads, so tests wait for conditions with waitFor and move the UI clock with
 * driver_.advance. Runners, registries, hooks and PluginState are static, and saved readers
 * persist between cases, so they are put back between cases or in TearDown. The last tests cover
 * SwipeCell and the PIN key shuffle alone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/PluginScreenTable.h"
#include "core/json/JSONWriter.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/store/Db.h"
#include "payment/BankPwdViewController.h"
#include "payment/ConfimViewController.h"
#include "payment/EnterNumberViewController.h"
#include "payment/HeadsetRoad.h"
#include "payment/PluginShared.h"
#include "payment/ResultViewController.h"
#include "payment/SignatureView.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Device.h"
#include "platform/system/Reachability.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/NavigationController.h"
#include "reader/records/TVLinkRegistry.h"
#include "reader/sim/ScriptedHeadset.h"
#include "tests/support/screens/MerchantScreenFixture.h"
#include "transfer/AccountListViewController.h"
#include "transfer/plugin/AuthResultViewController.h"
#include "transfer/plugin/AuthTakeResultViewController.h"
#include "transfer/plugin/IdCardAuthViewController.h"
#include "transfer/plugin/PluginScreens.h"

using namespace payment;
using namespace core;
using reader::ScriptedHeadset;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

namespace {

// Keeps one line per callback as code, card and reader number separated by spaces. Empty values
// leave their spaces in place, so an operation abandoned before a read is heard as "0" followed by
// two spaces.
struct Caller : TolvaneDelegate {
    std::vector<std::string> heard;
    void getCardNoAndEQDeviceNoDidFinishWithRescode(int code, const std::string&,
                                                    const std::string& card,
                                                    const std::string& number) override {
        heard.push_back(std::to_string(code) + " " + card + " " + number);
    }
};

// Starts with "22010", the type of the driver row that SetUp stores, so the number has a matching
// driver.
constexpr const char* kReader = "2201000001";
// Nineteen digits. Where a page masks it, the first six and last four remain: 622202******0123.
constexpr const char* kCard = "6222021234567890123";

// The headset-jack road from the plug-in's entry: the scripted driver on the jack, the
// platform double, and a worker thread per detection that the driver's script moves.
class HeadsetRoadTest : public testsupport::MerchantScreenFixture {
  protected:
    HeadsetRoadTest() : MerchantScreenFixture(testsupport::PlatformDouble::Scheme::Http) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        ns::UserDefaults::resetStandardForTests();
        // This version lets the saved readers survive the driver table check. With another one
        // stored, operations such as balance would delete them and open the reader-number entry
        // instead.
        ns::UserDefaults::standard().setObject(ns::Value("0.0.1"),
                                               BaseViewController::kDriverLastUpdateKey);
        PluginShared::shared().reset();
        ScriptedHeadset::reset();
        ScriptedHeadset::registerDriver();
        ScriptedHeadset::plug(true);
        // The network as the PIN pad's test before sending sees it, whatever the machine has.
        sys::ReachabilityTarget::setFlagsProviderForTests(
            [this](const std::string&) -> std::optional<std::uint32_t> {
                // Flags of 0 mean unreachable. The value is read at the time of asking, so a test
                // can go offline in the middle of an operation by changing online_.
                return online_ ? std::uint32_t(sys::kReachabilityReachable) : 0u;
            });
        // Runs a detection on its own thread, because a read blocks until the script releases it
        // and would otherwise stop the test thread that has to queue the card.
        SwipeViewController::setBackgroundRunner([this](std::function<void()> fn) {
            std::lock_guard<std::mutex> g(m_);
            // Counted before the thread exists, so joinReaderThreads cannot see zero while a job
            // is about to start.
            ++running_;
            threads_.emplace_back([this, fn = std::move(fn)] {
                fn();
                // Lowered as the last step of the job. The thread may still be ending at that
                // moment, which is why a join follows the wait for zero.
                --running_;
            });
        });
        // Enciphering runs at once on the calling thread, so its result is ready after
        // processEvents. With hangEncipher_ set the job is put aside instead, which looks like a
        // driver that does not answer.
        BankPwdViewController::setBackgroundRunner([this](std::function<void()> fn) {
            if (hangEncipher_)
                parked_.push_back(std::move(fn));
            else
                fn();
        });
        // Leaves the PIN keys in their unshuffled order, which typePin relies on to find the key
        // of a digit.
        BankPwdViewController::setRandomSource([](std::uint64_t) { return 0; });
        core::ScreenRegistry::setWith<CardResult>(
            core::ScreenName::CardResultPage, [this](const CardResult& r) -> ui::ViewControllerPtr {
                // Records the result and opens no page, so a test can compare the raw fields.
                // Tests that need the real result page call app::registerCardResultScreens after
                // SetUp to replace this entry.
                results_.push_back(r);
                return nullptr;
            });
        entry_.setTolvaneDelegate(caller_);
        Db db;
        ASSERT_TRUE(db.open());
        // Type "T" with version "26" goes with the reader class TVLink_T26. The style "2" is what
        // ReaderNumberReadShowsTheSerialNumberForTheBinding expects a device without one to take
        // over from this row.
        Driver d;
        d.setType("22010");
        d.setOs("iphone");
        d.setDriverType("T");
        d.setDriverVersion("26");
        d.setEqStyle("2");
        ASSERT_TRUE(db.addDriver(d));
    }
    void TearDown() override {
        // Comes first because the running jobs use the screens and this fixture's counters, both
        // of which are released by the steps below.
        joinReaderThreads();
        plugin_.reset();
        driver_.setRootViewController(nullptr);
        // The runners and the registered result screen hold lambdas that capture this fixture, so
        // they must be gone before it is destroyed.
        SwipeViewController::setBackgroundRunner({});
        BankPwdViewController::setBackgroundRunner({});
        BankPwdViewController::setRandomSource({});
        core::ScreenRegistry::clear();
        // The driver is let go before its classes are unregistered, so HeadsetRoad keeps no
        // instance from this test.
        HeadsetRoad::dropDriver();
        for (const char* n : {"TVLink_T26", "TVLink_O13"})
            reader::TVLinkRegistry::unregisterClass(n);
        sys::setAudioRoute("Speaker");
        sys::ReachabilityTarget::setFlagsProviderForTests(nullptr);
        PluginShared::shared().reset();
        ns::UserDefaults::resetStandardForTests();
        MerchantScreenFixture::TearDown();
    }

    // Adds a reader, by default as the current one with the scripted driver T26. It adds on every
    // call, so a table test that calls it per case empties the device table at the end of the
    // case.
    void saveReader(const std::string& number, const std::string& type = "T",
                    const std::string& version = "26", int flag = 1) {
        Db db;
        ASSERT_TRUE(db.open());
        Device d;
        d.setNumber(number);
        d.setDriverType(type);
        d.setDriverVersion(version);
        d.setDriverName("t");
        d.setCurrFlag(flag);
        ASSERT_TRUE(db.addDevice(d));
    }
    // Shows the stack on the root screen and lets the presentation settle. It also sets plugin_,
    // which pluginTop and swipe read, so it has to run before either of them.
    void open(const TolvaneEntry::NavPtr& plugin) {
        ASSERT_NE(plugin, nullptr);
        plugin_ = plugin;
        root_->presentViewController(plugin_, false);
        driver_.processEvents();
        driver_.advance(1);
    }
    // Gives the front screen of the plug-in if it has type T, otherwise null. Tests use that null
    // as "not there yet" inside waitFor. The screen belongs to the stack and may go away with a
    // pop.
    template <class T>
    T* pluginTop() {
        return dynamic_cast<T*>(plugin_->topViewController().get());
    }
    SwipeViewController* swipe() { return pluginTop<SwipeViewController>(); }
    // Fetches the alert again at each poll, since it is raised after work on another thread and
    // may replace an earlier one. The whole message has to match.
    bool waitForAlert(const std::string& message) {
        return waitFor([&] {
            auto* a = driver_.currentAlert();
            return a && a->message() == message;
        });
    }
    // Swipes the card once the read waits, and waits for the swipe screen to hand it on.
    void swipeCard() {
        // A card is queued once a read is pending, so it belongs to the current detection. The
        // outcome comes later through the reader thread, so callers follow with a wait for a
        // screen, an alert or a callback.
        ASSERT_TRUE(waitFor([] { return ScriptedHeadset::reading(); }));
        ScriptedHeadset::queueRead(ScriptedHeadset::kCard);
    }
    // Maps a digit to its key position: '1' is key 0, '9' is key 8 and '0' is key 9. A tap counts
    // as successful even if the pad does not take the digit, which the seven-digit case uses.
    void typePin(const std::string& digits) {
        auto* pad = pluginTop<BankPwdViewController>();
        ASSERT_NE(pad, nullptr);
        // With the random source at 0 the keys keep the order 1..9, 0.
        for (char c : digits) ASSERT_TRUE(driver_.tap(pad->key(c == '0' ? 9 : c - '1')));
    }
    // Enters the PIN on the pad in front, confirms it and skips the holder's phone.
    void pinAndSkipPhone() {
        // A failed ASSERT in here returns from the helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        typePin("123456");
        ASSERT_TRUE(driver_.tap(pluginTop<BankPwdViewController>()->confirmBtn()));
        driver_.processEvents();
        ASSERT_TRUE(driver_.tapAlertButton("跳过"));
    }
    // Ends the plug-in's run and its reader threads, for the next case of a table.
    void freshPlugin() {
        // Joining resets the scripted headset, so the driver is registered again before the next
        // detection looks for it. Saved readers, results_ and PluginState are left as they are,
        // and the calling test clears what it used.
        joinReaderThreads();
        ScriptedHeadset::registerDriver();
        root_->dismissViewControllerAnimated(false);
        driver_.processEvents();
        // The next case counts its requests from zero.
        server_.clearRequests();
    }
    // A payment from the entry to the PIN pad.
    void payToPinPad(const std::string& request) {
        saveReader(kReader);
        // An answer without a response code lets the operation go on to the PIN pad. It is
        // registered before the swipe, because the read is followed by this check.
        server_.on("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{});
        open(entry_.pay(request));
        ASSERT_NE(swipe(), nullptr);
        swipeCard();
        ASSERT_TRUE(waitFor([&] { return pluginTop<BankPwdViewController>() != nullptr; }));
        driver_.advance(1);  // the push's animation
    }

    // Ends the reader threads: a read that starts after one release is released again.
    void joinReaderThreads() {
        // The lock is not held during this wait, since the runner needs it to add a thread. A
        // reset releases a read that is waiting, and the loop repeats it for one that began just
        // afterwards.
        while (running_ > 0) {
            ScriptedHeadset::reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ScriptedHeadset::reset();
        std::lock_guard<std::mutex> g(m_);
        // With the counter at zero no job is left to block, so these joins end promptly.
        for (auto& t : threads_) t.join();
        threads_.clear();
    }

    // Guards threads_, which the runner fills and joinReaderThreads empties.
    std::mutex m_;
    std::vector<std::thread> threads_;
    // Jobs still at work. It is atomic because the reader threads lower it while the test thread
    // polls it.
    std::atomic<int> running_{0};
    bool hangEncipher_ = false;
    std::atomic<bool> online_{true};
    // Enciphering jobs held back while hangEncipher_ is set. A test may run them later to play an
    // answer that comes after the time-out.
    std::vector<std::function<void()>> parked_;
    // Results in the order they arrived, filled by the screen entry that SetUp registers. Table
    // tests clear it per case, so that waiting for a non-empty list means a new result.
    std::vector<CardResult> results_;
    TolvaneEntry::NavPtr plugin_;
    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    TolvaneEntry entry_;
};

// The sale most tests use. Its amount reappears on the PIN pad and in result rows as 12.50元, and
// its order number in the platform requests.
const char* kPay = R"({"appSign":"APP-1","payMoney":"12.50","appOrderid":"ORD-1","partner":"P-1"})";

// Follows a sale through its two requests, the card check and the payment. Code "0000" gives
// result kind 1 with the details of the sale, and "0101" gives kind 2 with the reason alone,
// though the platform sends the same fields in both cases.
TEST_F(HeadsetRoadTest, PaymentRunsFromTheReadToTheResultKind) {
    struct Case {
        const char* code;
        const char* order;
        int kind;
        std::vector<std::string> rows;
    };
    // The platform answers with the card number in full; the page shows it masked.
    const std::vector<Case> cases = {{"0000",
                                      "ORD-1",
                                      1,
                                      {"付款银行卡 : 622202******0123", "卡别 : 演示银行(借记卡)",
                                       "订单编号 : PAY-9", "交易金额 : 12.50元", "备注 :成功"}},
                                     {"0101", "ORD-2", 2, {"失败原因: 余额不足"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        server_.on("KPOS_小蜂鸟_收款",
                   ns::Dictionary{{"@请求响应码", c.code},
                                  {"@请求响应描述", c.kind == 1 ? "成功" : "余额不足"},
                                  {"@返回订单号", "PAY-9"},
                                  {"@返回银行卡号", kCard},
                                  {"@开户行名称", "演示银行"},
                                  {"@银行卡类型", "1"},
                                  {"@返回消费金额", "12.50"}});
        payToPinPad(std::string(R"({"appSign":"APP-1","payMoney":"12.50","appOrderid":")") +
                    c.order + R"(","partner":"P-1"})");
        // This request went out before the PIN pad opened, so it already carries the order, the
        // reader and the card number in full.
        const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网");
        ASSERT_FALSE(check.empty());
        EXPECT_EQ(check.back().req["@订单号"].str(), c.order);
        EXPECT_EQ(check.back().req["@小蜂鸟编号"].str(), kReader);
        EXPECT_EQ(check.back().req["@付款卡号"].str(), kCard);
        EXPECT_EQ(check.back().req["@备注1"].str(), "消费");
        auto* pad = pluginTop<BankPwdViewController>();
        // The pad shows the sum and the masked card, while the requests keep the full number.
        EXPECT_EQ(pad->rightLbl(1)->text(), "12.50元");
        EXPECT_EQ(pad->rightLbl(0)->text(), "622202******0123");
        typePin("1234567");  // the seventh digit is not taken
        EXPECT_EQ(pad->typedDigits(), 6u);
        if (c.kind == 1) driver_.saveScreenshot("payment-pin-pad");
        ASSERT_TRUE(driver_.tap(pad->confirmBtn()));
        driver_.processEvents();
        // Enciphering has finished by now, because the runner works inline, and the tag 1 alert
        // asks for the holder's phone.
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->tag(), 1);
        EXPECT_EQ(pad->typedDigits(), 0u);  // the PIN is gone once enciphered
        ASSERT_TRUE(driver_.tapAlertButton("跳过"));
        ASSERT_TRUE(waitFor([&] { return !results_.empty(); }));
        const auto sent = server_.requests("KPOS_小蜂鸟_收款");
        // Exactly one payment request may exist, since a second could charge the card twice.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].req["@订单号"].str(), c.order);
        EXPECT_EQ(sent[0].req["@密码密文"].str(), ScriptedHeadset::script().pinBlock);
        EXPECT_EQ(sent[0].req["@磁道信息"].str(), ScriptedHeadset::script().track);
        // Skipping the phone question still sends the field, with an empty value.
        EXPECT_EQ(sent[0].req["@付款人手机号"].str(), "");
        EXPECT_EQ(sent[0].req["@加密类型"].str(), "T");
        EXPECT_EQ(results_[0].resultType, c.kind);
        EXPECT_EQ(results_[0].itemArray, c.rows);
        // The kind is also left in HeadsetRoad, from where the screens shown after a payment can
        // take it.
        EXPECT_EQ(HeadsetRoad::pendingResultType(), c.kind);
        // The request travels on with the result, so the password must have been emptied from it
        // by then.
        EXPECT_TRUE(results_[0].req.cardpassword().empty());
        // Next case from a fresh plug-in.
        freshPlugin();
        results_.clear();
        Db db;
        ASSERT_TRUE(db.open());
        // payToPinPad saves the reader again in the next case, so the table is emptied here.
        db.removeAllDevice();
    }
}

// Uses the real result page in place of the recording entry, since the signature is started from a
// button on it.
TEST_F(HeadsetRoadTest, PaidSaleEndsOnTheResultPageAndItsSignatureIsUploaded) {
    app::registerCardResultScreens();
    server_.on("KPOS_小蜂鸟_收款", ns::Dictionary{{"@请求响应码", "0000"},
                                                  {"@请求响应描述", "成功"},
                                                  {"@返回订单号", "PAY-9"},
                                                  {"@返回银行卡号", "622202******0123"},
                                                  {"@开户行名称", "演示银行"},
                                                  {"@银行卡类型", "1"},
                                                  {"@返回消费金额", "12.50"}});
    server_.on("订单签名", ns::Dictionary{{"@返回接口类型", "订单签名"}, {"@请求响应码", "0000"}});
    payToPinPad(kPay);
    ASSERT_NO_FATAL_FAILURE(pinAndSkipPhone());
    ASSERT_TRUE(waitFor([&] { return pluginTop<ResultViewController>() != nullptr; }));
    driver_.advance(1);
    auto* page = pluginTop<ResultViewController>();
    EXPECT_EQ(page->resultType(), 1);
    EXPECT_EQ(page->itemArray().front(), "付款银行卡 : 622202******0123");
    ASSERT_TRUE(driver_.tap(page->buttonTitled("签名")));
    driver_.advance(1);
    SignatureView* sig = page->signatureView();
    ASSERT_NE(sig, nullptr);
    // The drawing area starts 24 points in and 48 points down.
    ASSERT_TRUE(driver_.mouseDrag(sig, ui::Point{34, 68}, ui::Point{54, 88}, 1));
    // The points are sent relative to the drawing area at (24, 48): the press at (34, 68) becomes
    // 10, 20 and the end at (54, 88) becomes 30, 40, which appears twice, for the move and for the
    // release. The pairs -1, 0 and -1, -1 close the list.
    ASSERT_TRUE(driver_.tap(sig->submitBtn()));
    ASSERT_TRUE(waitFor([&] { return !server_.requests("订单签名").empty(); }));
    const ns::Value r = server_.requests("订单签名")[0].req;
    EXPECT_EQ(r["@订单签名"].stringValue(),
              "[10.00,20.00,30.00,40.00,30.00,40.00,-1.00,0.00,-1.00,-1.00]");
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(driver_.currentAlert()->message(), "交易成功");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    driver_.advance(1);
    // TearDown clears the ScreenRegistry but not the factories of TolvaneEntry, so the one set
    // with the result screens is emptied here.
    TolvaneEntry::setScreenFactory("ConfimViewController", {});
}

// The payment's connection closes after the platform read it, without a byte of answer: the
// payment is not sent again, the page says the outcome is unknown, and the order-status query
// settles it.
TEST_F(HeadsetRoadTest, LostPaymentAnswerIsNotSentAgainAndTheQuerySettlesIt) {
    app::registerCardResultScreens();
    // The platform has counted the request before the connection closes, so the client cannot tell
    // a paid sale from an unpaid one.
    server_.on("KPOS_小蜂鸟_收款", [](const PlatformRequest&) { return PlatformReply::drop(); });
    // Order state "1" is the paid state. The answer carries the card, bank, time and amount, from
    // which the page can rebuild its rows.
    server_.on("消费订单状态查询", ns::Dictionary{{"@请求类型", "消费订单状态查询"},
                                                  {"@请求响应码", "1"},
                                                  {"@订单状态", "1"},
                                                  {"@订单描述", "交易成功"},
                                                  {"@银行卡号", kCard},
                                                  {"@开户行名称", "演示银行"},
                                                  {"@银行卡类型", "1"},
                                                  {"@修改时间", "2026-12-29 10:00:00"},
                                                  {"@消费金额", "12.50"}});
    payToPinPad(kPay);
    ASSERT_NO_FATAL_FAILURE(pinAndSkipPhone());
    ASSERT_TRUE(waitFor([&] { return pluginTop<ResultViewController>() != nullptr; }));
    driver_.advance(1);
    // The page comes once the request has ended: any second sending would be in by now.
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款").size(), 1u);
    // The same page object is kept for the rest of the test, because the query updates it in
    // place.
    auto* page = pluginTop<ResultViewController>();
    EXPECT_EQ(page->resultType(), ResultViewController::kPayUnknown);
    EXPECT_EQ(page->titleLabel()->text(), "交易结果未知!");
    // No signature may be asked for while it is unknown whether the sale went through. The button
    // is expected further down, once the query has reported success.
    EXPECT_EQ(page->buttonTitled("签名"), nullptr);
    while (driver_.currentAlert()) ASSERT_TRUE(driver_.tapAlertButton("确定"));
    driver_.saveScreenshot("payment-result-lost-answer");
    ASSERT_TRUE(driver_.tap(page->buttonTitled("刷新结果")));
    ASSERT_TRUE(waitFor([&] { return page->resultType() == ResultViewController::kPaySuccess; }));
    const auto query = server_.requests("消费订单状态查询");
    ASSERT_EQ(query.size(), 1u);
    // The query names the order by the caller's number, because the lost answer never delivered a
    // platform number.
    EXPECT_EQ(query[0].req["@订单号"].str(), "ORD-1");
    EXPECT_EQ(query[0].req["@订单类型"].str(), "消费");
    EXPECT_NE(page->buttonTitled("签名"), nullptr);
    EXPECT_EQ(page->itemArray()[3], "付款卡号 : 622202******0123");
    // Counted again after the query, to show that refreshing the result does not repeat the
    // payment.
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款").size(), 1u);
    TolvaneEntry::setScreenFactory("ConfimViewController", {});
}

// A balance enquiry has no sum and no phone question, so confirming the PIN leads straight to the
// request. Code "1" gives kind 5 with the balance rows, and "-1" gives kind 6 with the reason.
TEST_F(HeadsetRoadTest, BalanceEnquiryAsksNoPhoneAndGivesKindFiveOrSix) {
    struct Case {
        ns::Dictionary answer;
        int kind;
        std::vector<std::string> rows;
    };
    // The balance is formatted from "1024.5" to 1,024.50元, with grouping and two decimals. Card
    // type "2" reads 贷记卡, where the sale above shows type "1" as 借记卡.
    const std::vector<Case> cases = {
        {ns::Dictionary{{"@返回接口类型", "KPOS_查询余额"},
                        {"@请求响应码", "1"},
                        {"@返回银行卡号", kCard},
                        {"@银行卡余额", "1024.5"},
                        {"@开户行名称", "演示银行"},
                        {"@银行卡类型", "2"},
                        {"@查询时间", "2026-12-29 10:00"}},
         5,
         {"银行卡类别 : 演示银行(贷记卡)", "银行卡号 : 622202******0123", "red4余额 : 1,024.50元",
          "查询时间 : 2026-12-29 10:00"}},
        {ns::Dictionary{{"@返回接口类型", "KPOS_查询余额"},
                        {"@请求响应码", "-1"},
                        {"@请求响应描述", "卡片异常"}},
         6,
         {"失败原因: 卡片异常"}}};
    for (const auto& c : cases) {
        saveReader(kReader);
        // A balance request has no order number of its own. The remark in this answer, BAL-1,
        // becomes the order number of the pad and is sent back in both the order and the remark
        // field.
        server_.on("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "BAL-1"}});
        server_.on("KPOS_查询余额", [&](const PlatformRequest&) {
            return PlatformReply::json(ns::Value(c.answer));
        });
        open(entry_.balance(R"({"appSign":"APP-1","partner":"P-1"})"));
        swipeCard();
        ASSERT_TRUE(waitFor([&] { return pluginTop<BankPwdViewController>() != nullptr; }));
        driver_.advance(1);
        auto* pad = pluginTop<BankPwdViewController>();
        EXPECT_EQ(pad->payOrderId(), "BAL-1");
        EXPECT_EQ(pad->rightLbl(1)->text(), "");
        typePin("654321");
        ASSERT_TRUE(driver_.tap(pad->confirmBtn()));
        ASSERT_TRUE(waitFor([&] { return !results_.empty(); }));
        // The result has already arrived, so an alert standing here would mean that the phone had
        // been asked for.
        EXPECT_EQ(driver_.currentAlert(), nullptr);
        const auto sent = server_.requests("KPOS_查询余额");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].signatureValid);
        EXPECT_EQ(sent[0].req["@订单号"].str(), "BAL-1");
        EXPECT_EQ(sent[0].req["@备注1"].str(), "BAL-1");
        EXPECT_EQ(sent[0].req["@商户编号"].str(), "P-1");
        EXPECT_EQ(sent[0].req["@密码密文"].str(), ScriptedHeadset::script().pinBlock);
        EXPECT_EQ(results_[0].resultType, c.kind);
        EXPECT_EQ(results_[0].itemArray, c.rows);
        freshPlugin();
        results_.clear();
        Db db;
        ASSERT_TRUE(db.open());
        db.removeAllDevice();
    }
}

// Each refused card check opens an alert whose tag tells the swipe screen what its buttons mean: 5
// offers to go on or cancel, 6 is a yes or no question, and 2 is a plain notice.
TEST_F(HeadsetRoadTest, OnlineCheckAnswersOpenTheirTaggedAlerts) {
    struct Case {
        const char* code;
        std::vector<std::string> buttons;
        int tag;
    };
    const std::vector<Case> cases = {{"0002", {"继续交易", "取消交易"}, 5},
                                     {"0003", {"确定", "取消"}, 6},
                                     {"0009", {"确定"}, 2}};
    saveReader(kReader);
    // The handler below reads this variable when a request arrives, so it is set before the swipe
    // that causes the request.
    std::string code;
    server_.on("KPOS_小蜂鸟_刷卡联网", [&](const PlatformRequest&) {
        return PlatformReply::json(
            ns::Value(ns::Dictionary{{"@返回接口类型", "KPOS_小蜂鸟_刷卡联网"},
                                     {"@请求响应码", code},
                                     {"@请求响应描述", "检查" + code}}));
    });
    open(entry_.pay(kPay));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        code = c.code;
        swipeCard();
        ASSERT_TRUE(waitForAlert(std::string("检查") + c.code));
        auto* a = driver_.currentAlert();
        EXPECT_EQ(a->title(), "提示");
        EXPECT_EQ(a->tag(), c.tag);
        // Checked before the titles are read by index, so a missing button stops the case here.
        ASSERT_EQ(a->numberOfButtons(), long(c.buttons.size()));
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(a->buttonTitleAtIndex(long(i)), c.buttons[i]);
        // The last button starts a new detection and read.
        ASSERT_TRUE(driver_.tapAlertButtonAtIndex(long(c.buttons.size()) - 1));
    }
    // Tag 5's first button checks again with the binding flag.
    code = "0002";
    swipeCard();
    ASSERT_TRUE(waitForAlert("检查0002"));
    // Changed before the button is tapped, because the tap sends the check again at once and this
    // time it must pass.
    code = "0000";
    ASSERT_TRUE(driver_.tapAlertButton("继续交易"));
    ASSERT_TRUE(waitFor([&] { return pluginTop<BankPwdViewController>() != nullptr; }));
    // The last check is the repeated one. A flag of "1" tells the platform that the user agreed to
    // continue.
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_刷卡联网").back().req["@绑定标识"].str(), "1");
}

// Walks through the refusals of the transfer check. Most take title and text from the limit fields
// of the answer. "-20" and "-21" have fixed texts, while "-200" and "-1" show the response
// description under a fixed title.
TEST_F(HeadsetRoadTest, TransferCheckAnswersByCode) {
    struct Case {
        const char* code;
        const char* title;
        const char* message;
        std::vector<std::string> buttons;
        int tag;
    };
    const std::vector<Case> cases = {
        {"-15", "限额", "超出限额", {"确定"}, 4},
        {"-16", "限额", "超出限额", {"同意拍照", "结束交易"}, 4},
        {"-17", "限额", "超出限额", {"确定，并继续", "结束交易"}, 4},
        {"-3", "限额", "超出限额", {"立即绑定", "结束交易"}, 4},
        {"-4", "限额", "超出限额", {"立即绑定", "结束交易"}, 4},
        {"-20",
         "请输入持卡人姓名",
         "为了确保您的卡不存在丢失，被盗取的情况，请您输入持卡人姓名",
         {"确定", "结束交易"},
         4},
        {"-21",
         "付款额度过高",
         "您当前的交易额度过高，为保证资金安全，避免纠纷，您需要在付款完成之后拍摄照片并且上传",
         {"同意拍照", "结束交易"},
         4},
        {"-200", "提示信息", "请稍后", {"取消", "确定"}, 7},
        {"-1", "错误提示", "请稍后", {"确定"}, 3}};
    Transfer t;
    t.setOrderId("TR-1");
    t.setTranstype("transfer");
    t.setPayeeAccount("6222000000000000001");
    saveReader(kReader);
    std::string code;
    // One handler serves the whole table and reads code at the time of the request.
    server_.on("转账还款_刷卡联网验证", [&](const PlatformRequest&) {
        return PlatformReply::json(ns::Value(ns::Dictionary{{"@请求类型", "转账还款_刷卡联网验证"},
                                                            {"@请求响应码", code},
                                                            {"@请求响应描述", "请稍后"},
                                                            {"@限额提示标题", "限额"},
                                                            {"@限额提示内容", "超出限额"}}));
    });
    PluginShared::shared().currTransfer = t;
    open(entry_.transferv2(R"({"appSign":"APP-1","partner":"P-1","appOrderid":"A-7",)"
                           R"("payeeCardno":"6222000000000000001","payMoney":"100.00"})"));
    // transferv2 builds a new shared transfer from its request, which has no platform order
    // number. Setting it again afterwards puts TR-1 in force for the checks below.
    PluginShared::shared().currTransfer = t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        code = c.code;
        swipeCard();
        ASSERT_TRUE(waitForAlert(c.message));
        auto* a = driver_.currentAlert();
        EXPECT_EQ(a->title(), c.title);
        EXPECT_EQ(a->tag(), c.tag);
        ASSERT_EQ(a->numberOfButtons(), long(c.buttons.size()));
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(a->buttonTitleAtIndex(long(i)), c.buttons[i]);
        // The screen keeps the code, since the tag 4 alerts share one tag and their buttons need
        // to know which answer they belong to.
        EXPECT_EQ(swipe()->answerData(), c.code);
        a->dismissWithClickedButtonIndex(0, false);
        swipe()->alertView(nullptr, 0);
        // The running read is stopped before waiting for its thread, because the wait would
        // otherwise last until a card came. The new detection then gives the next swipeCard a
        // pending read.
        HeadsetRoad::stopAdxThread();
        swipe()->waitForDetectionThread();
        swipe()->startDetection(0);
    }
    const auto sent = server_.requests("转账还款_刷卡联网验证");
    ASSERT_FALSE(sent.empty());
    // The first request shows where the numbers come from: the order number and type from the
    // shared transfer, the merchant's serial number from appOrderid in the request.
    EXPECT_EQ(sent[0].req["@订单号"].str(), "TR-1");
    EXPECT_EQ(sent[0].req["@订单号类型"].str(), "transfer");
    EXPECT_EQ(sent[0].req["@商户流水号"].str(), "A-7");
    EXPECT_EQ(sent[0].req["@绑定标识"].str(), "0");
    EXPECT_EQ(sent[0].req["@磁道信息"].str(), ScriptedHeadset::script().track);
    // "1" goes on to the PIN pad with the order's number.
    code = "1";
    swipeCard();
    ASSERT_TRUE(waitFor([&] { return pluginTop<BankPwdViewController>() != nullptr; }));
    EXPECT_EQ(pluginTop<BankPwdViewController>()->payOrderId(), "TR-1");
}

// Covers a reader that gives no answer, an empty jack and a number without a driver class. A
// missing headset is an ordinary state, so the cell asks for the reader and no alert opens.
TEST_F(HeadsetRoadTest, DetectionFailuresShowTheirState) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int cellState;
        std::string alertTitle;
    };
    const std::vector<Case> cases = {{"reader silent",
                                      [] {
                                          auto s = ScriptedHeadset::script();
                                          // Status 0 in the script makes the reader silent
                                          // although it is plugged in.
                                          s.status = 0;
                                          ScriptedHeadset::setScript(s);
                                      },
                                      2, "未检测到刷卡器"},
                                     {"no headset", [] { ScriptedHeadset::plug(false); }, 1, ""},
                                     {"no driver class",
                                      [] {
                                          // Both names go and the held driver is dropped, so the
                                          // detection has to look for a class and finds none.
                                          for (const char* n : {"TVLink_T26", "TVLink_O13"})
                                              reader::TVLinkRegistry::unregisterClass(n);
                                          HeadsetRoad::dropDriver();
                                      },
                                      2, "提示"}};
    saveReader(kReader);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        open(entry_.pay(kPay));
        ASSERT_TRUE(waitFor([&] { return swipe()->swipeCell()->state() == c.cellState; }));
        // The cell may change before the detection thread has ended. Waiting for its end and then
        // processing events makes sure that a missing alert is really missing.
        ASSERT_TRUE(waitFor([&] { return !swipe()->detectionRunning(); }));
        driver_.processEvents();
        auto* a = driver_.currentAlert();
        if (c.alertTitle.empty()) {
            EXPECT_EQ(a, nullptr);
        } else {
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->title(), c.alertTitle);
            if (c.alertTitle == "提示") {
                EXPECT_EQ(a->message(), "该刷卡器编号暂不支持");
            }
            a->dismissWithClickedButtonIndex(0, false);
        }
        // Undoes what the case arranged: the script, the registered classes and the plug. The
        // detection has already ended, so no thread has to be joined before the next stack opens.
        ScriptedHeadset::reset();
        ScriptedHeadset::registerDriver();
        ScriptedHeadset::plug(true);
        root_->dismissViewControllerAnimated(false);
        driver_.processEvents();
    }
    // Plugging the headset in starts a detection with action 1.
    ScriptedHeadset::plug(false);
    open(entry_.pay(kPay));
    ASSERT_TRUE(waitFor([&] { return swipe()->swipeCell()->state() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !swipe()->detectionRunning(); }));
    // The jack is filled before the route change is announced, because the notice starts a
    // detection that looks at the jack.
    ScriptedHeadset::plug(true);
    TolvaneEntry::audioRouteChanged(1);
    ASSERT_TRUE(waitFor([] { return ScriptedHeadset::reading(); }));
    const auto calls = ScriptedHeadset::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setAction:1"), calls.end());
    // Pulling it out stops the read and asks for the reader.
    TolvaneEntry::audioRouteChanged(2);
    ASSERT_TRUE(waitFor([&] { return !swipe()->detectionRunning(); }));
    EXPECT_EQ(swipe()->swipeCell()->state(), 1);
    // A detect result of 2 marks the reader as not ready, which is also the value the PIN pad
    // refuses to encipher with.
    EXPECT_EQ(swipe()->currDevice()->detectResult(), 2);
}

// The serial number read from the device outranks the reader chosen in the list: a saved number
// becomes the current one, and an unknown number is added to the list.
TEST_F(HeadsetRoadTest, SerialNumberSwitchesToASavedReaderOrAddsANewOne) {
    saveReader(kReader, "T", "26", 1);
    saveReader("2201000002", "T", "26", 0);
    auto s = ScriptedHeadset::script();
    // The current reader is kReader, but the one in the jack reports the number of the other saved
    // reader.
    s.serialNumber = "2201000002";
    ScriptedHeadset::setScript(s);
    open(entry_.getCardNo(R"({"appSign":"APP-1"})"));
    ASSERT_EQ(swipe()->deviceList().size(), 2u);
    swipeCard();
    ASSERT_TRUE(waitFor([&] { return !caller_->heard.empty(); }));
    // The caller hears the number of the reader that was really used, not of the one that was
    // current at the start.
    EXPECT_EQ(caller_->heard[0], std::string("1 ") + kCard + " 2201000002");
    EXPECT_EQ(swipe()->currDevice()->number().value_or(""), "2201000002");
    Db db;
    ASSERT_TRUE(db.open());
    auto saved = db.getDeviceList().value_or(std::vector<Device>{});
    // The switch is written to the store too: the flag moves to the reader in use, and the former
    // current one drops to 0.
    for (const auto& d : saved)
        EXPECT_EQ(d.currFlag(), d.number().value_or("") == "2201000002" ? 1 : 0);

    // A serial number no saved reader has is checked and added; the same swipe is used.
    caller_->heard.clear();
    s.serialNumber = "2201000003";
    ScriptedHeadset::setScript(s);
    // The first operation has ended its read, so a new detection is started by hand for the second
    // card.
    swipe()->startDetection(0);
    swipeCard();
    ASSERT_TRUE(waitFor([&] { return !caller_->heard.empty(); }));
    EXPECT_EQ(caller_->heard[0], std::string("1 ") + kCard + " 2201000003");
    EXPECT_EQ(swipe()->deviceList().size(), 3u);
    saved = db.getDeviceList().value_or(std::vector<Device>{});
    EXPECT_EQ(saved.size(), 3u);
}

// This reader type cannot decipher a card until its keys are present, so the first read triggers a
// download. The keys are then kept on the current device.
TEST_F(HeadsetRoadTest, ReaderWithoutKeysDownloadsThemBeforeDeciphering) {
    // Type "O" with version "13" selects the other scripted class, TVLink_O13, which is the one
    // that needs keys.
    saveReader(kReader, "O", "13");
    server_.on("downloadkey", [](const PlatformRequest&) {
        return PlatformReply::text(
            R"({"rescode":"1","publickey":"PUB-KEY","privatekey":"PRIV-KEY"})");
    });
    open(entry_.getCardNo(R"({"appSign":"APP-1"})"));
    swipeCard();
    ASSERT_TRUE(waitFor([&] { return !caller_->heard.empty(); }));
    const auto sent = server_.requests("downloadkey");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields["appsign"].str(), "APP-1");
    EXPECT_EQ(sent[0].fields["usereqno"].str(), kReader);
    EXPECT_EQ(sent[0].fields["drivertype"].str(), "O");
    // The public key of the answer is kept as keyN and the private key as keyC.
    EXPECT_EQ(swipe()->currDevice()->keyN().value_or(""), "PUB-KEY");
    EXPECT_EQ(swipe()->currDevice()->keyC().value_or(""), "PRIV-KEY");

    // A refused download leaves the card undeciphered.
    caller_->heard.clear();
    // Without keyN the device counts as having no keys, so the next read has to ask for them again
    // and meets the refusal.
    swipe()->currDevice()->setKeyN(std::nullopt);
    server_.on("downloadkey",
               [](const PlatformRequest&) { return PlatformReply::text(R"({"rescode":"0"})"); });
    swipe()->startDetection(0);
    swipeCard();
    ASSERT_TRUE(waitForAlert("密钥下载失败，请确认刷卡器编号是否正确"));
    // The card was read but could not be deciphered, so the operation reports nothing to the
    // caller.
    EXPECT_TRUE(caller_->heard.empty());
}

// Confirming checks the PIN for emptiness, then its length, then the reader, and asks the driver
// to encipher after that. The second half covers a driver that hangs and one that returns too
// short a block.
TEST_F(HeadsetRoadTest, PinPadChecksBeforeEnciphering) {
    payToPinPad(kPay);
    auto* pad = pluginTop<BankPwdViewController>();
    struct Case {
        const char* digits;
        int detectResult;
        const char* message;
    };
    const std::vector<Case> cases = {{"", 1, "银行卡密码不能为空，请填写后再进行操作"},
                                     {"12345", 1, "您输入的密码格式有误，请确认后再次输入"},
                                     {"123456", 2, "请确认刷卡器状态是否正确"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        while (pad->typedDigits() > 0) pad->cancelClicked();
        typePin(c.digits);
        // Remembers how many driver calls exist already, so the count further down covers this
        // case alone.
        const std::size_t before = ScriptedHeadset::calls().size();
        // "1" reports the reader as present and "0" as pulled out. The pad shows these as swipe
        // states 3 and 1, the same numbers the swipe screen's cell uses for ready and for missing.
        pad->headphoneMethod(c.detectResult == 1 ? "1" : "0");
        driver_.processEvents();
        EXPECT_EQ(pad->swipeState(), c.detectResult == 1 ? 3 : 1);
        ASSERT_TRUE(driver_.tap(pad->confirmBtn()));
        driver_.processEvents();
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->message(), c.message);
        EXPECT_EQ(pad->typedDigits(), std::string(c.digits).size());  // nothing cleared
        const auto calls = ScriptedHeadset::calls();
        EXPECT_EQ(std::count(calls.begin() + long(before), calls.end(), "getEncData"), 0);
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
    }
    // A driver that does not answer is stopped after the time-out with a clear failure.
    pad->headphoneMethod("1");
    driver_.processEvents();
    // From here the enciphering job is parked, so the timer of the pad is what ends the attempt.
    hangEncipher_ = true;
    ASSERT_TRUE(driver_.tap(pad->confirmBtn()));
    EXPECT_TRUE(pad->enciphering());
    // The button stays off during the attempt, so a second tap cannot start another one beside it.
    EXPECT_FALSE(pad->confirmBtn()->isEnabled());
    const std::size_t timers = driver_.clock()->pendingTimers();
    EXPECT_GE(timers, 1u);
    // Stops one unit short of the limit to show that the pad does not give up early. The next step
    // of 1.1 passes the limit by 0.1.
    driver_.advance(BankPwdViewController::kEncipherTimeout - 1);
    EXPECT_EQ(driver_.currentAlert(), nullptr);
    driver_.advance(1.1);
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "数据加密失败，请确认刷卡器状态是否正确");
    EXPECT_FALSE(pad->enciphering());
    EXPECT_TRUE(pad->confirmBtn()->isEnabled());
    // The late answer of the parked job changes nothing.
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // Runs the parked job after the pad has given up. Its result belongs to a finished attempt and
    // must open neither a phone question nor another failure.
    for (auto& job : parked_) job();
    driver_.processEvents();
    EXPECT_EQ(driver_.currentAlert(), nullptr);
    hangEncipher_ = false;

    // A cipher of 8 characters is a failure, 9 passes.
    for (const auto& [block, ok] :
         std::vector<std::pair<std::string, bool>>{{"12345678", false}, {"123456789", true}}) {
        SCOPED_TRACE(block);
        auto s = ScriptedHeadset::script();
        s.pinBlock = block;
        ScriptedHeadset::setScript(s);
        // The PIN is not typed again: after the time-out and after the short block the six digits
        // are still on the pad, since they are erased when enciphering succeeds.
        ASSERT_TRUE(driver_.tap(pad->confirmBtn()));
        driver_.processEvents();
        ASSERT_NE(driver_.currentAlert(), nullptr);
        // Tag 1 is the phone question, which follows a usable block. The other alert is the
        // failure notice.
        EXPECT_EQ(driver_.currentAlert()->tag() == 1, ok);
        ASSERT_TRUE(driver_.tapAlertButtonAtIndex(0));
    }
}

// An empty number and one of ten digits are refused before the network is used. The eleven-digit
// number is accepted, and the request that follows is the single one of the test.
TEST_F(HeadsetRoadTest, PhoneQuestionSendsOnlyAnAcceptedNumber) {
    server_.on("KPOS_小蜂鸟_收款", ns::Dictionary{{"@返回订单号", "PAY-9"}});
    payToPinPad(kPay);
    auto* pad = pluginTop<BankPwdViewController>();
    typePin("123456");
    ASSERT_TRUE(driver_.tap(pad->confirmBtn()));
    driver_.processEvents();
    for (const auto& [typed, message] : std::vector<std::pair<std::string, std::string>>{
             {"", "手机号码不能为空，请填写后再进行操作"},
             {"1380013800", "您输入的手机号码格式有误，请确认后再进行操作"}}) {
        SCOPED_TRACE(typed);
        auto* question = driver_.currentAlert();
        ASSERT_NE(question, nullptr);
        ASSERT_EQ(question->tag(), 1);
        question->textFieldAtIndex(0)->setText(typed);
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        ASSERT_TRUE(waitForAlert(message));
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        // The refusal has closed the question, so it is opened again for the next round. The PIN
        // was enciphered before the loop and is not asked for again.
        pad->inputPhoneNumber();
        driver_.processEvents();
    }
    // Uses the question that the last round of the loop left open.
    driver_.currentAlert()->textFieldAtIndex(0)->setText("13800138000");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    ASSERT_TRUE(waitFor([&] { return !results_.empty(); }));
    const auto sent = server_.requests("KPOS_小蜂鸟_收款");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].req["@付款人手机号"].str(), "13800138000");
}

// The network is tested before the payment is sent, so a request stopped here was certainly not
// processed and may be repeated, unlike one whose answer was lost.
TEST_F(HeadsetRoadTest, OfflineTheCardRequestIsNotSentAndConfirmingAgainRetries) {
    server_.on("KPOS_小蜂鸟_收款",
               ns::Dictionary{{"@请求响应码", "0000"}, {"@返回订单号", "PAY-9"}});
    payToPinPad(kPay);
    auto* pad = pluginTop<BankPwdViewController>();
    // Switched off after the pad has opened, since the card check before it needs the network.
    online_ = false;
    ASSERT_NO_FATAL_FAILURE(pinAndSkipPhone());
    auto* offline = driver_.currentAlert();
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->title(), "网络连接");
    EXPECT_EQ(offline->message(), "网络连接失败，请检查您的网络，并稍候再试");
    ASSERT_EQ(offline->numberOfButtons(), 1);
    EXPECT_EQ(offline->buttonTitleAtIndex(0), "确定");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    driver_.advance(1);
    EXPECT_TRUE(server_.requests("KPOS_小蜂鸟_收款").empty());
    EXPECT_TRUE(results_.empty());
    // The waiting overlay must be gone, or it would cover the pad when the user tries again.
    EXPECT_EQ(pad->HUD(), nullptr);
    // Back online, the same card is confirmed again and goes out once.
    online_ = true;
    // The PIN has to be typed again, because the first enciphering erased it. The card is not
    // swiped again.
    ASSERT_NO_FATAL_FAILURE(pinAndSkipPhone());
    ASSERT_TRUE(waitFor([&] { return !results_.empty(); }));
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款").size(), 1u);
    EXPECT_EQ(results_[0].resultType, 1);
}

// Hands answers directly to didHttpSucc, for response types that the current operation did not
// request. The pad chooses by the type named in the answer, so it has to handle them whenever they
// come.
TEST_F(HeadsetRoadTest, PinScreenAnswersNoRequestAsksFor) {
    struct Case {
        const char* name;
        ns::Dictionary answer;
        int kind;
        std::vector<std::string> rows, keys, values;
        std::string order;  // the order number the answer leaves, "" unchanged
    };
    // The paid answer that the other card-consume cases vary. It has no amount, so the 12.50元 in
    // the expected rows comes from the order that opened the pad.
    const ns::Dictionary paid{{"@返回接口类型", "消费_消费验证_卡联"},
                              {"@请求响应码", "1"},
                              {"@订单状态", "1"},
                              {"@请求响应描述", "成功"},
                              {"@返回订单号", "PAY-7"},
                              {"@返回银行卡号", kCard},
                              {"@开户行名称", "演示银行"},
                              {"@银行卡类型", "1"},
                              {"@修改时间", "2026-12-29 10:00:00"}};
    // Works on its own copy, so paid stays unchanged and calls can be nested to replace several
    // fields.
    auto with = [](ns::Dictionary d, const char* key, const char* value) {
        d.set(key, value);
        return d;
    };
    const std::vector<std::string> paidRows = {
        "付款银行卡 : 622202******0123",  "卡别 : 演示银行(借记卡)", "订单号 : PAY-7",
        "交易时间 : 2026-12-29 10:00:00", "red6交易金额 : 12.50元",  "备注 : 成功"};
    // For card consume the order state decides under code "1": "1" is kind 1, "0" is kind 3 with
    // the first three rows, and "5" is kind 2. Code "-6" gives kind 11. The bind card cases give 5
    // or 6, with a remark row if the answer has a remark.
    const std::vector<Case> cases = {
        {"bindcard with a remark",
         ns::Dictionary{{"@返回接口类型", "bindcard"},
                        {"@请求响应码", "1"},
                        {"@返回银行卡号", kCard},
                        {"remark", "已绑定"}},
         5,
         {"银行卡号 : 622202******0123", "备注 : 已绑定"},
         {},
         {},
         ""},
        {"bindcard",
         ns::Dictionary{
             {"@返回接口类型", "bindcard"}, {"@请求响应码", "1"}, {"@返回银行卡号", kCard}},
         5,
         {"银行卡号 : 622202******0123"},
         {},
         {},
         ""},
        {"bindcard refused",
         ns::Dictionary{
             {"@返回接口类型", "bindcard"}, {"@请求响应码", "-1"}, {"@请求响应描述", "卡不支持"}},
         6,
         {"失败原因: 卡不支持"},
         {},
         {},
         ""},
        {"card consume paid",
         paid,
         1,
         paidRows,
         {"付款卡号:", "付款卡别:", "交易编号:", "交易时间:", "交易金额:", "备注:"},
         {"622202******0123", "演示银行(借记卡)", "PAY-7", "2026-12-29 10:00:00", "12.50元",
          "成功"},
         "PAY-7"},
        {"card consume open",
         with(paid, "@订单状态", "0"),
         3,
         {paidRows[0], paidRows[1], paidRows[2]},
         {},
         {},
         "PAY-7"},
        {"card consume other state",
         with(paid, "@订单状态", "5"),
         2,
         {"失败原因: 成功"},
         {},
         {},
         ""},
        {"card consume -6",
         with(with(paid, "@请求响应码", "-6"), "@请求响应描述", "超限"),
         11,
         {"失败原因: 超限"},
         {},
         {},
         ""}};
    payToPinPad(kPay);
    auto* pad = pluginTop<BankPwdViewController>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results_.clear();
        // A known old value makes it visible when an answer replaces the order number.
        PluginShared::shared().currOrderNo = "OLD";
        // Clears what the previous case left, so the pending kind checked below comes from this
        // answer.
        HeadsetRoad::clearPending();
        pad->didHttpSucc("", JSONWriter().stringWithObject(ns::Value(c.answer)).value_or(""));
        ASSERT_EQ(results_.size(), 1u);
        EXPECT_EQ(results_[0].resultType, c.kind);
        EXPECT_EQ(results_[0].itemArray, c.rows);
        EXPECT_EQ(results_[0].keyArray, c.keys);
        EXPECT_EQ(results_[0].valueArray, c.values);
        if (!c.order.empty()) {
            // The platform's order number has to reach the pad, the shared state and the result
            // alike, because later requests may take it from any of them.
            EXPECT_EQ(pad->payOrderId(), c.order);
            EXPECT_EQ(PluginShared::shared().currOrderNo, c.order);
            EXPECT_EQ(results_[0].apporderid, c.order);
        }
        // The card-consume answer leaves its result to the post-payment screens too.
        const bool throughPending = std::string(c.name).rfind("card consume", 0) == 0;
        EXPECT_EQ(results_[0].throughPending, throughPending);
        if (throughPending) {
            EXPECT_EQ(HeadsetRoad::pendingResultType(), c.kind);
            EXPECT_EQ(PluginState::receiptItems().size(), c.rows.size());
        }
    }
    // A lost "consumenew" sets the pending kind 4 and shows nothing; another loss is told.
    results_.clear();
    // The failure text holds the request, and its type attribute decides the outcome. A lost
    // "consumenew" may have been processed, so it is recorded as pending kind 4 without telling
    // the user that it failed.
    pad->didHttpFail(R"(req=<request type="consumenew" appsign="APP-1"></request>)");
    driver_.processEvents();
    EXPECT_EQ(HeadsetRoad::pendingResultType(), 4);
    EXPECT_EQ(driver_.currentAlert(), nullptr);
    EXPECT_TRUE(results_.empty());
    pad->didHttpFail(R"(req=<request type="bindcard"></request>)");
    driver_.processEvents();
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->title(), "网络连接");
}

// Records the name of the callback with its code, to show that leaving an operation reports
// through the callback of that operation and no other.
struct LeaveCaller : TolvaneDelegate {
    std::vector<std::string> heard;
    void balanceDidFinishWithRescode(int code, const std::string&, double) override {
        heard.push_back("balance " + std::to_string(code));
    }
    void bindBankCardDidFinishWithRescode(int code, const std::string&) override {
        heard.push_back("bind " + std::to_string(code));
    }
    void getCardNoAndEQDeviceNoDidFinishWithRescode(int code, const std::string&,
                                                    const std::string&,
                                                    const std::string&) override {
        heard.push_back("card " + std::to_string(code));
    }
    void getIdCardAuthDidFinishWithRescode(int code, const std::string&) override {
        heard.push_back("idCardAuth " + std::to_string(code));
    }
};

// Leaving the swipe screen depends on the operation type, on where the screen was opened from and
// on a remembered type. One screen opened by pay serves the whole table, because these values are
// written over it before back is called.
TEST_F(HeadsetRoadTest, BackActionEndsEachOperationAsItsCallerExpects) {
    // Left means that the caller was told through its delegate. The test checks the callback for
    // it and makes no claim about the screens.
    enum Then { Stays, Pops, Dismissed, Left };
    struct Case {
        int op;
        std::string from, orderType, tempGapiType;
        int forWardType;
        Then then;
        std::string heard;
        int opAfter;
    };
    // Three rows go beyond the plain type. Type 7 with the real-name order pops and becomes 8.
    // Type 0 with a remembered "3" takes that type back and empties the order type. Type 1 opened
    // from "TT" pops without telling the caller.
    const std::vector<Case> cases = {{0, "", "", "", 0, Dismissed, "", 0},
                                     {7, "", "实名认证", "", 1, Pops, "", 8},
                                     {0, "", "实名认证", "3", 0, Dismissed, "", 3},
                                     {1, "", "", "", 0, Left, "balance 0", 1},
                                     {2, "", "", "", 0, Left, "bind -1", 2},
                                     {3, "", "", "", 0, Pops, "", 3},
                                     {4, "", "", "", 0, Pops, "", 4},
                                     {6, "", "", "", 0, Pops, "", 6},
                                     {5, "", "", "", 0, Left, "card 0", 5},
                                     {8, "", "", "", 0, Left, "idCardAuth 0", 8},
                                     {9, "", "", "", 0, Stays, "", 9},
                                     {1, "TT", "", "", 0, Pops, "", 1}};
    saveReader(kReader);
    auto heard = std::make_shared<LeaveCaller>();
    entry_.setTolvaneDelegate(heard);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + " " + c.from + " " + c.tempGapiType);
        heard->heard.clear();
        open(entry_.pay(kPay));
        auto* screen = swipe();
        ASSERT_NE(screen, nullptr);
        // Kept for the checks after its back action, which may pop and release it.
        const ui::ViewControllerPtr keep = plugin_->topViewController();
        // The swipe screen is the first of its stack, so a pop needs another screen under it to be
        // seen.
        auto below = std::make_shared<ui::ViewController>();
        plugin_->setViewControllers({below, plugin_->topViewController()}, false);
        driver_.processEvents();
        // Written after the stack has opened, because opening records the type of pay and would
        // overwrite it.
        PluginState::gapiType() = c.op;
        PluginState::pluginOrderType() = c.orderType;
        BaseViewController::setTempGapiType(c.tempGapiType);
        screen->setFrom(c.from);
        screen->setForWardType(c.forWardType);
        // While the card data is being read the back action is ignored.
        screen->onAdxRecvDataNotify(ns::Value(ns::Dictionary{{"STATE", 1}, {"SN", ""}}));
        driver_.processEvents();
        // This first call has to do nothing: the read is under way, and leaving now would drop
        // card data that is still arriving.
        screen->back();
        driver_.advance(1);
        EXPECT_EQ(plugin_->topViewController().get(), screen);
        EXPECT_TRUE(heard->heard.empty());
        screen->onApiFailure({}, {});  // hides the overlay the way an answer does
        ASSERT_NE(driver_.currentAlert(), nullptr);
        // The failure alert is closed first, so the second back call acts on the screen alone.
        driver_.currentAlert()->dismissWithClickedButtonIndex(0, false);
        screen->back();
        driver_.advance(1);
        EXPECT_EQ(PluginState::gapiType(), c.opAfter);
        EXPECT_EQ(heard->heard,
                  c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard});
        if (c.then == Pops) {
            EXPECT_EQ(plugin_->topViewController(), below);
        }
        if (c.then == Stays) {
            EXPECT_EQ(plugin_->topViewController().get(), screen);
        }
        if (c.then == Dismissed) {
            EXPECT_EQ(root_->presentedViewController(), nullptr);
        }
        // Returning to the remembered type ends the real-name detour, so its order type must not
        // stay behind.
        if (!c.tempGapiType.empty()) {
            EXPECT_EQ(PluginState::pluginOrderType(), "");
        }
        // The origin is used up by leaving, so the next visit starts without it.
        if (!c.from.empty()) {
            EXPECT_EQ(screen->from(), "");
        }
        freshPlugin();
        // The remembered type and the order type are static and would steer the next case if they
        // stayed set.
        BaseViewController::setTempGapiType("");
        PluginState::pluginOrderType() = "";
    }
    entry_.setTolvaneDelegate(caller_);
}

// Covers two helpers of the swipe screen that need no card: building the answer string for a
// numbered problem, and opening the confirmation screen for the real-name fee.
TEST_F(HeadsetRoadTest, FeeOrderAndProblemAnswers) {
    app::registerCardResultScreens();
    saveReader(kReader);
    open(entry_.pay(kPay));
    auto* screen = swipe();
    ASSERT_NE(screen, nullptr);
    // The problem's place counted from the right, in a field padded with "0".
    const std::vector<std::tuple<std::string, int, std::string>> answers = {
        {"0", 3, "100"}, {"10", 1, "11"}, {"0000", 2, "0010"},
        {"5", 0, "5"},   {"", 2, "10"},   {"123", 5, "10123"}};
    // Number 3 with "0" is padded to "000" and becomes "100". Number 1 with "10" becomes "11".
    // Number 5 with "123" is padded to "00123" and becomes "10123". Number 0 names no place and
    // leaves the text alone.
    for (const auto& [answer, number, want] : answers) {
        SCOPED_TRACE(answer + " " + std::to_string(number));
        EXPECT_EQ(screen->combineProblemAnswer(answer, number), want);
    }
    screen->gotoIdCardConfimView();
    driver_.advance(1);
    auto* confim = pluginTop<ConfimViewController>();
    ASSERT_NE(confim, nullptr);
    // The fee is set by the screen itself. The sale that opened it was over 12.50.
    EXPECT_EQ(confim->amount(), 5.0);
    EXPECT_EQ(PluginState::gapiType(), 7);
    EXPECT_EQ(PluginState::pluginOrderType(), "实名认证");
    const ns::Value rows = confim->tableViewInfoDict().get("tableViewInfo");
    ASSERT_NE(rows.array(), nullptr);
    ASSERT_EQ(rows.array()->size(), 3u);
    EXPECT_EQ(rows[0]["title"].stringValue(), "交易类型：");
    EXPECT_EQ(rows[0]["content"].stringValue(), "实名认证收费");
    EXPECT_EQ(rows[1]["content"].stringValue(), "5.00");
    EXPECT_EQ(rows[2]["title"].stringValue(), "交易时间：");
    // The time is taken when the screen opens, so its length is checked instead: a form like
    // 2026-12-29 10:00:00 has 19 characters.
    EXPECT_EQ(rows[2]["content"].stringValue().size(), 19u);
    PluginState::pluginOrderType() = "";
    TolvaneEntry::setScreenFactory("ConfimViewController", {});
}

// No reader is saved, so the operation starts at the reader-number entry. The number is checked
// for emptiness, length, check digit and a known driver before the swipe screen opens.
TEST_F(HeadsetRoadTest, ReaderNumberEntryChecksAndOpensTheSwipeScreen) {
    // The refreshed driver table knows type "22120", which fits the number 2212000001 used at the
    // end but none of the refused ones.
    server_.on("drivers", [](const PlatformRequest&) {
        return PlatformReply::text(R"({"rescode":"1","adx":[{"type":"22120","os":"iphone",)"
                                   R"("drivertype":"T","driverversion":"26","driver":"t"}]})");
    });
    Db db;
    ASSERT_TRUE(db.open());
    open(entry_.getCardNo(R"({"appSign":"APP-1"})"));
    auto* entry = pluginTop<EnterNumberViewController>();
    ASSERT_NE(entry, nullptr);
    driver_.saveScreenshot("payment-enter-number");
    struct Case {
        const char* typed;
        const char* title;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"", "错误提示", "刷卡器编号不能为空，请填写后再进行操作"},
        {"220100000", "错误提示", "您输入的刷卡器编号格式有误，请确认后再次输入"},
        {"2221000000", "提示", "您输入的刷卡器编号格式有误，请确认后再次输入"},  // check digit
        {"2211000009", "提示", "您输入的刷卡器编号格式有误，请确认后再次输入"},  // no driver
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        entry->numberTextField()->setText(c.typed);
        ASSERT_TRUE(driver_.tapText("确定"));
        ASSERT_TRUE(waitForAlert(c.message));
        EXPECT_EQ(driver_.currentAlert()->title(), c.title);
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        // A refused number stays in the field, so the user can correct it.
        EXPECT_EQ(entry->numberTextField()->text(), c.typed);
    }
    // Four refusals cost a single request: the cheaper checks come first, and the driver table is
    // fetched for a number that passed them but has no driver.
    EXPECT_EQ(server_.requests("drivers").size(), 1u);
    // A 13th character is refused.
    EXPECT_FALSE(entry->textField(entry->numberTextField(), ns::Range{12, 0}, "1"));
    // Ten characters with a stored driver (the refreshed table's) open the swipe screen at once.
    driver_.advance(1);
    entry->numberTextField()->setText("2212000001");
    ASSERT_TRUE(driver_.tapText("确定"));
    ASSERT_TRUE(waitFor([&] { return swipe() != nullptr; }));
    // Still one request, because the earlier refresh stored its rows and the driver is now found
    // locally.
    EXPECT_EQ(server_.requests("drivers").size(), 1u);
    EXPECT_EQ(swipe()->currDevice()->number().value_or(""), "2212000001");
    // Marks the reader as newly entered. It is in the list of the screen already, but reaches the
    // store after the card has been read.
    EXPECT_EQ(swipe()->forWardType(), 1);
    ASSERT_EQ(swipe()->deviceList().size(), 1u);
    swipeCard();
    ASSERT_TRUE(waitFor([&] { return !caller_->heard.empty(); }));
    EXPECT_EQ(db.getDeviceList().value_or(std::vector<Device>{}).size(), 1u);  // stored now
    driver_.saveScreenshot("payment-swipe");
}

// A transfer order as the transfer form leaves it, opened on the swipe screen.
class TransferRoadTest : public HeadsetRoadTest {
  protected:
    // Opens a transfer with the given answer to its card check. The sums belong together: 100 to
    // the payee and a fee of 1.5 make the 101.5 that is charged.
    void openTransfer(const std::function<PlatformReply(const PlatformRequest&)>& check) {
        Transfer t;
        t.setOrderId("TR-1");
        t.setTranstype("transfer");
        t.setPayeeAccount("6222000000000000001");
        t.setPayeeName("收款人");
        t.setPayeeOpenBank("演示银行");
        t.setPayerName("付款人");
        t.setPayerPhone("13800000001");
        t.setAmount(100);
        t.setFee(1.5);
        t.setTotalAmount(101.5);
        saveReader(kReader);
        server_.on("转账还款_刷卡联网验证", check);
        open(entry_.transferv2(R"({"appSign":"APP-1","partner":"P-1","appOrderid":"A-7"})"));
        // Set after the entry call, which fills the shared transfer from the request and would
        // replace this one.
        PluginShared::shared().currTransfer = t;
    }
    // Builds an answer to the card check. The limit title and text are present for any code, and
    // the screen uses them where the code calls for them.
    static PlatformReply answer(const std::string& code) {
        return PlatformReply::json(ns::Value(ns::Dictionary{{"@请求类型", "转账还款_刷卡联网验证"},
                                                            {"@请求响应码", code},
                                                            {"@限额提示标题", "限额"},
                                                            {"@限额提示内容", "超出限额"}}));
    }
    // Waits for the pad itself, so it can follow a swipe directly. It ends with the transfer
    // request on its way.
    void confirmPinAndSkipPhone() {
        ASSERT_TRUE(waitFor([&] { return pluginTop<BankPwdViewController>() != nullptr; }));
        driver_.advance(1);
        typePin("123456");
        ASSERT_TRUE(driver_.tap(pluginTop<BankPwdViewController>()->confirmBtn()));
        driver_.processEvents();
        ASSERT_NE(driver_.currentAlert(), nullptr);
        ASSERT_EQ(driver_.currentAlert()->tag(), 1);  // transfers ask for the holder's phone
        ASSERT_TRUE(driver_.tapAlertButton("跳过"));
    }
};

// Under code "1" the order state decides: "1" is kind 7, "2" is kind 8, "0" is kind 10 and "5" is
// kind 9. Codes "-6" and "-1" give 11 and 9. The payee is saved for later use in the first two
// states alone.
TEST_F(TransferRoadTest, TransferAnswersGiveTheirKindAndSavePaidPayees) {
    struct Case {
        const char* code;
        const char* state;
        int kind;
        bool payeeSaved;
    };
    const std::vector<Case> cases = {{"1", "1", 7, true},   {"1", "2", 8, true},
                                     {"1", "0", 10, false}, {"1", "5", 9, false},
                                     {"-6", "", 11, false}, {"-1", "", 9, false}};
    // One stack serves the whole table. The payment answer is replaced per case, while this check
    // lets every card through to the pad.
    openTransfer([](const PlatformRequest&) { return answer("1"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.state);
        server_.on("转账还款_转账还款", ns::Dictionary{{"@请求类型", "转账还款_转账还款"},
                                                       {"@请求响应码", c.code},
                                                       {"@请求响应描述", "说明"},
                                                       {"@订单状态", c.state},
                                                       {"@订单描述", "订单说明"}});
        results_.clear();
        swipeCard();
        confirmPinAndSkipPhone();
        ASSERT_TRUE(waitFor([&] { return !results_.empty(); }));
        EXPECT_EQ(results_[0].resultType, c.kind);
        // The order description wins over the response description, including for the refused
        // codes.
        EXPECT_EQ(results_[0].resmsg, "订单说明");
        const auto sent = server_.requests("转账还款_转账还款");
        ASSERT_FALSE(sent.empty());
        // Requests pile up during the loop, as nothing clears them, so the last one belongs to
        // this case.
        EXPECT_EQ(sent.back().req["@订单号"].str(), "TR-1");
        // The total with the fee is sent, written with two decimals.
        EXPECT_EQ(sent.back().req["@支付金额"].str(), "101.50");
        EXPECT_EQ(sent.back().req["@商户流水号"].str(), "A-7");
        EXPECT_EQ(sent.back().req["@付款卡号"].str(), kCard);
        EXPECT_EQ(sent.back().req["@小蜂鸟编号"].str(), kReader);
        if (c.kind == 7) {
            ASSERT_EQ(results_[0].itemArray.size(), 9u);
            EXPECT_EQ(results_[0].itemArray[0], "订单编号 : TR-1");
            EXPECT_EQ(results_[0].itemArray[5], "付款人卡号 : 622202******0123");
            EXPECT_EQ(results_[0].itemArray[7], "red6转账金额 : 100.00元");
            EXPECT_EQ(results_[0].itemArray[8], "red7转账手续费 : 1.50元");
        }
        Db db;
        ASSERT_TRUE(db.open());
        EXPECT_EQ(db.isExistBankCardWithCardNo("6222000000000000001", 3), c.payeeSaved);
        // Only the payee goes: the screens keep their store open, so the file stays.
        db.removeBankCardWith("6222000000000000001", 3);
        // Returns to the swipe screen at the bottom of the stack, where the next case waits for a
        // new read.
        plugin_->popToViewController(plugin_->viewControllers()[0].get(), false);
        driver_.processEvents();
    }
}

// Two answers lead to the holder's name: "-21" asks for consent to a photo first, and "-20" asks
// at once. The name is then checked by the platform before the pad opens.
TEST_F(TransferRoadTest, ConfirmationAlertsLeadToThePinPadOrEndTheTransfer) {
    std::string code = "-21";
    openTransfer([&](const PlatformRequest&) { return answer(code); });
    server_.on("消费验证付款人姓名",
               ns::Dictionary{{"@请求类型", "消费验证付款人姓名"}, {"@请求响应码", "1"}});
    // "-21": photo consent, then the holder's name, then the name request.
    swipeCard();
    ASSERT_TRUE(waitForAlert(
        "您当前的交易额度过高，为保证资金安全，避免纠纷，您需要在付款完成之后拍摄照片并且上传"));
    ASSERT_TRUE(driver_.tapAlertButton("同意拍照"));
    driver_.processEvents();
    auto* name = driver_.currentAlert();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->title(), "请输入持卡人姓名");
    // An empty name is refused.
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    ASSERT_TRUE(waitForAlert("持卡人姓名不能为空，请填写后再进行操作"));
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // The empty name was refused on the spot, without a request.
    EXPECT_TRUE(server_.requests("消费验证付款人姓名").empty());
    // The "-20" answer asks for the name at once.
    code = "-20";
    // The first card's flow stopped at the alert. Ending the old detection before starting another
    // leaves one read for the next card.
    HeadsetRoad::stopAdxThread();
    swipe()->waitForDetectionThread();
    swipe()->startDetection(0);
    swipeCard();
    ASSERT_TRUE(waitForAlert("为了确保您的卡不存在丢失，被盗取的情况，请您输入持卡人姓名"));
    driver_.currentAlert()->textFieldAtIndex(0)->setText("张三");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    ASSERT_TRUE(waitFor([&] { return pluginTop<BankPwdViewController>() != nullptr; }));
    const auto sent = server_.requests("消费验证付款人姓名");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].req["@付款人姓名"].str(), "张三");
    // The name request repeats the code that caused it, so the platform knows which check it
    // answers.
    EXPECT_EQ(sent[0].req["@验证类型"].str(), "-20");
    EXPECT_EQ(pluginTop<BankPwdViewController>()->payOrderId(), "TR-1");
}

// Both codes offer to bind, and the real-name form must receive the reader and the card from the
// swipe, since the user is not asked for them again. Only "-4" also marks the order as a real-name
// one.
TEST_F(TransferRoadTest, BindNowOpensTheRealNameFormWithTheCardAndReaderNumbers) {
    app::registerPluginTransferScreens();
    server_.on("实名认证", ns::Dictionary{{"@请求类型", "实名认证"}, {"@请求响应码", "-1"}});
    for (const char* code : {"-3", "-4"}) {
        SCOPED_TRACE(code);
        // The code is captured by value, because the handler is kept by the server double beyond
        // this statement.
        openTransfer([code](const PlatformRequest&) { return answer(code); });
        swipeCard();
        ASSERT_TRUE(waitForAlert("超出限额"));
        EXPECT_EQ(PluginState::pluginOrderType(), std::string(code) == "-4" ? "实名认证" : "");
        ASSERT_TRUE(driver_.tapAlertButton("立即绑定"));
        ASSERT_TRUE(
            waitFor([&] { return pluginTop<transfer::IdCardAuthViewController>() != nullptr; }));
        auto* form = pluginTop<transfer::IdCardAuthViewController>();
        EXPECT_EQ(form->number(), kReader);
        EXPECT_EQ(form->tempCardNo(), kCard);
        // The form now passes its reader-number check and sends.
        form->trueNameTxt()->setText("张三");
        form->idCardTxt()->setText("110101199001011234");
        form->submitClicked();
        ASSERT_TRUE(waitFor([&] { return !server_.requests("实名认证").empty(); }));
        EXPECT_EQ(server_.requests("实名认证")[0].req["@小蜂鸟编号"].str(), kReader);
        freshPlugin();
        // Static, so the mark left by "-4" would otherwise reach the tests that follow.
        PluginState::pluginOrderType() = "";
        Db db;
        ASSERT_TRUE(db.open());
        // openTransfer saves the reader on each pass, so the table is emptied between them.
        db.removeAllDevice();
    }
    // The hooks and the form factory were set with the transfer screens. TearDown does not clear
    // them.
    SwipeViewController::setHooks({});
    TolvaneEntry::setScreenFactory("TransferFormViewController", {});
}

// The name field filters while typing, so text that is not allowed never shows up in it.
TEST_F(TransferRoadTest, HolderNameTakesTwentyCharactersWithoutDigits) {
    openTransfer([](const PlatformRequest&) { return answer("-20"); });
    swipeCard();
    ASSERT_TRUE(waitForAlert("为了确保您的卡不存在丢失，被盗取的情况，请您输入持卡人姓名"));
    ui::TextField* field = driver_.currentAlert()->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholder(), "");
    struct Case {
        // A digit and a space are dropped from the first two names. The third has 21 characters
        // and loses the last, so the limit of 20 counts characters, not UTF-8 bytes.
        std::string typed, kept;
    } cases[] = {
        {"张三1", "张三"},
        {"Li Lei", "LiLei"},
        {"阿卜杜热合曼买买提艾力江吐尔逊托合提阿不都", "阿卜杜热合曼买买提艾力江吐尔逊托合提阿不"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setText("");
        // Typed into the field instead of set, so the input passes through the check of the field.
        driver_.typeText(field, c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
}

// Choosing to end the transfer must reach the caller once, with code 0, as the caller has no other
// sign that the operation is over.
TEST_F(TransferRoadTest, EndingTheTransferTellsTheCaller) {
    struct Heard : TolvaneDelegate {
        int transfers = 0;
        void transferDidFinishWithRescode(int code, const std::string&, const std::string&,
                                          const std::string&, const std::string&,
                                          const std::string&, const std::string&,
                                          const std::string&, const std::string&) override {
            EXPECT_EQ(code, 0);
            ++transfers;
        }
    };
    auto heard = std::make_shared<Heard>();
    entry_.setTolvaneDelegate(heard);
    openTransfer([](const PlatformRequest&) { return answer("-17"); });
    swipeCard();
    ASSERT_TRUE(waitForAlert("超出限额"));
    ASSERT_TRUE(driver_.tapAlertButton("结束交易"));
    EXPECT_EQ(heard->transfers, 1);
}

// The swipe screen also serves status queries, chosen by where it was opened from. The read then
// sends the query instead of a card check, and the answer picks a screen kind or an alert.
TEST_F(HeadsetRoadTest, StatusQueriesOpenTheirScreensByAnswer) {
    struct Case {
        const char* purpose;
        const char* type;
        ns::Dictionary answer;
        // Names the screen the answer should ask for. The meaning of check depends on it: the
        // alert text, the holder's name or the limit status.
        std::string kind;  // "" an alert
        std::string check;
    };
    const std::vector<Case> cases = {
        {"TN_SEARCH_IDCARD", "实名认证",
         ns::Dictionary{{"@请求响应码", "1"}, {"@认证人姓名", "张三"}, {"@提额标识", "1"}},
         "authResult", "张三"},
        {"TN_SEARCH_IDCARD", "实名认证", ns::Dictionary{{"@请求响应码", "-2"}}, "authForm", ""},
        {"TN_SEARCH_IMPROVE", "查询提额状态",
         ns::Dictionary{{"@请求响应码", "1"},
                        {"@日累计转账额度", "50000"},
                        {"@实名认证标识", "0"},
                        {"@实名认证收费标识", "1"}},
         "limitResult", "-1000"},
        {"TN_SEARCH_AGREEMENT", "查询协议账户",
         ns::Dictionary{{"@请求响应码", "1"}, {"@是否存在标识", "0"}}, "agreementWeb", ""},
        {"TN_SEARCH_AGREEMENT", "查询协议账户",
         ns::Dictionary{{"@请求响应码", "1"}, {"@是否存在标识", "1"}}, "agreementList", ""},
        {"TN_SEARCH_AGREEMENT", "查询协议账户", ns::Dictionary{{"@请求响应码", "-9"}}, "",
         "当前设备需要与实名认证用户绑定后方可正常使用，是否立即绑定？"},
        {"TN_SEARCH_IMPROVE", "查询提额状态",
         ns::Dictionary{{"@请求响应码", "-5"}, {"@请求响应描述", "查询失败"}}, "", "查询失败"}};
    std::vector<std::pair<std::string, ns::Dictionary>> opened;
    SwipeViewController::Hooks hooks;
    // Takes the place of the real screens: it keeps the kind and the values passed on, and returns
    // a plain screen so the push can go ahead.
    hooks.makeStatusScreen = [&](const std::string& kind, const ns::Dictionary& values) {
        opened.emplace_back(kind, values);
        return std::make_shared<ui::ViewController>();
    };
    SwipeViewController::setHooks(hooks);
    saveReader(kReader);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.purpose) + " " + c.kind);
        ns::Dictionary reply = c.answer;
        // The answer repeats its request type, by which the screen tells which query it belongs
        // to.
        reply.set("@请求类型", c.type);
        server_.on(c.type, reply);
        opened.clear();
        open(entry_.pay(kPay));
        // Set after opening and before the card, because the origin is read when the card data
        // arrives.
        swipe()->setFrom(c.purpose);
        swipeCard();
        if (c.kind.empty()) {
            ASSERT_TRUE(waitForAlert(c.check));
            EXPECT_EQ(driver_.currentAlert()->title(), "错误提示");
            driver_.currentAlert()->dismissWithClickedButtonIndex(0, false);
        } else {
            ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
            EXPECT_EQ(opened[0].first, c.kind);
            const ns::Value v(opened[0].second);
            // The reader may be passed as a bare number or inside a device entry. One of the two
            // has to be there, or the next screen could not name its reader.
            EXPECT_EQ(v["deviceNumber"].stringValue().empty() && v["device"]["number"].isNull(),
                      false);
            if (c.kind == "authResult") {
                EXPECT_EQ(v["rows"][1][1].stringValue(), c.check);
            }
            if (c.kind == "limitResult") {
                // The answer says not authenticated with a fee due, and the two flags are folded
                // into the single status "-1000".
                EXPECT_EQ(v["idCardStatus"].stringValue(), c.check);
                // The limit is formatted from "50000" to 50,000.00元.
                EXPECT_EQ(v["values"][0].stringValue(), "50,000.00元");
            }
        }
        const auto sent = server_.requests(c.type);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().req["@小蜂鸟编号"].str(), kReader);
        if (std::string(c.type) == "实名认证") {
            // In this query the name field carries the number of the card that was read.
            EXPECT_EQ(sent.back().req["@真实姓名"].str(), kCard);
        }
        freshPlugin();
    }
    // Hooks are static, and this one refers to a local list that ends with the test.
    SwipeViewController::setHooks({});
}

// The same queries with the real screens registered, to show that the values the hook receives are
// enough to build them.
TEST_F(HeadsetRoadTest, StatusQueriesLandOnTheIdentityAndAgreementScreens) {
    app::registerPluginTransferScreens();
    struct Case {
        const char* purpose;
        const char* type;
        ns::Dictionary answer;
        // Recognises the expected screen. It is polled on whatever is in front, so it must give
        // false for other screens and for null.
        std::function<bool(ui::ViewController*)> is;
    };
    const std::vector<Case> cases = {
        {"TN_SEARCH_IDCARD", "实名认证",
         ns::Dictionary{{"@请求响应码", "1"}, {"@认证人姓名", "张三"}},
         [](ui::ViewController* vc) {
             return dynamic_cast<transfer::AuthResultViewController*>(vc) != nullptr;
         }},
        {"TN_SEARCH_IDCARD", "实名认证", ns::Dictionary{{"@请求响应码", "-2"}},
         [](ui::ViewController* vc) {
             auto* form = dynamic_cast<transfer::IdCardAuthViewController*>(vc);
             return form && form->number() == kReader;
         }},
        {"TN_SEARCH_IMPROVE", "查询提额状态",
         ns::Dictionary{{"@请求响应码", "1"}, {"@日累计转账额度", "50000"}},
         [](ui::ViewController* vc) {
             auto* r = dynamic_cast<transfer::AuthTakeResultViewController*>(vc);
             return r && r->rightArray().size() == 6u;
         }},
        {"TN_SEARCH_AGREEMENT", "查询协议账户",
         ns::Dictionary{{"@请求响应码", "1"}, {"@是否存在标识", "1"}},
         [](ui::ViewController* vc) {
             return dynamic_cast<transfer::AccountListViewController*>(vc) != nullptr;
         }},
    };
    // Saved once, since freshPlugin leaves the device table alone and the cases do not change it.
    saveReader(kReader);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.purpose) + " " + c.type);
        ns::Dictionary reply = c.answer;
        reply.set("@请求类型", c.type);
        server_.on(c.type, reply);
        open(entry_.pay(kPay));
        swipe()->setFrom(c.purpose);
        swipeCard();
        ASSERT_TRUE(waitFor([&] { return c.is(plugin_->topViewController().get()); }));
        freshPlugin();
    }
    SwipeViewController::setHooks({});
    TolvaneEntry::setScreenFactory("TransferFormViewController", {});
}

// Section 2 of the table is the reader list. Closed it has one row, and opened it adds the saved
// readers and a row for a new number.
TEST_F(HeadsetRoadTest, SavedReaderListChangesAddsAndClears) {
    saveReader(kReader, "T", "26", 1);
    saveReader("2201000002", "T", "26", 0);
    open(entry_.pay(kPay));
    auto* screen = swipe();
    // The test waits for a running read, so that the change of reader has something to stop.
    ASSERT_TRUE(waitFor([] { return ScriptedHeadset::reading(); }));
    ui::TableView* table = screen->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(2), 1);
    ASSERT_TRUE(driver_.tapText("更改"));
    driver_.processEvents();
    EXPECT_TRUE(screen->deviceDropDown());
    ASSERT_EQ(table->numberOfRowsInSection(2), 4);  // number, two readers, the entry row
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, ui::IndexPath{2, 3}), 65);
    // Another saved reader: made current, the read restarted on it.
    ScriptedHeadset::clearCalls();
    // Row 0 is the current number, so row 2 is the second saved reader.
    screen->tableViewDidSelectRowAtIndexPath(table, ui::IndexPath{2, 2});
    EXPECT_FALSE(screen->deviceDropDown());
    EXPECT_EQ(screen->currDevice()->number().value_or(""), "2201000002");
    ASSERT_TRUE(waitFor([] { return ScriptedHeadset::reading(); }));
    const auto calls = ScriptedHeadset::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "stop"), calls.end());
    // The entry row's checks.
    struct Case {
        const char* typed;
        const char* title;
        const char* message;
    };
    // The third number is well formed but already saved, which is checked after emptiness and
    // length.
    const std::vector<Case> cases = {
        {"", "错误提示", "刷卡器编号不能为空，请填写后再进行操作"},
        {"123456789", "错误提示", "您输入的刷卡器编号格式有误，请确认后再次输入"},
        {"2201000002", "提示", "该刷卡器编号已经存在，不能重复添加"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        screen->numberField()->setText(c.typed);
        screen->addClicked();
        ASSERT_TRUE(waitForAlert(c.message));
        EXPECT_EQ(driver_.currentAlert()->title(), c.title);
        driver_.currentAlert()->dismissWithClickedButtonIndex(0, false);
    }
    // Position 12 is a thirteenth character, the same limit as on the reader-number entry.
    EXPECT_FALSE(screen->textField(screen->numberField(), ns::Range{12, 0}, "1"));
    // Clearing the saved readers goes back to the reader-number entry below this screen.
    screen->clearSavedClicked();
    driver_.processEvents();
    // Clearing asks first, and the readers are deleted after the confirmation.
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    driver_.advance(1);
    EXPECT_NE(pluginTop<EnterNumberViewController>(), nullptr);
    Db db;
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(db.getDeviceList().value_or(std::vector<Device>{}).empty());
}

// Notes the code and number of the binding callback.
struct NumberCaller : TolvaneDelegate {
    std::vector<std::string> heard;
    void getDeviceNumberDidFinishWithRescode(int code, const std::string&,
                                             const std::string& number) override {
        heard.push_back(std::to_string(code) + " " + number);
    }
};

// Here the reader is unknown at the start and tells its own number. Without a serial number the
// cell still reaches state 5, but the device is refused and the bind button stays off.
TEST_F(HeadsetRoadTest, ReaderNumberReadShowsTheSerialNumberForTheBinding) {
    auto numbers = std::make_shared<NumberCaller>();
    for (const std::string serial : {"", "2201000005"}) {
        SCOPED_TRACE(serial);
        auto s = ScriptedHeadset::script();
        s.serialNumber = serial;
        ScriptedHeadset::setScript(s);
        // The operation is started and its screen built by hand, because the entry for reader
        // numbers returns no stack, as EntryTest shows.
        TolvaneEntry::start(ns::Dictionary{{"appSign", "APP-1"}}, numbers, 6);
        auto device = std::make_shared<Device>();
        Db db;
        ASSERT_TRUE(db.open());
        // The device has no number yet, so it gets the drivers for the prefix "22" to choose from.
        // That includes the "22010" row from SetUp.
        device->setDriverList(db.getDriverListByNumberPrefix("22").value_or(std::vector<Driver>{}));
        auto screen = std::make_shared<SwipeViewController>();
        screen->setForWardType(1);
        screen->setCurrDevice(device);
        plugin_ = std::make_shared<ui::NavigationController>(screen);
        TolvaneEntry::setNavigationStyle(*plugin_);  // the bar the plug-in entry gives
        root_->presentViewController(plugin_, false);
        driver_.processEvents();
        swipeCard();
        ASSERT_TRUE(waitFor([&] { return screen->swipeCell()->state() == 5; }));
        EXPECT_EQ(device->eqStyle().value_or(""), "2");  // taken from the matching driver
        if (serial.empty()) {
            ASSERT_TRUE(waitForAlert("不支持该设备"));
            EXPECT_FALSE(screen->bindBtn()->isEnabled());
            ASSERT_TRUE(driver_.tapAlertButton("确定"));
        } else {
            ASSERT_TRUE(waitFor([&] { return screen->numberLbl()->text() == serial; }));
            driver_.advance(1);
            ASSERT_TRUE(screen->bindBtn()->isEnabled());
            ASSERT_TRUE(driver_.tap(screen->bindBtn()));
            // Exactly one message after both rounds, so the round without a serial number told the
            // caller nothing.
            EXPECT_EQ(numbers->heard, std::vector<std::string>{"1 2201000005"});
        }
        freshPlugin();
    }
}

// The swipe screen of a sale and of a balance enquiry, scrolled to its end as a person does:
// the hint under the reader picture and the table's footer stay apart (the driver's layout check
// runs with each screenshot).
TEST_F(HeadsetRoadTest, SwipeScreenHintAndFooterStayApart) {
    // Saved once for the three cases. With a reader present, the operations open the swipe screen
    // directly.
    saveReader(kReader);
    const struct {
        const char* name;
        std::function<TolvaneEntry::NavPtr()> open;
    } cases[] = {
        {"payment-swipe-sale-end", [&] { return entry_.pay(kPay); }},
        {"payment-swipe-balance-end",
         [&] { return entry_.balance(R"({"appSign":"APP-1","partner":"P-1"})"); }},
        // The longest hint: three numbered lines, one of them wrapping.
        {"payment-swipe-bind-card-end",
         [&] { return entry_.bindBankCard(R"({"appSign":"APP-1","partner":"P-1"})"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.open());
        ASSERT_TRUE(waitFor([&] { return swipe() != nullptr; }));
        auto* table = driver_.findByType<ui::TableView>(0, swipe()->view().get());
        ASSERT_NE(table, nullptr);
        // Scrolled as far as the content goes, where the hint and the footer come closest.
        table->setContentOffset(table->maximumContentOffset());
        driver_.processEvents();
        // Taken before the problems are read, since the screenshot is what runs the layout check.
        driver_.saveScreenshot(c.name);
        EXPECT_TRUE(driver_.layoutProblems().empty())
            << driver_.layoutProblems().front().describe();
        // The reads of these stacks are still waiting. TearDown releases and joins their threads.
        root_->dismissViewControllerAnimated(false);
        driver_.processEvents();
    }
}

// Going back from the number entry ends the operation before a reader or card is known, so code 0
// comes with two empty values.
TEST_F(HeadsetRoadTest, LeavingTheReaderNumberEntryTellsTheCaller) {
    open(entry_.getCardNo(R"({"appSign":"APP-1"})"));
    auto* entry = pluginTop<EnterNumberViewController>();
    ASSERT_NE(entry, nullptr);
    entry->navBarLeftBtnForTVPAction();
    EXPECT_EQ(caller_->heard, std::vector<std::string>{"0  "});
}

// Checks the cell without a screen: the text, the picture sequence and the length of a cycle for
// each state, then the fallback for unknown states and the hint by operation type.
TEST(SwipeCellTest, StatesAndHints) {
    struct Case {
        int state;
        std::string text;
        std::size_t frames;
        double cycle;
    };
    const std::vector<Case> cases = {{0, "正在检测刷卡器，请稍候", 12, 2.0},
                                     {1, "请插入刷卡器", 8, 2.0},
                                     {2, "刷卡器检测失败，请重新插拔刷卡器", 8, 1.0},
                                     {3, "刷卡器设备正常，请您匀速刷卡", 3, 2.0},
                                     {4, "刷卡失败，请您重新刷卡", 3, 2.0}};
    SwipeCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        cell.setState(c.state, "");
        EXPECT_EQ(cell.processLbl()->text(), c.text);
        EXPECT_EQ(SwipeCell::frameNames(c.state).size(), c.frames);
        EXPECT_EQ(SwipeCell::cycleSeconds(c.state), c.cycle);
    }
    EXPECT_EQ(SwipeCell::frameNames(0).front(), "progress20013");
    EXPECT_EQ(SwipeCell::frameNames(1).back(), "插卡动画_028");
    // States outside 0 to 5 become state 4, which asks for another swipe, so a bad value never
    // leaves the cell without a text.
    for (int bad : {6, -1}) {
        cell.setState(bad, "");
        EXPECT_EQ(cell.state(), 4);
        EXPECT_EQ(cell.processLbl()->text(), "刷卡失败，请您重新刷卡");
    }
    // State 5 is the finished read and has no text of its own.
    cell.setState(5, "2");
    EXPECT_EQ(cell.processLbl()->text(), "");
    std::string hint;
    EXPECT_TRUE(SwipeCell::hintFor(1, hint));
    cell.setHintTxt(hint);
    EXPECT_EQ(cell.hintTxtView()->text(), "刷卡须知：\n不支持未设置交易密码的信用卡");
    // hintFor tells by its result whether an operation has a hint. Type 6, reading the reader
    // number, has none.
    EXPECT_FALSE(SwipeCell::hintFor(6, hint));
}

TEST(PinPadShuffleTest, TheSourcePicksEachExchange) {
    const std::vector<std::string> digits{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    // A source that gives 0 exchanges each entry with itself, so the order stays. The fixture
    // relies on this for typing PINs.
    BankPwdViewController::setRandomSource([](std::uint64_t) { return 0; });
    EXPECT_EQ(BankPwdViewController::shuffle(digits), digits);
    // Always the last entry left: the order is reversed pairwise from the front.
    BankPwdViewController::setRandomSource([](std::uint64_t bound) { return bound - 1; });
    // The bounds are 3 and then 2. The first step swaps place 0 with place 2, giving c, b, a. The
    // second swaps place 1 with place 2, giving c, a, b.
    EXPECT_EQ(BankPwdViewController::shuffle({"a", "b", "c"}),
              (std::vector<std::string>{"c", "a", "b"}));
    // An empty source brings back the built-in one. Its order cannot be predicted, so the sorted
    // digits are compared to show that none is lost or doubled.
    BankPwdViewController::setRandomSource({});
    auto secure = BankPwdViewController::shuffle(digits);
    std::sort(secure.begin(), secure.end());
    auto sorted = digits;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(secure, sorted);
}

}  // namespace
