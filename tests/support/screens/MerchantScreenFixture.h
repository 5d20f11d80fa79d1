#pragma once
// A phone window with a home screen under a navigation stack, the platform double over HTTPS,
// a logged-in merchant (user "7" unless the options name another) in a temporary app home, and "the
// camera" that shoots a given picture. The screen tests derive their fixtures from it;
// ScreenFixtureOptions says where one needs something else.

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

struct ScreenFixtureOptions {
    PlatformDouble::Scheme scheme = PlatformDouble::Scheme::Https;
    // The merchant's session; off: no session, as before a login.
    bool loggedIn = true;
    std::string user = "7";
    std::string credential = "CRED-1";
    // Timers move only with the driver's advance(); off: they run on real time.
    bool virtualClock = true;
    // A "home" screen under nav_ in the window; off: the test puts its own screens there.
    bool homeStack = true;
    // Off for a test that runs TearDown and SetUp between its cases: the double must keep
    // serving, and the derived fixture stops it in its own destructor.
    bool stopServerInTearDown = true;
};

class MerchantScreenFixture : public ::testing::Test {
  protected:
    explicit MerchantScreenFixture(ScreenFixtureOptions options = {})
        : options_(options), server_(options.scheme), driver_(options.virtualClock) {}
    explicit MerchantScreenFixture(PlatformDouble::Scheme scheme)
        : MerchantScreenFixture(ScreenFixtureOptions{.scheme = scheme}) {}
    void SetUp() override;
    void TearDown() override;

    void push(const ui::ViewControllerPtr& screen);
    // Puts the stack in the window as nav_ (a screen: a stack with it at the root).
    void showStack(const std::shared_ptr<ui::NavigationController>& nav);
    void showAtRoot(const ui::ViewControllerPtr& screen);
    // Spins the main loop, moving the virtual clock a little each turn, until done holds.
    bool waitFor(const std::function<bool()>& done, double seconds = 20);
    bool waitForRequests(const std::string& type, std::size_t n);
    bool waitForAlert();
    // The n-th request of the type once it has arrived, its signature checked.
    ns::Dictionary sent(const std::string& type, std::size_t n = 1);
    // The alert in front, waited for a little; its message ("<no alert>" when none came).
    ui::AlertView* alert();
    std::string alertMessage();
    // The alert in front as "title|message", at once ("" when none is up).
    std::string alertText();
    // Reads the alert in front and closes it with its first button.
    std::string takeAlert();
    template <typename T = ui::ViewController>
    T* top() {
        return nav_ ? dynamic_cast<T*>(nav_->topViewController().get()) : nullptr;
    }
    template <typename T>
    bool waitForTop() {
        return waitFor([&] { return top<T>() != nullptr; });
    }
    // The screen in front of all in the window: through what is presented, to its stack's top.
    template <typename T = ui::ViewController>
    T* front() {
        return dynamic_cast<T*>(driver_.topViewController());
    }
    template <typename T>
    bool waitForFront() {
        return waitFor([&] { return front<T>() != nullptr; });
    }
    // The first n keys of a dictionary, in its order.
    static std::vector<std::string> keysOf(const ns::Dictionary& d, std::size_t n);
    // What is presented over the stack.
    ui::ViewControllerPtr presented() { return nav_ ? nav_->presentedViewController() : nullptr; }
    // The camera shoots a plain picture of this colour and size; the open picker takes it.
    bool shoot(ui::Color colour, ui::Size size = {1200, 900});
    // A file in the logged-in merchant's own Documents folder.
    std::string userFile(const std::string& name);

    const ScreenFixtureOptions options_;
    TempHome appHome_{"merchant-screens"};
    std::string home_ = appHome_.path();
    PlatformDouble server_;
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace testsupport
