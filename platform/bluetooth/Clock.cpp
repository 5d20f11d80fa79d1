/*
 * Runs simulated time by counting tokens: each stands for a running participant or a piece of
 * queued work, and time moves only while the count is zero. sleep() and releaseWork() give tokens
 * back and then call advance(), which jumps to the earliest timer or sleeper. The free functions
 * at the end look up the installed clock on each call and otherwise use the application's clock.
 */
#include "platform/bluetooth/Clock.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/foundation/Clock.h"

namespace cb {

namespace {
std::mutex gClockMutex;
std::shared_ptr<SimClock> gClock;
// Work tokens held by this thread (participation or adopted queued work).
thread_local int tTokens = 0;
}  // namespace

struct SimClock::State {
    struct Sleeper {
        // Tokens the sleeping thread gave up, to be restored by whichever thread wakes it.
        int held = 0;
        bool released = false;
    };
    mutable std::mutex m;
    std::condition_variable cv;
    double t = 0;
    double wallOffset = 0;
    int awake = 0;  // tokens held by threads that are not asleep, plus work in transit
    std::multimap<double, std::function<void()>> timers;
    std::multimap<double, Sleeper*> sleepers;

    // Moves time on while nothing is awake; called with m held.
    void advance(std::unique_lock<std::mutex>& lk) {
        while (awake == 0) {
            // -1 means nothing is waiting. Due times are never negative, since t starts at 0 and
            // delays are clamped to 0 or more.
            double next = -1;
            if (!sleepers.empty()) next = sleepers.begin()->first;
            if (!timers.empty() && (next < 0 || timers.begin()->first < next))
                next = timers.begin()->first;
            if (next < 0) return;
            if (next > t) t = next;
            // Fire due timers with a token held, so that nothing moves on under them.
            while (!timers.empty() && timers.begin()->first <= t) {
                auto fn = std::move(timers.begin()->second);
                timers.erase(timers.begin());
                // m is released around fn so that fn may call schedule(); the extra token makes
                // the nested advance() return at once.
                ++awake;
                lk.unlock();
                fn();
                lk.lock();
                --awake;
            }
            // Wake the due sleepers; their tokens count as awake from here on.
            bool woke = false;
            while (!sleepers.empty() && sleepers.begin()->first <= t) {
                Sleeper* s = sleepers.begin()->second;
                sleepers.erase(sleepers.begin());
                s->released = true;
                // Counted here and not by the woken thread, which may run much later; otherwise
                // the loop would see zero and move time past it.
                awake += s->held;
                woke = true;
            }
            if (woke) cv.notify_all();
        }
    }
};

SimClock::SimClock(double wallStart) : s_(std::make_unique<State>()) { s_->wallOffset = wallStart; }
SimClock::~SimClock() = default;

std::shared_ptr<SimClock> SimClock::install(double wallStart) {
    auto c = std::make_shared<SimClock>(wallStart);
    std::lock_guard<std::mutex> g(gClockMutex);
    gClock = c;
    return c;
}

void SimClock::uninstall() {
    std::lock_guard<std::mutex> g(gClockMutex);
    gClock.reset();
}

std::shared_ptr<SimClock> SimClock::active() {
    std::lock_guard<std::mutex> g(gClockMutex);
    return gClock;
}

double SimClock::now() const {
    std::lock_guard<std::mutex> g(s_->m);
    return s_->t;
}

double SimClock::wallTime() const {
    std::lock_guard<std::mutex> g(s_->m);
    return s_->wallOffset + s_->t;
}

void SimClock::setWallTime(double wall) {
    std::lock_guard<std::mutex> g(s_->m);
    // Only the offset changes, so timers and sleepers keep their due times. At t = 10, setting
    // 1000 stores 990; at t = 15 wallTime() gives 1005.
    s_->wallOffset = wall - s_->t;
}

void SimClock::schedule(double delay, std::function<void()> fn) {
    std::unique_lock<std::mutex> lk(s_->m);
    s_->timers.emplace(s_->t + (delay > 0 ? delay : 0), std::move(fn));
    s_->advance(lk);
}

void SimClock::acquireWork() {
    std::lock_guard<std::mutex> g(s_->m);
    ++s_->awake;
}

// acquireWork() has already raised the shared count, so only this thread's own share grows;
// sleep() gives back that share.
void SimClock::adoptWork() { ++tTokens; }

void SimClock::releaseWork() {
    --tTokens;
    std::unique_lock<std::mutex> lk(s_->m);
    --s_->awake;
    s_->advance(lk);
}

void SimClock::sleep(double seconds) {
    std::unique_lock<std::mutex> lk(s_->m);
    State::Sleeper me;
    me.held = tTokens;
    s_->awake -= me.held;
    // The entry points into this stack frame, and advance() erases it before it sets released. A
    // sole participant that sleeps 5 seconds from t = 0 wakes itself: awake drops to 0, t becomes
    // 5, and wait() finds released already true.
    s_->sleepers.emplace(s_->t + (seconds > 0 ? seconds : 0), &me);
    s_->advance(lk);
    s_->cv.wait(lk, [&] { return me.released; });
}

SimClock::Participant::Participant() {
    if (auto c = SimClock::active()) {
        c->acquireWork();
        c->adoptWork();
    }
}

SimClock::Participant::~Participant() {
    if (auto c = SimClock::active()) c->releaseWork();
}

double now() {
    if (auto c = SimClock::active()) return c->now();
    return ns::clock().now();
}

double wallTime() {
    if (auto c = SimClock::active()) return c->wallTime();
    return ns::clock().wallTime().secondsSince1970;
}

void sleepFor(double seconds) {
    if (auto c = SimClock::active()) {
        c->sleep(seconds);
        return;
    }
    ns::sleepFor(seconds);
}

}  // namespace cb
