#include "app/AppDelegate.h"

#include "app/AppServices.h"
#include "app/LoginViewController.h"
#include "app/ScreenTable.h"
#include "app/ViewController.h"
#include "http/auth/AuthenticationDialogScreen.h"
#include "payment/PluginShared.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/RunLoop.h"
#include "transfer/AgreementRoad.h"

using namespace core;
using namespace http;

namespace app {

AppDelegate::~AppDelegate() = default;

std::string AppDelegate::navigationBarImageName(double systemVersion) {
    return systemVersion >= 7.0 ? "navBg" : "pos_nav_bg";
}

bool AppDelegate::installUserInformation() {
    const std::string target =
        ns::appendPathComponent(ns::documentsDirectory(), "UserInformation.plist");
    if (ns::fileExists(target)) return true;
    const std::string source = ns::pathForResource("UserInformation", "plist");
    const ns::Value info = source.empty() ? ns::Value() : ns::Plist::read(source);
    if (!info.dictionary()) return false;
    ns::createDirectories(ns::documentsDirectory());
    return ns::Plist::write(target, info);
}

bool AppDelegate::handleOpenURL(const std::string&) { return false; }

bool AppDelegate::didFinishLaunching(int, char**) {
    // Once the first frame is up: its durable write would hold the frame.
    ns::RunLoop::main().performWhenResumed([] { installUserInformation(); });
    registerScreens();
    window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    auto login = std::make_shared<LoginViewController>();
    nav_ = std::make_shared<PortraitNavigationController>(login);
    if (auto* bar = nav_->navigationBar())
        bar->setBackgroundImage(
            ui::Image::imageNamed(navigationBarImageName(app::systemVersionNumber())),
            ui::BarMetrics::Default);
    // The agreement-account screens read the plug-in request.
    transfer::AgreementRoad::setPluginRequestSource(
        [] { return payment::PluginShared::shared().pluginParamDict; });
    // A proxy that asks for credentials gets the credentials dialog.
    AuthenticationDialogScreen::installAsDialogView();
    window_->setRootViewController(nav_);
    window_->makeKeyAndVisible();
    ui::Application::sharedApplication().setStatusBarHidden(false);
    return true;
}

}  // namespace app
