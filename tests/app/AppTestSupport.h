#pragma once
// The application's tests on the shared screen fixture (the platform double over HTTP, no
// session, real time, no screens until the test shows its own), with fresh settings for each
// test and a recorded process exit.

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
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace apptest {

using testsupport::PlatformDouble;

class AppFixture : public testsupport::MerchantScreenFixture {
  protected:
    AppFixture()
        : MerchantScreenFixture({.scheme = PlatformDouble::Scheme::Http,
                                 .loggedIn = false,
                                 .virtualClock = false,
                                 .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        ns::UserDefaults::resetStandardForTests();
        auto& s = ns::Settings::shared();
        s.set("systemVersion", ns::Value("7.0"));
        s.set("keychainBackend", ns::Value("file"));
        app::setExitHandler([this](int status) { exitStatus_ = status; });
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
        auto& s = ns::Settings::shared();
        s.remove("systemVersion");
        s.remove("keychainBackend");
        for (const auto& key : settingsSet_) s.remove(key);
        ns::UserDefaults::resetStandardForTests();
        MerchantScreenFixture::TearDown();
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

    std::vector<std::string> settingsSet_;
    std::optional<int> exitStatus_;
};

}  // namespace apptest
