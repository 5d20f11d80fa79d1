#pragma once
// A fresh app home, session and settings for each test, the loopback platform and the UI
// driver, and a recorded process exit.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "core/screens/ScreenRegistry.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "core/session/Global.h"
#include "http/HTTPRequest.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace apptest {

using testsupport::PlatformDouble;

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(appHome_.ok());
        ns::UserDefaults::resetStandardForTests();
        core::Global::reset();
        auto& s = ns::Settings::shared();
        s.set("systemVersion", ns::Value("7.0"));
        s.set("keychainBackend", ns::Value("file"));
        app::setExitHandler([this](int status) { exitStatus_ = status; });
        ASSERT_TRUE(server_.ok());
        server_.installAsServers();
    }
    void TearDown() override {
        // What the test started ends here, not in the next test: the screens go first, so that
        // no late answer reaches one, then requests sent outside a screen run to their end
        // while the platform still answers, then any alert still up closes.
        releaseScreens();
        driver_.setRootViewController(nullptr);
        EXPECT_TRUE(waitFor([] { return http::HTTPRequest::sharedQueue().operationCount() == 0; }));
        driver_.processEvents();
        for (auto& a : ui::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(-1, false);
        app::setExitHandler({});
        core::ScreenRegistry::clear();
        auto& s = ns::Settings::shared();
        s.remove("systemVersion");
        s.remove("keychainBackend");
        for (const auto& key : settingsSet_) s.remove(key);
        core::Global::reset();
        ns::UserDefaults::resetStandardForTests();
        server_.stop();  // no handler runs once the members it may read go
    }

    // A setting for this test only, even when it stops half-way.
    void setSetting(const std::string& key, const std::string& value) {
        settingsSet_.push_back(key);
        ns::Settings::shared().set(key, ns::Value(value));
    }
    // The session of a logged-in merchant.
    static void logIn() {
        core::Global::setUserGid("10001");
        core::Global::setLoginFlag("credential-1");
        core::Global::setLoginMobile("13800138000");
        core::Global::setLoginName("张三");
    }
    // Drops every screen the test keeps; called first on teardown.
    virtual void releaseScreens() {}

    bool waitFor(const std::function<bool()>& done, double seconds = 20) {
        return driver_.runUntil(done, seconds);
    }
    bool waitForRequests(const std::string& type, std::size_t n) {
        return waitFor([&] { return server_.requests(type).size() >= n; });
    }
    ui::AlertView* alert() { return driver_.currentAlert(); }
    bool waitForAlert() {
        return waitFor([&] { return alert() != nullptr; });
    }
    template <class T>
    T* top() {
        return dynamic_cast<T*>(driver_.topViewController());
    }
    template <class T>
    bool waitForTop() {
        return waitFor([&] { return top<T>() != nullptr; });
    }

    testsupport::TempHome appHome_{"core-app"};
    std::string home_ = appHome_.path();
    std::vector<std::string> settingsSet_;
    std::optional<int> exitStatus_;
    PlatformDouble server_{PlatformDouble::Scheme::Http};
    ui::test::UiDriver driver_{false};
};

}  // namespace apptest
