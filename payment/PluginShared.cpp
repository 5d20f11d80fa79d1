#include "payment/PluginShared.h"

namespace payment {

PluginShared& PluginShared::shared() {
    static PluginShared s;
    return s;
}

void PluginShared::reset() { *this = PluginShared(); }

}  // namespace payment
