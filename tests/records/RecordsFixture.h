#pragma once
// A phone window with a plain home screen under a navigation stack, the platform double over
// HTTPS and a logged-in merchant in a temporary app home.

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

namespace recordstest {

// n rows of a paged answer, each a dictionary made by the callback from its number.
inline ns::Array rows(int n, const std::function<ns::Dictionary(int)>& make, int first = 0) {
    ns::Array out;
    for (int i = first; i < first + n; ++i) out.push_back(ns::Value(make(i)));
    return out;
}

class RecordsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/records-screens-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        ns::setAppHome(home_);
        core::Global::reset();
        core::Global::setUserGid("7");
        core::Global::setLoginFlag("CRED-1");
        core::Global::setLoginName("张三");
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
    bool waitForAlert() {
        return waitFor([&] { return driver_.currentAlert() != nullptr; });
    }
    // Lets the answers of everything sent so far arrive.
    void settle() {
        for (int i = 0; i < 20; ++i) driver_.advance(0.05);
    }
    std::string alertMessage() {
        auto* a = driver_.currentAlert();
        return a ? a->message() : std::string();
    }
    template <typename T>
    T* top() {
        return dynamic_cast<T*>(nav_->topViewController().get());
    }

    std::string home_;
    testsupport::PlatformDouble server_{testsupport::PlatformDouble::Scheme::Https};
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace recordstest
