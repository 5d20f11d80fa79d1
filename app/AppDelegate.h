#pragma once
// The application delegate: at launch it puts "UserInformation.plist" into Documents when it is
// not there yet, builds the one window and the one navigation stack with the login screen at
// its root, and gives the navigation bar its background.

#include <memory>
#include <string>

#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Window.h"

namespace app {

// Every navigation stack of the application stays in portrait.
class PortraitNavigationController : public ui::NavigationController {
  public:
    using ui::NavigationController::NavigationController;
    bool shouldAutorotate() const { return false; }
    // The orientation mask with portrait alone.
    static constexpr int kPortraitMask = 2;
    int supportedInterfaceOrientations() const { return kPortraitMask; }
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) override {
        return o == ui::InterfaceOrientation::Portrait;
    }
};

class AppDelegate : public ui::ApplicationDelegate {
  public:
    AppDelegate() = default;
    ~AppDelegate() override;

    std::shared_ptr<ui::Window> window() const { return window_; }
    void setWindow(std::shared_ptr<ui::Window> w) { window_ = std::move(w); }
    // Nothing sets or reads it.
    std::shared_ptr<ui::ViewController> viewController() const { return viewController_; }
    void setViewController(std::shared_ptr<ui::ViewController> vc) {
        viewController_ = std::move(vc);
    }
    // The navigation stack every screen is pushed on.
    std::shared_ptr<PortraitNavigationController> navigationController() const { return nav_; }

    // The launch: user information, window, navigation stack and login screen.
    bool didFinishLaunching(int argc, char** argv) override;
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate() {}
    void willTerminate() override { applicationWillTerminate(); }
    // An address handed to the application: none is opened.
    bool handleOpenURL(const std::string& url);
    void req_init() {}

    // The bar image for a system version: "navBg" from 7.0 on, else "pos_nav_bg".
    static std::string navigationBarImageName(double systemVersion);
    // Copies the bundle's "UserInformation.plist" into Documents unless a copy is there.
    static bool installUserInformation();

  private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> viewController_;
    std::shared_ptr<PortraitNavigationController> nav_;
};

}  // namespace app
