#include "tests/support/screens/MerchantScreenFixture.h"

#include <stdlib.h>

#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImagePickerController.h"

namespace testsupport {

void MerchantScreenFixture::SetUp() {
    char tmpl[] = "/tmp/merchant-screens-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    home_ = tmpl;
    ns::setAppHome(home_);
    core::Global::reset();
    core::Global::setUserGid("7");
    core::Global::setLoginFlag("CRED-1");
    ASSERT_TRUE(server_.ok());
    server_.installAsServers();
    root_ = std::make_shared<ui::ViewController>();
    root_->setTitle("home");
    nav_ = std::make_shared<ui::NavigationController>(root_);
    driver_.setRootViewController(nav_);
}

void MerchantScreenFixture::TearDown() {
    // Handlers of derived fixtures read their members, which go before this base's double would
    // stop in its destructor.
    server_.stop();
    ui::ImagePickerController::setInjectedImage(nullptr);
    core::Global::reset();
    ns::setAppHome("");
    ns::removeItem(home_);
}

void MerchantScreenFixture::push(const ui::ViewControllerPtr& screen) {
    nav_->pushViewController(screen, false);
    driver_.processEvents();
}

bool MerchantScreenFixture::waitFor(const std::function<bool()>& done, double seconds) {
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
    return ns::appendPathComponent(ns::appendPathComponent(ns::documentsDirectory(), "7"), name);
}

}  // namespace testsupport
