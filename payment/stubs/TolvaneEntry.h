#pragma once
// The payment plug-in's entry: what it stores when a plug-in operation starts (the request,
// the caller's delegate, the operation type) and the reader-number read's first screen. Its
// other operations come with the payment plug-in. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "payment/stubs/TolvaneDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/NavigationController.h"

namespace payment {

class TolvaneEntry {
  public:
    TolvaneEntry() = delete;

    // The caller's delegate (not owned: gone when the caller is).
    static std::shared_ptr<TolvaneDelegate> pluginDelegate();
    static void setPluginDelegate(std::weak_ptr<TolvaneDelegate> delegate);
    // The plug-in request dictionary ("appSign", ...).
    static ns::Dictionary& pluginParamDict();

    // Starts an operation: stores the request, the delegate and the operation type, and
    // closes the plug-in when "NOTI_EXIT_PLUGIN" is posted.
    static void start(ns::Dictionary request, std::weak_ptr<TolvaneDelegate> delegate, int type);

    // The reader-number read (operation type 6): a navigation controller whose root is the
    // driver-choice screen. The request is a JSON text; a text that is not a JSON object
    // leaves the stored request empty.
    static std::shared_ptr<ui::NavigationController> getDeviceNumber(
        const std::string& requestJson);

    // How the driver-choice screen is made (installed by the reader screens).
    using ScreenFactory = std::function<ui::ViewControllerPtr()>;
    static void setChoiceNumberScreenFactory(ScreenFactory factory);
};

}  // namespace payment
