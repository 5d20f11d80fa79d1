#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/screens/PluginState.h"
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
#include "reader/screens/ReaderScreens.h"
#include "reader/sim/SimReader.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

using namespace payment;
using namespace core;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

namespace {

// The whole road: the screen, the reader driver on the simulated reader, and the platform
// double. The test's thread takes part in the simulated time and lets it move only while no
// request of the screen is out, so that the reader never times out on a loopback answer.
class ReaderRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/payment-road-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        ns::setAppHome(home_);
        clock_ = cb::SimClock::install(1798804800.0);
        cb::sim::World::shared().clear();
        cb::sim::World::shared().setAdapterState(cb::ManagerState::PoweredOn);
        sim_ = std::make_shared<reader::SimReader>();
        cb::sim::World::shared().add(sim_);
        ns::Settings::shared().set("bluetoothBackend", ns::Value("sim"));
        self_ = std::make_unique<cb::SimClock::Participant>();
        ConnectMPOSViewController::setBackgroundRunner([this](std::function<void()> fn) {
            auto c = cb::SimClock::active();
            c->acquireWork();
            std::lock_guard<std::mutex> g(m_);
            ++running_;
            threads_.emplace_back([this, c, fn = std::move(fn)] {
                c->adoptWork();
                fn();
                --running_;
                c->releaseWork();
            });
        });
        Global::reset();
        Global::setUserGid("7");
        Global::setLoginFlag("CRED-1");
        ASSERT_TRUE(server_.ok());
        server_.installAsServers();
        PluginShared::shared().reset();
    }
    void TearDown() override {
        nav_.reset();
        driver_.setRootViewController(nullptr);
        screen_.reset();  // stops the session
        scan_.reset();
        while (running_ > 0) {
            driver_.processEvents();
            cb::sleepFor(0.01);
        }
        for (auto& t : threads_) t.join();
        ConnectMPOSViewController::setBackgroundRunner({});
        self_.reset();
        PluginShared::shared().reset();
        ns::Settings::shared().remove("bluetoothBackend");
        Global::reset();
        cb::sim::World::shared().clear();
        cb::SimClock::uninstall();
        ns::setAppHome("");
        ns::removeItem(home_);
        server_.stop();  // no handler runs once the members it may read go
    }
    void open(int type, ns::Dictionary request) {
        TolvaneEntry::start(std::move(request), std::weak_ptr<TolvaneDelegate>(), type);
        MPOS mpos;
        mpos.SN = "SIM01";
        screen_ = std::make_shared<ConnectMPOSViewController>(mpos);
        nav_ = std::make_shared<ui::NavigationController>(screen_);
        driver_.setRootViewController(nav_);
    }
    // Runs the main loop; the simulated time moves while no request is out.
    bool waitFor(const std::function<bool()>& done, double simSeconds = 300) {
        const double end = cb::now() + simSeconds;
        for (int spins = 0; spins < 2000000; ++spins) {
            driver_.processEvents();
            if (done()) return true;
            if (screen_ && screen_->requestsInFlight() > 0 && !scan_) {
                std::this_thread::yield();
                continue;
            }
            if (cb::now() >= end) return false;
            cb::sleepFor(0.01);
        }
        return false;
    }
    void answer(const std::string& type, ns::Dictionary fields) {
        fields.set("@返回接口类型", type);
        if (!fields.contains("@请求响应码")) fields.set("@请求响应码", "0000");
        server_.on(type, [fields](const PlatformRequest&) { return PlatformReply::json(fields); });
    }
    std::vector<ns::Data> framesWith(std::uint8_t cmd) {
        std::vector<ns::Data> out;
        for (auto& f : sim_->frames())
            if (f.size() > 5 && f[5] == cmd) out.push_back(f);
        return out;
    }
    std::vector<std::uint8_t> commandOrder() {
        std::vector<std::uint8_t> out;
        for (auto& f : sim_->frames())
            if (f.size() > 5) out.push_back(f[5]);
        return out;
    }

    std::string home_;
    std::shared_ptr<cb::SimClock> clock_;
    std::shared_ptr<reader::SimReader> sim_;
    std::unique_ptr<cb::SimClock::Participant> self_;
    std::mutex m_;
    std::vector<std::thread> threads_;
    std::atomic<int> running_{0};
    testsupport::PlatformDouble server_;
    ui::test::UiDriver driver_;
    std::shared_ptr<ConnectMPOSViewController> screen_;
    std::shared_ptr<ScanAndBindMPOSViewController> scan_;
    std::shared_ptr<ui::NavigationController> nav_;
};

