#pragma once
// Internal to the foundation library: the armed timers of a virtual clock.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Clock.h"

namespace ns {

struct VirtualClock::Impl {
    struct Entry {
        double due = 0;
        std::uint64_t seq = 0;  // keeps timers due at the same moment in scheduling order
        std::shared_ptr<Timer> timer;
    };

    static std::shared_ptr<Impl> installedImpl();
    void schedule(std::shared_ptr<Timer> timer, double due);
    void scheduleAfter(std::shared_ptr<Timer> timer, double interval);
    void unschedule(const Timer* timer);

    std::mutex m;
    std::condition_variable cv;
    double start = 0;
    double now = 0;
    Date wallStart;
    bool installed = false;
    std::uint64_t nextSeq = 0;
    std::vector<Entry> entries;
};

}  // namespace ns
