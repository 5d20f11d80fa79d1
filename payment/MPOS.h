#pragma once
// A Bluetooth LE card reader as the plug-in's screens know it.

#include <string>

#include "platform/foundation/Value.h"

namespace payment {

struct MPOS {
    std::string name;  // advertised name
    std::string UUID;  // the platform's identifier of the peripheral
    std::string SN;    // reader number
    bool isBound = false;

    // The record of a caller's reader list: the first entry of type "mpos" gives the number.
    static MPOS fromListSn(const ns::Value& listSn);
};

}  // namespace payment
