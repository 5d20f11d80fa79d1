#pragma once
// What the identity, payee-book and transfer screens of the plug-in share: the screens of other
// folders they open (through the screen registry the application fills), the custom back button
// of the plug-in request, the reader choice before a swipe, alerts and plug-in-road requests.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/model/Transfer.h"
#include "core/request/ConsumeReq.h"
#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/ViewController.h"

namespace transfer {

// What the order confirmation is given before it is pushed; unset values are not set on it.
struct ConfimOrder {
    std::optional<double> amount;
    std::optional<core::Transfer> transfer;
    std::optional<std::string> payOrderId;
    bool isUpdateCodeSign = false;
    std::optional<ns::Dictionary> tableViewInfoDict;
    std::optional<std::string> codeSignStr;
};

// What the result screen is given after a card transaction.
struct ResultOrder {
    int resultType = 0;
    ns::Array itemArray, keyArray, valueArray;
    std::string apporderid;
    std::optional<core::ConsumeReq> req;
};

class PluginScreens {
  public:
    PluginScreens() = delete;

    // The reader-number entry is given the swipe purpose and the order number it hands on.
    struct NumberArgs {
        std::string from, orderId;
    };
    static ui::ViewControllerPtr confimScreen(const ConfimOrder& order);
    static ui::ViewControllerPtr enterNumberScreen(const std::string& from,
                                                   const std::string& orderId);
    static ui::ViewControllerPtr resultScreen(const ResultOrder& order);

    // Pushes the screen on the opener's stack; without one (its screen is not in this build)
    // the opener stays and says so.
    static void push(ui::ViewController& opener, const ui::ViewControllerPtr& screen);
    static constexpr const char* kMissingScreen = "该功能暂未开放，请稍后再试";

    // The saved readers, then the swipe screen with them (or the reader-number entry when none
    // is saved), for the purpose and order number given.
    static void openSwipe(core::BaseViewController& opener, const std::string& from,
                          const std::optional<std::string>& payOrderId);

    // The plug-in request's "navBtns"."leftBtn" as the left bar button on "bar_btn_back";
    // nothing when it is empty.
    static void customLeftButton(core::BaseViewController& screen, std::function<void()> action);

    // A single tap on the screen's view outside its controls runs the action (hides the
    // keyboard); the recogniser lives with the view.
    static void installSingleTap(ui::ViewController& screen, std::function<void()> action);

    // The base class's input filter, with a pasted text checked character by character: the
    // filter alone lets a paste through once its first character is allowed.
    static bool filter(core::BaseViewController& screen, ui::TextField* field, ns::Range range,
                       const std::string& string, int maxLength, bool ch, bool numbers,
                       bool letters, bool money);

    // An alert with the single button "确定" and no delegate.
    static std::shared_ptr<ui::AlertView> alert(const std::string& title, const std::string& msg);

    // Sends the fields on the plug-in road; the answer comes to the receiver.
    static void send(const ns::Dictionary& fields, const std::string& queryType,
                     const std::shared_ptr<core::HttpConnDelegate>& receiver);
    // The device fields every identity request carries ("@IP地址" to "@插件版本号").
    static void addDeviceFields(ns::Dictionary& fields);

    // The first screen of the stack (from the bottom) that passes the test.
    static ui::ViewControllerPtr firstOnStack(const ui::ViewController& screen,
                                              const std::function<bool(ui::ViewController*)>& is);

    // "yyyy-MM-dd HH:mm:ss" of now (calendar year).
    static std::string nowText();

    // Transport failure on the plug-in road.
    static constexpr const char* kNetTitle = "网络连接";
    static constexpr const char* kNetMessage = "网络连接失败，请检查您的网络，并稍候再试";
};

// Hands the answers of one request to a screen while it lives.
template <class Screen>
using Receiver = core::ScreenReceiver<Screen>;

}  // namespace transfer
