#pragma once
// What one plug-in run shares between its screens: the caller's delegate, the request, the order
// and transfer in progress, the device's address and the audio route-change listener. One object
// for the process (main thread only); the operation type, order type and saved volume live in
// core::PluginState, which the base screens read too.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/model/Transfer.h"
#include "payment/TolvaneDelegate.h"
#include "platform/foundation/Value.h"

namespace payment {

struct PluginShared {
    static PluginShared& shared();

    // Not owned: gone when the caller is.
    std::weak_ptr<TolvaneDelegate> pluginDelegate;
    // Keeps the current run's caller (a bridge) alive until the next run replaces it.
    std::shared_ptr<void> runKeeper;
    ns::Dictionary pluginParamDict;
    std::string currOrderNo;
    std::optional<core::Transfer> currTransfer;
    std::string pluginIpAddress;
    // Told "1" when an output device arrives, "0" when it goes (set by the reader screens).
    std::function<void(const std::string&)> routeChangeAction;

    // Back to the state of a process that has run no plug-in operation.
    void reset();
};

}  // namespace payment
