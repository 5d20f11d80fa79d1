#pragma once
// What the screens of the headset-jack road share for the process: the driver table, the one
// live driver, the last track read and the outcome of the current card transaction. Guarded,
// so the detection thread and the main thread may both use it.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/model/TVLink.h"

namespace payment {

struct HeadsetDriverRow {
    const char* type;
    int version;
    const char* className;
};

class HeadsetRoad {
  public:
    static constexpr int kTrackCapacity = 256;

    HeadsetRoad() = delete;

    // The driver table, searched in order.
    static const std::vector<HeadsetDriverRow>& driverTable();
    // The driver for a type letter and version: the live one when it is that row, else a new
    // one of the row's class (the old one stopped and destroyed); nullptr when the row or its
    // class is missing or the class makes nothing.
    static std::shared_ptr<core::TVLink> getCurrentDriver(const std::string& type, int version);
    static std::shared_ptr<core::TVLink> currentDriver();
    static int currentDriverIndex();
    // Stops a blocked read of the live driver; a driver that throws is ignored.
    static void stopAdxThread();
    // Drops the live driver (stop, destroy).
    static void dropDriver();

    // The last track read: its bytes (the length the driver answered) and that length.
    static void setTrack(const unsigned char* data, int length);
    static std::vector<unsigned char> track();
    static int trackDataLen();
    // Zeroes the track bytes once they are no longer needed.
    static void wipeTrack();

    // The current card transaction's outcome as the post-payment screens see it.
    // Its rows live in core::PluginState's receipt lines.
    static int& pendingResultType();
    static void clearPending();
};

}  // namespace payment
