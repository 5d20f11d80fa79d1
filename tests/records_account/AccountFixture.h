#pragma once
// A phone window with a plain root screen under a navigation stack, the platform double, and a
// logged-in merchant in a temporary app home.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace accounttest {

class AccountFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/account-screens-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        ns::setAppHome(home_);
        core::Global::reset();
        core::Global::setUserGid("7");
        core::Global::setLoginFlag("CRED-1");
        core::Global::setLoginMobile("13800138000");
        ASSERT_TRUE(server_.ok());
        server_.installAsServers();
        root_ = std::make_shared<ui::ViewController>();
        root_->setTitle("home");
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
    bool waitFor(const std::function<bool()>& done, double seconds = 20) {
        return driver_.runUntil(
            [&] {
                if (done()) return true;
                driver_.advance(0.05);
                return done();
            },
            seconds);
    }
    bool waitForRequests(const std::string& type, std::size_t n) {
        return waitFor([&] { return server_.requests(type).size() >= n; });
    }
    // Waits for an alert and answers its message ("" when none came).
    std::string alertMessage() {
        if (!waitFor([&] { return driver_.currentAlert() != nullptr; })) return "";
        return driver_.currentAlert()->message();
    }
    // Reads the alert in front and closes it with its first button.
    std::string takeAlert() {
        const std::string msg = alertMessage();
        if (driver_.currentAlert()) driver_.tapAlertButtonAtIndex(0);
        driver_.processEvents();
        return msg;
    }
    template <typename T>
    T* top() {
        return dynamic_cast<T*>(nav_->topViewController().get());
    }
    void type(ui::TextField* field, const std::string& text) {
        field->setText("");
        driver_.typeText(field, text);
    }

    std::string home_;
    testsupport::PlatformDouble server_;
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace accounttest
