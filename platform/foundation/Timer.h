#pragma once
// Repeating or one-shot timers on a run loop, driven by ns::clock().
//
// Like the platform's timers, a scheduled timer is kept alive by its run loop until it is
// invalidated (or, for a one-shot timer, until it has fired).

#include <functional>
#include <memory>

namespace ns {

class RunLoop;

class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Callback = std::function<void(Timer&)>;

    // Schedules on the calling thread's run loop.
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Callback callback);
    // Schedules on the given run loop; the callback runs on that loop's thread.
    static std::shared_ptr<Timer> scheduledTimer(RunLoop& loop, double interval, bool repeats,
                                                 Callback callback);

    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer for good. Thread-safe.
    void invalidate();
    bool isValid() const;
    // Runs the callback now (a one-shot timer is invalidated afterwards, as the platform does).
    void fire();

    double timeInterval() const;
    bool repeats() const;

    struct Impl;

  private:
    Timer();
    // A due firing from the scheduler: runs on the timer's loop, then a one-shot ends.
    void fireScheduled();
    // The same, for a timer kept on the helper thread: queued to the timer's own loop.
    void postFiring();
    friend class VirtualClock;
    std::unique_ptr<Impl> d_;
};

}  // namespace ns
