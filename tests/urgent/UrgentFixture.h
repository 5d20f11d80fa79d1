#pragma once
// A phone window with a home screen under a navigation stack, the platform double over HTTPS,
// a logged-in merchant in a temporary app home, and "the camera" that shoots a given picture.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace urgenttest {

class UrgentFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/urgent-screens-XXXXXX";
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
        ui::ImagePickerController::setInjectedImage(nullptr);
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
    template <typename T>
    T* top() {
        return dynamic_cast<T*>(nav_->topViewController().get());
    }
    // What is presented over the stack.
    ui::ViewControllerPtr presented() { return nav_->presentedViewController(); }
    // The camera shoots a plain picture of this colour and size; the open picker takes it.
    bool shoot(ui::Color colour, ui::Size size = {1200, 900}) {
        auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(presented());
        if (!picker) return false;
        auto shot = ui::Image::imageWithColor(colour, size);
        ui::ImagePickerController::setInjectedImage(shot);
        picker->pickImage(shot);
        driver_.processEvents();
        return true;
    }
    std::string userFile(const std::string& name) {
        return ns::appendPathComponent(ns::appendPathComponent(ns::documentsDirectory(), "7"),
                                       name);
    }

    std::string home_;
    testsupport::PlatformDouble server_{testsupport::PlatformDouble::Scheme::Https};
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace urgenttest
