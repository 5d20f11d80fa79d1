/*
 * Adds the two wanted outputs to a terminal-list request and turns the reply into navigation: a
 * refusal becomes an alert, otherwise the bound count picks the binding or the management screen.
 * It keeps no state between the two calls.
 */
#include "app/TerminalBinding.h"

#include <memory>

#include "core/request/ResponseCode.h"
#include "reader/screens/BangDingPOSViewController.h"
#include "reader/screens/POSManageViewController.h"

using namespace reader;

namespace app {

namespace {

// "@绑定个数" with no terminal bound.
constexpr const char* kNoneBound = "0";
// The binding screen's mode that binds a terminal (rather than releasing one).
constexpr const char* kBindMode = "B";

}  // namespace

ns::Dictionary TerminalBinding::request(ns::Dictionary dict) {
    dict.set("@绑定个数", "?");
    dict.set("@@结果集1", "?");
    return dict;
}

void TerminalBinding::answer(const ns::Value& answer, ui::NavigationController* nav,
                             ui::AlertViewDelegate* delegate) {
    if (!core::response::succeeded(answer)) {
        auto alert = std::make_shared<ui::AlertView>("提示", core::response::description(answer),
                                                     delegate, "确定");
        alert->setTag(kRefusedAlertTag);
        alert->show();
        return;
    }
    ui::ViewControllerPtr next;
    // The count is compared as text: "0" alone leads to binding, while "2" or an empty count leads
    // to the management screen.
    if (answer["@绑定个数"].stringValue() == kNoneBound) {
        auto vc = std::make_shared<BangDingPOSViewController>();
        vc->setBJFlag(kBindMode);
        next = vc;
    } else {
        auto vc = std::make_shared<POSManageViewController>();
        vc->setPosArray(answer["@@结果集1"]);
        next = vc;
    }
    // Without a navigation controller nothing is shown.
    if (nav) nav->pushViewController(next, true);
}

}  // namespace app
