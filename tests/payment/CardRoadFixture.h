#pragma once
// The whole card road for tests: the payment screen, the reader driver on the simulated reader
// (interactive unless a test says otherwise), and the platform double. The test's thread takes
// part in the simulated time and lets it move only while no request of the screen is out, so
// that the reader never times out on a loopback answer. No merchant is logged in unless the
// test says so.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "core/screens/PluginState.h"
#include "core/session/Global.h"
#include "payment/ConnectMPOSViewController.h"
#include "payment/PluginShared.h"
#include "payment/ScanAndBindMPOSViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/sim/SimWorld.h"
#include "reader/sim/SimReader.h"
#include "tests/payment/SimReaderWorld.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace paymenttest {

using namespace payment;
using namespace core;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;
using W = reader::FaceView::Waiting;

class CardRoadTest : public testsupport::MerchantScreenFixture {
  protected:
    // The payment screen is the stack's root. Some tests run TearDown and SetUp between their
    // cases: the double stops in the destructor.
    explicit CardRoadTest(bool loggedIn = false)
        : MerchantScreenFixture({.scheme = testsupport::PlatformDouble::Scheme::Http,
                                 .loggedIn = loggedIn,
                                 .homeStack = false,
                                 .stopServerInTearDown = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        world_.emplace();
        sim_ = std::make_shared<reader::SimReader>(readerName());
        sim_->setInteractive(interactiveReader());
        cb::sim::World::shared().add(sim_);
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
        threads_.clear();
        ConnectMPOSViewController::setBackgroundRunner({});
        self_.reset();
        PluginShared::shared().reset();
        world_.reset();
        MerchantScreenFixture::TearDown();
    }
    // No handler runs once the members it may read go.
    ~CardRoadTest() override { server_.stop(); }
    virtual std::string readerName() { return "VUDAZ_SIM01"; }
    virtual bool interactiveReader() { return true; }

    void open(int type, ns::Dictionary request) {
        TolvaneEntry::start(std::move(request), std::weak_ptr<TolvaneDelegate>(), type);
        MPOS mpos;
        mpos.SN = "SIM01";
        screen_ = std::make_shared<ConnectMPOSViewController>(mpos);
        showAtRoot(screen_);
    }
    // Runs the main loop; the simulated time (not the driver's clock) moves while no request
    // is out.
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

    bool waitFace(W w) {
        return waitFor([&] { return sim_->faceView().waiting == w; });
    }
    void type(const std::string& digits) {
        for (char c : digits) sim_->pressKey(static_cast<reader::FaceKey>(c - '0'));
    }
    void answerTheCardSession() {
        answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-1"}});
        answer("KPOS_小蜂鸟_收款", ns::Dictionary{{"域55",
                                                   "910A0102030405060708303072"
                                                   "0600000000000000"},
                                                  {"域39", "00"}});
        answer("KPOS_查询余额", ns::Dictionary{{"@银行卡余额", "1024.00"}});
        answer("订单签名", ns::Dictionary{});
        answer("电子签购单短信", ns::Dictionary{});
    }

    std::optional<SimReaderWorld> world_;
    std::shared_ptr<reader::SimReader> sim_;
    std::unique_ptr<cb::SimClock::Participant> self_;
    std::mutex m_;
    std::vector<std::thread> threads_;
    std::atomic<int> running_{0};
    std::shared_ptr<ConnectMPOSViewController> screen_;
    std::shared_ptr<ScanAndBindMPOSViewController> scan_;
};

}  // namespace paymenttest
