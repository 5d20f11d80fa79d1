#pragma once
// The one time source every wait, time-out, countdown and timer goes through.
//
// By default it is the real clock (steady_clock for intervals, system_clock for wall time).
// Tests install a VirtualClock and move time by hand, so a 60-second countdown runs at once.

#include <memory>

#include "platform/foundation/Value.h"

namespace ns {

class Timer;

class Clock {
  public:
    virtual ~Clock();
    // Monotonic seconds since an arbitrary start; only differences matter.
    virtual double now() const = 0;
    // The wall-clock time.
    virtual Date wallTime() const = 0;
};

// The clock currently in force: the installed virtual clock, else the real one.
Clock& clock();

// A clock that only moves when told to. Timers scheduled while it is installed fire from
// advance(): each due timer in due order, on its own run loop (synchronously when that loop
// belongs to the calling thread, otherwise posted there and waited for); repeating ones re-arm.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(double start = 1000.0, Date wallStart = Date{1700000000.0});
    ~VirtualClock() override;  // uninstalls itself
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    void install();
    void uninstall();
    bool isInstalled() const;
    // The installed virtual clock, or nullptr.
    static VirtualClock* installed();

    double now() const override;
    Date wallTime() const override;

    // Moves time forward, firing every timer that falls due on the way.
    void advance(double seconds);
    // Number of armed timers (diagnostics for tests).
    std::size_t pendingTimers() const;

    struct Impl;

  private:
    friend class Timer;
    void schedule(std::shared_ptr<Timer> timer, double due);
    std::shared_ptr<Impl> d_;
};

// Blocks the calling thread for the given time. Under a virtual clock it waits until the
// virtual time has advanced far enough (use it on worker threads only, never on the thread
// that advances the clock).
void sleepFor(double seconds);

}  // namespace ns
