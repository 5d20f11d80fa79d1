#include "tests/support/screens/MerchantScreenFixture.h"

#include <algorithm>

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImagePickerController.h"

namespace testsupport {

void MerchantScreenFixture::SetUp() {
    ASSERT_TRUE(appHome_.ok());
    core::Global::reset();
    // Each test registers the screens it opens.
    core::ScreenRegistry::clear();
    // A screen test stops on an unset screen in every build, not only in Debug.
    core::ScreenRegistry::setStrict(true);
    if (options_.loggedIn) {
        core::Global::setUserGid(options_.user);
        core::Global::setLoginFlag(options_.credential);
    }
    ASSERT_TRUE(server_.ok());
    server_.installAsServers();
    if (!options_.homeStack) return;
    root_ = std::make_shared<ui::ViewController>();
    root_->setTitle("home");
    nav_ = std::make_shared<ui::NavigationController>(root_);
    driver_.setRootViewController(nav_);
}

void MerchantScreenFixture::TearDown() {
    // Handlers of derived fixtures read their members, which go before this base's double would
    // stop in its destructor.
    if (options_.stopServerInTearDown) server_.stop();
    ui::ImagePickerController::setInjectedImage(nullptr);
    core::ScreenRegistry::clear();
    core::Global::reset();
}

void MerchantScreenFixture::push(const ui::ViewControllerPtr& screen) {
    nav_->pushViewController(screen, false);
    driver_.processEvents();
    driver_.checkLayout();
}

void MerchantScreenFixture::showStack(const std::shared_ptr<ui::NavigationController>& nav) {
    nav_ = nav;
    driver_.setRootViewController(nav_);
}

void MerchantScreenFixture::showAtRoot(const ui::ViewControllerPtr& screen) {
    showStack(std::make_shared<ui::NavigationController>(screen));
}

bool MerchantScreenFixture::waitFor(const std::function<bool()>& done, double seconds) {
    if (!driver_.clock()) return driver_.runUntil(done, seconds);
    return driver_.runUntil(
        [&] {
            if (done()) return true;
            driver_.advance(0.05);
            return done();
        },
        seconds);
}

bool MerchantScreenFixture::waitForRequests(const std::string& type, std::size_t n) {
    return waitFor([&] { return server_.requests(type).size() >= n; });
}

bool MerchantScreenFixture::waitForAlert() {
    return waitFor([&] { return driver_.currentAlert() != nullptr; });
}

ns::Dictionary MerchantScreenFixture::sent(const std::string& type, std::size_t n) {
    if (!waitForRequests(type, n)) return {};
    const auto r = server_.requests(type)[n - 1];
    EXPECT_TRUE(r.signatureValid);
    return r.req.dictionary() ? *r.req.dictionary() : ns::Dictionary();
}

ui::AlertView* MerchantScreenFixture::alert() {
    waitFor([&] { return driver_.currentAlert() != nullptr; }, 5);
    return driver_.currentAlert();
}

std::string MerchantScreenFixture::alertMessage() {
    ui::AlertView* a = alert();
    return a ? a->message() : std::string("<no alert>");
}

std::string MerchantScreenFixture::alertText() {
    ui::AlertView* a = driver_.currentAlert();
    return a ? a->title() + "|" + a->message() : "";
}

std::string MerchantScreenFixture::takeAlert() {
    const std::string message = alertMessage();
    if (driver_.currentAlert()) driver_.tapAlertButtonAtIndex(0);
    driver_.processEvents();
    return message;
}

std::vector<std::string> MerchantScreenFixture::keysOf(const ns::Dictionary& d, std::size_t n) {
    std::vector<std::string> keys = d.keys();
    keys.resize(std::min(keys.size(), n));
    return keys;
}

bool MerchantScreenFixture::shoot(ui::Color colour, ui::Size size) {
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(presented());
    if (!picker) return false;
    auto shot = ui::Image::imageWithColor(colour, size);
    ui::ImagePickerController::setInjectedImage(shot);
    picker->pickImage(shot);
    driver_.processEvents();
    return true;
}

std::string MerchantScreenFixture::userFile(const std::string& name) {
    return ns::appendPathComponent(ns::appendPathComponent(ns::documentsDirectory(), options_.user),
                                   name);
}

}  // namespace testsupport
