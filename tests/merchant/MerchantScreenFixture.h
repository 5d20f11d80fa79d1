#pragma once
// A phone window with a plain root screen under a navigation stack, the platform double over
// HTTPS and a temporary app home. The clock moves only when a test says so.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace merchanttest {

class MerchantScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/merchant-screens-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        ns::setAppHome(home_);
        core::Global::reset();
        ASSERT_TRUE(server_.ok());
        server_.installAsServers();
        root_ = std::make_shared<ui::ViewController>();
        root_->setTitle("root");
        nav_ = std::make_shared<ui::NavigationController>(root_);
        driver_.setRootViewController(nav_);
    }
    void TearDown() override {
        core::Global::reset();
        ns::setAppHome("");
        ns::removeItem(home_);
        server_.stop();  // no handler runs once the members it may read go
    }

    void push(const ui::ViewControllerPtr& screen) {
        nav_->pushViewController(screen, false);
        driver_.processEvents();
    }
    // Runs the loop (not the clock) until the condition holds.
    bool waitFor(const std::function<bool()>& done, double seconds = 20) {
        return driver_.runUntil(done, seconds);
    }
    bool waitForRequests(const std::string& type, std::size_t n) {
        return waitFor([&] { return server_.requests(type).size() >= n; });
    }
    // The n-th request of the type, once it has arrived.
    ns::Dictionary sent(const std::string& type, std::size_t n = 1) {
        if (!waitForRequests(type, n)) return {};
        const auto r = server_.requests(type)[n - 1];
        EXPECT_TRUE(r.signatureValid);
        return r.req.dictionary() ? *r.req.dictionary() : ns::Dictionary();
    }
    ui::AlertView* alert() {
        waitFor([&] { return driver_.currentAlert() != nullptr; }, 5);
        return driver_.currentAlert();
    }
    std::string alertMessage() {
        ui::AlertView* a = alert();
        return a ? a->message() : std::string("<no alert>");
    }
    // Reads and closes the alert in front.
    std::string takeAlert() {
        const std::string message = alertMessage();
        if (driver_.currentAlert()) driver_.tapAlertButtonAtIndex(0);
        return message;
    }
    template <typename T>
    T* top() {
        return dynamic_cast<T*>(nav_->topViewController().get());
    }
    template <typename T>
    bool waitForTop() {
        return waitFor([&] { return top<T>() != nullptr; });
    }
    static std::vector<std::string> keysOf(const ns::Dictionary& d, std::size_t n) {
        std::vector<std::string> keys = d.keys();
        keys.resize(std::min(keys.size(), n));
        return keys;
    }

    std::string home_;
    testsupport::PlatformDouble server_{testsupport::PlatformDouble::Scheme::Https};
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace merchanttest