TEST_F(ReaderRoadTest, ChipCardPaymentFromCardReadToSignatureAndReceipt) {
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-1"}});
    answer("KPOS_小蜂鸟_收款", ns::Dictionary{{"域55",
                                               "910A0102030405060708303072"
                                               "0600000000000000"},
                                              {"域39", "00"}});
    answer("订单签名", ns::Dictionary{});
    answer("电子签购单短信", ns::Dictionary{});
    // As the reader menu opens it: the amount is keyed on the reader, and a signature follows.
    open(0, ns::Dictionary{{"isInputMoney", true}, {"appOrderid", "APP-1"}});
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 2; }));
    EXPECT_EQ(screen_->connectStateLbl()->text(), "SIM01 连接成功");
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_刷卡联网").empty(); }));
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网")[0];
    EXPECT_TRUE(check.signatureValid);
    EXPECT_EQ(check.req["@是否IC卡"].str(), "1");
    EXPECT_EQ(check.req["@付款金额"].str(), "123.45");  // the amount the card read carries
    EXPECT_EQ(check.req["@小蜂鸟编号"].str(), "SIM01");
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_收款").empty(); }));
    const auto pay = server_.requests("KPOS_小蜂鸟_收款")[0];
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
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(order.begin(), order.begin() + 7), expected);
    EXPECT_EQ(framesWith(0x07).size(), 1u);
    EXPECT_EQ(server_.requests("电子签购单短信")[0].req["@订单号"].str(), "ORDER-1");
    driver_.saveScreenshot("payment-road");
}

TEST_F(ReaderRoadTest, StripeCardBalanceShowsTheBalanceAndSendsNoIssuerData) {
    sim_->script().card = reader::SimReader::Card::Magnetic;
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "B-1"}});
    answer("KPOS_查询余额", ns::Dictionary{{"@银行卡余额", "88.00"}, {"域55", "9100"}});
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
    EXPECT_TRUE(framesWith(0x07).empty());
}

TEST_F(ReaderRoadTest, LinkLostAtThePinSendsNoPaymentAndOffersAReconnect) {
    answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "O-2"}});
    reader::SimReader::Fault drop;
    drop.disconnect = true;
    sim_->setFault(0x0A, drop);
    open(0, ns::Dictionary{{"isInputMoney", true}});
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_刷卡联网").empty(); }));
    ASSERT_TRUE(waitFor([&] { return screen_->connectState() == 3; }));
    EXPECT_EQ(screen_->connectStateLbl()->text(), "SIM01 连接失败");
    EXPECT_EQ(screen_->connectBtn()->currentTitle(), "连接MPOS");
    EXPECT_TRUE(server_.requests("KPOS_小蜂鸟_收款").empty());
}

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
        reader::installReaderScreens();
        TolvaneEntry::start(ns::Dictionary{}, host_, 6);
        scan_ = std::make_shared<ScanAndBindMPOSViewController>();
        MPOS bound;
        bound.SN = boundSn;
        scan_->setMPOS(bound);
        nav_ = std::make_shared<ui::NavigationController>(scan_);
        driver_.setRootViewController(nav_);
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
    EXPECT_EQ(scan_->boundMPOSArray().size(), 2u);
    EXPECT_TRUE(scan_->scannedMPOSArray().empty());
}

TEST_F(ScanAndBindTest, CancelOnTheReaderSendsNothingAndARefusalKeepsTheReader) {
    sim_->script().keys = {2};
    openScan("");
    ASSERT_TRUE(waitFor([&] { return scan_->scannedMPOSArray().size() == 1; }));
    scan_->tableViewDidSelectRowAtIndexPath(scan_->tableView(), ui::IndexPath{1, 0});
    ASSERT_NE(nav_->presentedViewController(), nullptr);
    ASSERT_TRUE(waitFor([&] { return nav_->presentedViewController() == nullptr; }));
    EXPECT_TRUE(server_.requests("添加绑定小蜂鸟").empty());
    EXPECT_TRUE(host_->codes.empty());
    EXPECT_EQ(scan_->scannedMPOSArray().size(), 1u);
}

TEST_F(ScanAndBindTest, NothingFoundOffersANewScan) {
    cb::sim::World::shared().clear();
    cb::sim::World::shared().setAdapterState(cb::ManagerState::PoweredOn);
    openScan("");
    ASSERT_TRUE(waitFor([&] { return scan_->scanState() == 2; }));
    EXPECT_EQ(scan_->connectStateLbl()->text(), "没有发现可绑定的设备");
    ASSERT_NE(scan_->navigationItem().rightBarButtonItem(), nullptr);
}

}  // namespace
