#pragma once
// A phone window with a home screen at the root of a navigation stack, the platform double
// over HTTPS and a session, with the virtual clock moved along while waiting.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "core/session/Global.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace readertest {

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/reader-screens-XXXXXX";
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
        payment::TolvaneEntry::setScreenFactory("ChoiceNumberViewController", {});
        core::Global::reset();
        ns::setAppHome("");
        ns::removeItem(home_);
    }

    void push(const ui::ViewControllerPtr& screen) {
        nav_->pushViewController(screen, false);
        driver_.processEvents();
        driver_.checkLayout();
    }
    // Spins the main loop, moving the virtual clock a little each turn.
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
    ui::ViewController* top() { return nav_->topViewController().get(); }
    ui::Button* button(const std::string& title) {
        return dynamic_cast<ui::Button*>(driver_.findByText(title));
    }
    // The session fields every request of these screens carries.
    void expectSession(const testsupport::PlatformRequest& r) {
        EXPECT_EQ(r.req["schema"].str(), "oem_personal");
        EXPECT_EQ(r.req["@用户编号"].str(), "7");
        EXPECT_EQ(r.req["@访问凭证"].str(), "CRED-1");
        EXPECT_TRUE(r.signatureValid);
    }

    std::string home_;
    testsupport::PlatformDouble server_{testsupport::PlatformDouble::Scheme::Https};
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace readertest
