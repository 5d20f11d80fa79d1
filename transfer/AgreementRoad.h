#pragma once
// What the agreement-account screens share: the plug-in request they read ("partner", the
// custom back button), the screens of other folders they open (the card reader, the web page),
// and their requests on the plug-in road with answers relayed to a screen still alive.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Device.h"
#include "core/request/HttpConnDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ViewController.h"

namespace transfer {

class AgreementRoad {
  public:
    // The plug-in request of the current run (the application installs where it lives).
    using RequestSource = std::function<ns::Dictionary()>;
    static void setPluginRequestSource(RequestSource source);
    static ns::Dictionary pluginRequest();
    // "partner" of the plug-in request.
    static std::string partner();
    // "navBtns" / "leftBtn" of the plug-in request ("" when none).
    static std::string leftButtonTitle();

    // The card-reader screen for a purpose: the swipe screen with the saved readers and the
    // current one, or, with no saved reader, the reader-number entry.
    struct ReaderArgs {
        std::vector<core::Device> devices;
        const core::Device* current = nullptr;
        std::string from;
    };
    static ui::ViewControllerPtr readerScreen(const std::vector<core::Device>& devices,
                                              const core::Device* current, const std::string& from);

    // The information web page (title, page type, device dictionary).
    struct PageArgs {
        std::string title;
        int type = 0;
        ns::Dictionary dInfo;
    };
    static ui::ViewControllerPtr webPage(const std::string& title, int type,
                                         const ns::Dictionary& dInfo);

    // Sends the request dictionary as JSON text in the envelope; the answer text or the failure
    // goes to the callbacks while owner lives.
    using Answer = std::function<void(const ns::Value& answer)>;
    using Failure = std::function<void()>;
    static void send(const ns::Dictionary& dict, const std::string& queryType,
                     std::weak_ptr<void> owner, Answer answer, Failure failure);

    // An answer value as text: missing or null reads as "".
    static std::string text(const ns::Value& v);
    // The agreement screens' "错误提示" alert with one "确定".
    static void errorAlert(const std::string& message);
};

}  // namespace transfer
