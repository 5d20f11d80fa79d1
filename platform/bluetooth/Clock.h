#pragma once
// Time for the Bluetooth layer and the drivers on top of it: every sleep, poll and time stamp
// goes through here. Without a SimClock it is the application's clock (ns::clock,
// ns::sleepFor); a SimClock moves on by itself, so multi-threaded sessions run at once.

#include <cstdint>
#include <functional>
#include <memory>

namespace cb {

// Monotonic seconds.
double now();
// Wall time, seconds since 1970.
double wallTime();
// Blocks the calling thread for the given seconds (on the simulated clock when one is installed).
void sleepFor(double seconds);

// A simulated clock that moves on by itself whenever every thread taking part is asleep and no
// queued work is pending, straight to the next wake-up. Tests install one so that a 5-second
// scan or a 330-second time-out runs in milliseconds and in a fixed order.
class SimClock {
  public:
    // Installs a fresh clock process-wide; wallStart is its wall time at start.
    static std::shared_ptr<SimClock> install(double wallStart = 1798761600.0);
    static void uninstall();
    // The installed clock, or nullptr.
    static std::shared_ptr<SimClock> active();

    double now() const;
    double wallTime() const;
    void setWallTime(double wall);

    // Runs fn (on the clock's advancing thread) once the simulated time reaches now()+delay.
    void schedule(double delay, std::function<void()> fn);

    // A thread taking part: while it holds a Participant and is not inside sleepFor, time
    // stands still.
    class Participant {
      public:
        Participant();
        ~Participant();
        Participant(const Participant&) = delete;
        Participant& operator=(const Participant&) = delete;
    };

    // Pending work handed from one thread to another (a queued task): time stands still from
    // acquireWork() until the receiving thread has adopted and finished it.
    void acquireWork();
    void adoptWork();    // on the receiving thread, before it runs the work
    void releaseWork();  // on the receiving thread, after the work

    void sleep(double seconds);

    struct State;
    explicit SimClock(double wallStart);
    ~SimClock();

  private:
    std::unique_ptr<State> s_;
};

}  // namespace cb
