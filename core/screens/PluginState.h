#pragma once
// What the payment plug-in keeps for the whole process while it runs: its operation type, the
// kind of order in progress, the music volume saved at its start and the last transaction's
// receipt lines. The plug-in screens read and set these; leaving the plug-in clears them.
// Main thread only.

#include <string>

#include "platform/foundation/Value.h"

namespace core {

struct PluginState {
    PluginState() = delete;

    // The plug-in's current operation type (0 pay, 1 balance, ... 10 confirmed pay with info).
    static int& gapiType();
    // "实名认证" during an identity-fee order, else "".
    static std::string& pluginOrderType();
    // The music-player volume when the plug-in started (0..1).
    static float& savedVolume();
    // The last transaction's receipt lines: items, keys and values.
    static ns::Array& receiptItems();
    static ns::Array& receiptKeys();
    static ns::Array& receiptValues();
};

}  // namespace core
