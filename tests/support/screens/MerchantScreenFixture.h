#pragma once
// A phone window with a home screen under a navigation stack, the platform double over HTTPS,
// a logged-in merchant (user "7") in a temporary app home, and "the camera" that shoots a given
// picture. The screen tests of the feature folders derive their fixtures from it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"

namespace testsupport {

class MerchantScreenFixture : public ::testing::Test {
  protected:
    explicit MerchantScreenFixture(PlatformDouble::Scheme scheme = PlatformDouble::Scheme::Https)
        : server_(scheme) {}
    void SetUp() override;
    void TearDown() override;

    void push(const ui::ViewControllerPtr& screen);
    // Spins the main loop, moving the virtual clock a little each turn, until done holds.
    bool waitFor(const std::function<bool()>& done, double seconds = 20);
    bool waitForRequests(const std::string& type, std::size_t n);
    bool waitForAlert();
    // The n-th request of the type once it has arrived, its signature checked.
    ns::Dictionary sent(const std::string& type, std::size_t n = 1);
    // The alert in front, waited for a little; its message ("<no alert>" when none came).
    ui::AlertView* alert();
    std::string alertMessage();
    // Reads the alert in front and closes it with its first button.
    std::string takeAlert();
    template <typename T>
    T* top() {
        return dynamic_cast<T*>(nav_->topViewController().get());
    }
    template <typename T>
    bool waitForTop() {
        return waitFor([&] { return top<T>() != nullptr; });
    }
    // The first n keys of a dictionary, in its order.
    static std::vector<std::string> keysOf(const ns::Dictionary& d, std::size_t n);
    // What is presented over the stack.
    ui::ViewControllerPtr presented() { return nav_->presentedViewController(); }
    // The camera shoots a plain picture of this colour and size; the open picker takes it.
    bool shoot(ui::Color colour, ui::Size size = {1200, 900});
    // A file in the merchant's own Documents folder.
    std::string userFile(const std::string& name);

    TempHome appHome_{"merchant-screens"};
    std::string home_ = appHome_.path();
    PlatformDouble server_;
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace testsupport
