#pragma once
// What the payment plug-in keeps for the whole process while it runs: its operation type, the
// kind of order in progress, the music volume saved at its start and the last transaction's
// receipt lines. The plug-in screens read and set these; leaving the plug-in clears them.
// Main thread only.

#include <string>

#include "platform/foundation/Value.h"

namespace core {

// The plug-in operations by the values its entry sets, the payee book stores (3, 4) and the
// confirmation screen keeps as text.
enum class PluginOperation : int {
    Pay = 0,
    Balance = 1,
    BindCard = 2,
    Transfer = 3,
    Repay = 4,
    ReadCardNo = 5,
    ReadReaderNo = 6,  // also binds a Bluetooth reader
    ConfirmedPay = 7,  // also the identity-authentication fee order
    IdentityAuth = 8,
    TradeRecords = 9,
    ConfirmedPayWithInfo = 10,
};

// An operation type held as its integer value.
constexpr bool operator==(int type, PluginOperation op) { return type == static_cast<int>(op); }

struct PluginState {
    PluginState() = delete;

    // The plug-in's current operation type (0 pay, 1 balance, ... 10 confirmed pay with info).
    static int& gapiType();
    static PluginOperation operation() { return static_cast<PluginOperation>(gapiType()); }
    static void setOperation(PluginOperation op) { gapiType() = static_cast<int>(op); }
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
