#pragma once
// A phone window with a home screen under a navigation stack, the platform double over HTTPS,
// a logged-in merchant (user "7") in a temporary app home, and "the camera" that shoots a given
// picture. The screen tests of the feature folders derive their fixtures from it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace testsupport {

class MerchantScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void push(const ui::ViewControllerPtr& screen);
    // Spins the main loop, moving the virtual clock a little each turn, until done holds.
    bool waitFor(const std::function<bool()>& done, double seconds = 20);
    bool waitForRequests(const std::string& type, std::size_t n);
    bool waitForAlert();
    template <typename T>
    T* top() {
        return dynamic_cast<T*>(nav_->topViewController().get());
    }
    // What is presented over the stack.
    ui::ViewControllerPtr presented() { return nav_->presentedViewController(); }
    // The camera shoots a plain picture of this colour and size; the open picker takes it.
    bool shoot(ui::Color colour, ui::Size size = {1200, 900});
    // A file in the merchant's own Documents folder.
    std::string userFile(const std::string& name);

    std::string home_;
    PlatformDouble server_{PlatformDouble::Scheme::Https};
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace testsupport
