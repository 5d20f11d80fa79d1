#pragma once
// What the limit-raise screens share: how they open the review and upgrade-code screens of the
// merchant registration (through the screen registry), and the home refresh answer that feeds the
// merchant's state before the hub opens.

#include <functional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/ViewController.h"

namespace records {

class LimitRaiseScreens {
  public:
    LimitRaiseScreens() = delete;

    // The upgrade-code screen's product word among its parameters.
    static constexpr const char* kWordKey = "shengjimaType";

    // The limit-raise review screen, given the merchant state flags.
    static ui::ViewControllerPtr verifyScreen(const ns::Value& paramDict);
    // The upgrade-code screen, given the state flags and the product word ("" for none).
    static ui::ViewControllerPtr verifyPersonalScreen(const ns::Value& paramDict,
                                                      const std::string& word);

    // Pushes the screen when there is one and a navigation stack to push it on.
    static void push(ui::ViewController& from, const ui::ViewControllerPtr& screen);

    // Row 0 of a "BPOS_商户_刷新首页" answer into Global: photos to retake, the open photo
    // batch, the check type, the state flags and the needed-photo flag. False when the answer
    // has no row (nothing changes then).
    static bool takeHomeRefresh(const ns::Value& answer);
    // The request of that refresh for the logged-in merchant.
    static ns::Dictionary homeRefreshRequest();

    static constexpr const char* kHomeRefresh = "BPOS_商户_刷新首页";
};

}  // namespace records
