#include "app/AppServices.h"

#include <cstdlib>
#include <sstream>

#include "core/session/Global.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Device.h"
#include "platform/system/Keychain.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/WebView.h"

using namespace core;

namespace app {

namespace {

constexpr const char* kUserNameKey = "saveUserName";
constexpr const char* kPasswordKey = "saveUserPwd";

ExitHandler& exitHandler() {
    static ExitHandler handler;
    return handler;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

void setExitHandler(ExitHandler handler) { exitHandler() = std::move(handler); }

void exitApplication(int status) {
    if (exitHandler()) {
        exitHandler()(status);
        return;
    }
    std::exit(status);
}

bool isAllowedURL(const std::string& url) {
    const ns::URL u = ns::URL::URLWithString(url);
    if (lower(u.scheme()) != "https") return false;
    const std::string host = lower(u.host());
    if (host.empty()) return false;
    std::stringstream hosts(ns::Settings::shared().string("allowedURLHosts"));
    std::string item;
    while (std::getline(hosts, item, ','))
        if (!trimmed(item).empty() && lower(trimmed(item)) == host) return true;
    return false;
}

bool openAllowedURL(const std::string& url) {
    if (!isAllowedURL(url)) return false;
    return ui::Application::sharedApplication().openURL(url);
}

std::shared_ptr<ui::View> callServiceHotline(ui::View& host) {
    auto web = std::make_shared<ui::WebView>(ui::Rect());
    web->loadRequest(
        ui::URLRequest::requestWithURL("tel:" + ns::Settings::shared().string("serviceHotline")));
    host.addSubview(web);
    return web;
}

double systemVersionNumber() { return std::strtod(sys::Device::systemVersion().c_str(), nullptr); }

bool isFullScreenSystem() { return systemVersionNumber() >= kFullScreenSystemVersion; }

void alignWithTopLayoutGuide(ui::ViewController& screen) {
    if (!isFullScreenSystem()) return;
    ui::Rect b = screen.view()->bounds();
    b.origin = {0, -screen.topLayoutGuideLength()};
    screen.view()->setBounds(b);
}

std::string keychainService() {
    const std::string id = ns::Settings::shared().string("bundleIdentifier");
    return id.empty() ? "com.tolvane.pos" : id;
}

int flagValue(const ns::Value& v) { return ns::Value(v.stringValue()).intValue(); }

RememberedLogin rememberedLogin() {
    auto& defaults = ns::UserDefaults::standard();
    auto& keychain = sys::Keychain::shared();
    // An older version kept the hash in user defaults in the clear: move it out.
    const std::string clear = defaults.stringForKey(kPasswordKey);
    if (!defaults.objectForKey(kPasswordKey).isNil()) {
        if (!clear.empty() && !keychain.secret(keychainService(), kPasswordKey))
            keychain.setSecret(keychainService(), kPasswordKey, clear);
        defaults.removeObjectForKey(kPasswordKey);
    }
    RememberedLogin login;
    login.userName = defaults.stringForKey(kUserNameKey);
    login.passwordHash = keychain.secret(keychainService(), kPasswordKey).value_or("");
    return login;
}

bool saveRememberedLogin(const std::string& userName, const std::string& passwordHash) {
    auto& defaults = ns::UserDefaults::standard();
    auto& keychain = sys::Keychain::shared();
    defaults.removeObjectForKey(kPasswordKey);
    if (userName.empty() || passwordHash.empty()) {
        keychain.removeSecret(keychainService(), kPasswordKey);
        defaults.setObject(ns::Value(""), kUserNameKey);
        return true;
    }
    if (!keychain.setSecret(keychainService(), kPasswordKey, passwordHash)) {
        keychain.removeSecret(keychainService(), kPasswordKey);
        defaults.setObject(ns::Value(""), kUserNameKey);
        return false;
    }
    defaults.setObject(ns::Value(userName), kUserNameKey);
    return true;
}

}  // namespace app
