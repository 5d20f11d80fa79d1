/*
 * Provides the real clock, the virtual clock that is moved by hand, and a sleep that obeys
 * whichever is in force. The state of a virtual clock sits in a shared Impl, so a sleeper can go
 * on using it after the VirtualClock object is gone. Its mutex m guards the time and the armed
 * timers, and its condition variable wakes sleepers when time moves or the clock is uninstalled.
 * Where both locks are held, gInstalledMutex is taken before m.
 */
#include "platform/foundation/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/ClockImpl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace ns {

Clock::~Clock() = default;

namespace {

class RealClock final : public Clock {
  public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    Date wallTime() const override { return Date::now(); }
};

// Read without a lock by clock(). The shared_ptr below goes with it, for callers that must keep
// the state alive while they use it.
std::atomic<VirtualClock*> gInstalled{nullptr};
std::mutex gInstalledMutex;
std::shared_ptr<VirtualClock::Impl> gInstalledImpl;  // guarded by gInstalledMutex

}  // namespace

// The reference to a virtual clock is good only as long as that clock exists, so fetch it afresh
// instead of storing it.
Clock& clock() {
    static RealClock real;
    if (VirtualClock* v = gInstalled.load()) return *v;
    return real;
}

std::shared_ptr<VirtualClock::Impl> VirtualClock::Impl::installedImpl() {
    std::lock_guard lock(gInstalledMutex);
    return gInstalledImpl;
}

void VirtualClock::Impl::schedule(std::shared_ptr<Timer> timer, double due) {
    std::lock_guard lock(m);
    entries.push_back(Entry{due, nextSeq++, std::move(timer)});
}

// Reads now and adds the entry under one lock, so advance cannot move time in between. A negative
// interval counts as 0.
void VirtualClock::Impl::scheduleAfter(std::shared_ptr<Timer> timer, double interval) {
    std::lock_guard lock(m);
    entries.push_back(Entry{now + std::max(interval, 0.0), nextSeq++, std::move(timer)});
}

void VirtualClock::Impl::unschedule(const Timer* timer) {
    std::lock_guard lock(m);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.timer.get() == timer; }),
                  entries.end());
}

VirtualClock::VirtualClock(double start, Date wallStart) : d_(std::make_shared<Impl>()) {
    d_->start = start;
    d_->now = start;
    d_->wallStart = wallStart;
}

VirtualClock::~VirtualClock() {
    // Comes first, so that installedImpl stops handing out this clock before its timers are taken
    // away.
    uninstall();
    std::vector<Impl::Entry> left;
    {
        // The entries are swapped out so that invalidate runs without m held.
        std::lock_guard lock(d_->m);
        left.swap(d_->entries);
    }
    // Timers still armed would wait forever for this clock: end them.
    for (auto& e : left) e.timer->invalidate();
}

void VirtualClock::install() {
    std::lock_guard lock(gInstalledMutex);
    gInstalledImpl = d_;
    gInstalled.store(this);
    std::lock_guard l2(d_->m);
    d_->installed = true;
}

void VirtualClock::uninstall() {
    {
        std::lock_guard lock(gInstalledMutex);
        // A clock that is not the one in force must not remove another clock's installation.
        if (gInstalled.load() != this) return;
        gInstalled.store(nullptr);
        gInstalledImpl.reset();
    }
    std::lock_guard lock(d_->m);
    d_->installed = false;
    d_->cv.notify_all();  // sleepers fall back to real time
}

bool VirtualClock::isInstalled() const { return gInstalled.load() == this; }
VirtualClock* VirtualClock::installed() { return gInstalled.load(); }

double VirtualClock::now() const {
    std::lock_guard lock(d_->m);
    return d_->now;
}

Date VirtualClock::wallTime() const {
    std::lock_guard lock(d_->m);
    // Wall time moves in step with virtual time: with start 1000 and now 1060 it is wallStart plus
    // 60 seconds.
    return Date{d_->wallStart.secondsSince1970 + (d_->now - d_->start)};
}

std::size_t VirtualClock::pendingTimers() const {
    std::lock_guard lock(d_->m);
    return d_->entries.size();
}

void VirtualClock::advance(double seconds) {
    double target;
    {
        std::lock_guard lock(d_->m);
        // Fixed once, before any timer fires. With now at 1000 and a 2-second repeating timer due
        // at 1002, advance(5) fires it at 1002 and 1004, leaves it armed for 1006 and ends at
        // 1005.
        target = d_->now + std::max(0.0, seconds);
    }
    for (;;) {
        Impl::Entry next;
        {
            std::lock_guard lock(d_->m);
            // Searched afresh on each round, since a firing timer may arm or cancel others. One
            // armed within the target still fires in this call.
            auto it = std::min_element(d_->entries.begin(), d_->entries.end(),
                                       [](const Impl::Entry& a, const Impl::Entry& b) {
                                           return a.due != b.due ? a.due < b.due : a.seq < b.seq;
                                       });
            if (it == d_->entries.end() || it->due > target) {
                d_->now = target;
                d_->cv.notify_all();
                return;
            }
            next = std::move(*it);
            d_->entries.erase(it);
            // A timer that is already overdue fires at the present time; the clock never steps
            // back.
            d_->now = std::max(d_->now, next.due);
            d_->cv.notify_all();
        }
        Timer& t = *next.timer;
        // Runs with m released, because code called from the timer may ask for the time or
        // schedule, and m is not recursive.
        t.fireScheduled();
        // Asked after firing, as the timer may have been invalidated meanwhile. The next due time
        // counts from the last due time, not from now, so repeats do not drift.
        if (t.isValid() && t.repeats()) {
            // A repeating timer never re-arms at zero distance, or advance would not end.
            schedule(next.timer, next.due + std::max(t.timeInterval(), 0.0001));
        }
    }
}

void VirtualClock::schedule(std::shared_ptr<Timer> timer, double due) {
    d_->schedule(std::move(timer), due);
}

void sleepFor(double seconds) {
    if (seconds <= 0) return;
    // Holding the Impl by shared_ptr keeps its mutex and condition variable alive through the
    // wait.
    if (auto v = VirtualClock::Impl::installedImpl()) {
        std::unique_lock lock(v->m);
        const double target = v->now + seconds;
        v->cv.wait(lock, [&] { return v->now >= target || !v->installed; });
        if (v->now >= target) return;
        return;  // the clock was taken away: do not sleep on in real time
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace ns
