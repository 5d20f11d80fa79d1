#pragma once
// What the start-up, login and home screens ask of the system besides screens: ending the
// process, opening an address outside the application, and the remembered login; and how they
// read and build the platform's dictionaries.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace ui {
class View;
class ViewController;
}  // namespace ui

namespace app {

// Ends the process with the status (after a forced update or a failed version check). Tests
// and the application entry replace how; the default leaves through std::exit.
using ExitHandler = std::function<void(int status)>;
void setExitHandler(ExitHandler handler);
void exitApplication(int status);

// Addresses from the platform's answers are only handed to the system when they are https and
// their host is one of the setting "allowedURLHosts" (comma-separated). Answers whether the
// address was handed on.
bool isAllowedURL(const std::string& url);
bool openAllowedURL(const std::string& url);

// The remembered login: the mobile number stays in user defaults ("saveUserName"), the
// password hash lives in the keychain (account "saveUserPwd"), never in user defaults.
struct RememberedLogin {
    std::string userName;
    std::string passwordHash;
};
RememberedLogin rememberedLogin();
// Writes both or, when the hash cannot be kept, neither; empty texts forget the login.
bool saveRememberedLogin(const std::string& userName, const std::string& passwordHash);

// Offers to call the service hot line (setting "serviceHotline"). There is no phone here: a
// hidden web view in the host hands the "tel:" address over after asking. Answers the view,
// which the screen keeps while the question is up.
std::shared_ptr<ui::View> callServiceHotline(ui::View& host);

// The phone system version the screens behave as ("7.1" -> 7.1).
double systemVersionNumber();
// From this system version on, a screen's view reaches under the status bar.
constexpr double kFullScreenSystemVersion = 7.0;
bool isFullScreenSystem();
// On such a system, moves the screen's bounds origin up by its top layout guide, keeping the
// size; elsewhere nothing.
void alignWithTopLayoutGuide(ui::ViewController& screen);

// Keychain service name of the application's secrets.
std::string keychainService();

// The integer value of a flag's text form ("10" and 10 alike; missing or not a number: 0).
int flagValue(const ns::Value& v);

}  // namespace app
