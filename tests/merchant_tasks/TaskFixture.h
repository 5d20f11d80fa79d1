#pragma once
// A phone window with a home screen under a navigation stack, the platform double over HTTPS
// and a logged-in merchant in a temporary app home.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session/Global.h"
#include "photos/TaskTakePhotoViewController.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace taskstest {

class TaskFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/merchant-tasks-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        ns::setAppHome(home_);
        core::Global::reset();
        core::Global::setUserGid("7");
        core::Global::setLoginFlag("CRED-1");
        ASSERT_TRUE(server_.ok());
        server_.installAsServers();
        root_ = std::make_shared<ui::ViewController>();
        nav_ = std::make_shared<ui::NavigationController>(root_);
        driver_.setRootViewController(nav_);
    }
    void TearDown() override {
        photos::TaskTakePhotoViewController::setReviewScreenFactory({});
        photos::TaskTakePhotoViewController::setAuthorizationScreenFactory({});
        photos::TaskTakePhotoViewController::setTaskListReload({});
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
    template <typename T>
    T* top() {
        return dynamic_cast<T*>(nav_->topViewController().get());
    }
    template <typename T>
    bool waitForTop() {
        return waitFor([&] { return top<T>() != nullptr; });
    }
    std::string labelText(ui::View* root, int tag) {
        auto* l = dynamic_cast<ui::Label*>(root ? root->viewWithTag(tag) : nullptr);
        return l ? l->text() : std::string("<none>");
    }

    std::string home_;
    testsupport::PlatformDouble server_{testsupport::PlatformDouble::Scheme::Https};
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace taskstest
