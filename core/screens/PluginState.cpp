#include "core/screens/PluginState.h"

namespace core {

int& PluginState::gapiType() {
    static int value = 0;
    return value;
}

std::string& PluginState::pluginOrderType() {
    static std::string value;
    return value;
}

float& PluginState::savedVolume() {
    static float value = 0;
    return value;
}

ns::Array& PluginState::receiptItems() {
    static ns::Array value;
    return value;
}

ns::Array& PluginState::receiptKeys() {
    static ns::Array value;
    return value;
}

ns::Array& PluginState::receiptValues() {
    static ns::Array value;
    return value;
}

}  // namespace core
