#include "http/EngineLoop.h"

#include <pthread.h>

#include <cstdlib>
#include <optional>

#include "http/MainThread.h"
#include "platform/cfnetwork/ReadStream.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace http {

namespace {
std::atomic<long long> clockOffsetMicros{0};
thread_local EngineLoop* currentLoop = nullptr;

// The engine thread: started on first use and again after a stop, and joined when stopped
// (by itself when the process exits), never left to end by itself while the process exits.
// Never destroyed.
struct EngineThread {
    std::mutex stopMutex;
    std::mutex mutex;
    std::condition_variable parked;
    std::thread thread;
    bool running = false;
    bool stopping = false;
    bool stopped = false;
    bool exiting = false;
};
EngineThread& engineThread() {
    static auto* t = new EngineThread();
    return *t;
}
std::atomic<EngineLoop*> engineLoop{nullptr};
std::atomic<bool> engineRunning{false};
std::atomic<bool> engineWorking{false};

// After it sent the main thread reports, with no other transfer running, the engine thread keeps
// looking at its sockets and calls this long before it sleeps: the main thread's answer (the
// next request) comes sooner than a sleeping thread would wake.
constexpr std::chrono::microseconds kLookForWork{50};

void startEngineThread(EngineLoop* l) {
    EngineThread& t = engineThread();
    std::lock_guard<std::mutex> guard(t.mutex);
    if (t.running || t.exiting) return;
    if (t.thread.joinable()) t.thread.join();  // ended by an earlier stop
    t.running = true;
    t.stopping = t.stopped = false;
    engineRunning = true;
    t.thread = std::thread([l] {
        EngineThread& e = engineThread();
        // The engine thread runs the network transfers itself: a stream's events reach its
        // requests without a switch to another thread and back. A thread started after a stop
        // takes them over from the one before.
        pthread_setname_np(pthread_self(), "http-engine");
        cf::adoptTransfersOnThisThread();
        engineWorking = true;
        ns::RunLoop::setMainLoopWorkStillComing(&EngineLoop::isEngineWorking);
        l->runUntil([&e] {
            std::lock_guard<std::mutex> held(e.mutex);
            return e.stopping;
        });
        cf::releaseTransfersOnThisThread();  // parked between two steps, outside curl
        engineWorking = false;
        std::lock_guard<std::mutex> held(e.mutex);
        e.stopped = true;
        e.parked.notify_all();
    });
}

// Between two calls, before the statics its work uses (the clock among them) are destroyed
// at exit. Bounded: a process on its way out never hangs here.
void stopEngineThreadJoining(bool exiting) {
    EngineThread& t = engineThread();
    std::lock_guard<std::mutex> once(t.stopMutex);
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.exiting = t.exiting || exiting;
        if (!t.running || std::this_thread::get_id() == t.thread.get_id()) return;
        t.stopping = true;
    }
    engineLoop.load()->perform([] {});  // wakes the loop to see it
    std::unique_lock<std::mutex> lock(t.mutex);
    if (!t.parked.wait_for(lock, std::chrono::seconds(2), [&t] { return t.stopped; })) return;
    lock.unlock();
    t.thread.join();
    lock.lock();
    t.running = false;
    engineRunning = false;
}
}  // namespace

double now() { return ns::clock().now() + static_cast<double>(clockOffsetMicros.load()) / 1e6; }

void advanceClockForTesting(double seconds) {
    clockOffsetMicros += static_cast<long long>(seconds * 1e6);
}

// Notified under the lock: a loop on a caller's stack may end as soon as its waiter sees the
// call, and must not be touched by the poster after that.
void EngineLoop::perform(std::function<void()> fn) {
    bool wakeTransfers = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(fn));
        if (waitingInTransfers_) {
            // The loop's own thread (a transfer callback) sees the call before it waits.
            if (currentLoop != this) {
                waitingInTransfers_ = false;
                wakeTransfers = true;
            }
        } else if (waiting_) {
            cv_.notify_one();
        }
    }
    // Touches no loop: safe after the lock, when a loop on a caller's stack may be gone.
    if (wakeTransfers) cf::wakeTransfers();
    if (this == engineLoop.load(std::memory_order_relaxed) && !engineRunning.load())
        startEngineThread(this);
}

std::shared_ptr<EngineTimer> EngineLoop::scheduleRepeatingTimer(
    double interval, std::function<void(EngineTimer&)> fn) {
    auto t = std::make_shared<EngineTimer>();
    t->interval_ = interval;
    t->fn_ = std::move(fn);
    t->due_ = std::chrono::steady_clock::now() +
              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                  std::chrono::duration<double>(interval));
    bool wakeTransfers = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        timers_.push_back(t);
        if (waitingInTransfers_ && currentLoop != this) {
            waitingInTransfers_ = false;
            wakeTransfers = true;
        }
        cv_.notify_all();
    }
    if (wakeTransfers) cf::wakeTransfers();
    return t;
}

std::function<void(std::function<void()>)> EngineLoop::scheduler() {
    return [this](std::function<void()> fn) { perform(std::move(fn)); };
}

EngineLoop* EngineLoop::current() { return currentLoop; }

EngineLoop& EngineLoop::engine() {
    static EngineLoop* loop = [] {
        auto* l = new EngineLoop();  // the engine's loop lives for the process
        ns::clock();                 // made before the exit handler, so destroyed after it
        engineThread();
        engineLoop = l;
        std::atexit([] { stopEngineThreadJoining(true); });
        // A stream's command finds the transfers' thread stopped: it starts again.
        cf::setTransferThreadStarter([] { startEngineThread(engineLoop.load()); });
        return l;
    }();
    if (!engineRunning.load()) startEngineThread(loop);
    return *loop;
}

void EngineLoop::stopEngineThread() {
    if (engineLoop.load()) stopEngineThreadJoining(false);
}

bool EngineLoop::isEngineThreadRunning() { return engineRunning.load(); }

bool EngineLoop::isEngineWorking() { return engineWorking.load(std::memory_order_acquire); }

void EngineLoop::runUntil(const std::function<bool()>& done) {
    EngineLoop* outer = currentLoop;
    currentLoop = this;
    // On the thread that runs the transfers, any loop (a synchronous request's too) runs them
    // while it waits, and now and then between calls so a long run of calls cannot stall them.
    const bool transfers = cf::isTransferThread();
    int sinceTransfers = 0;
    const int outerDeferral = suspendMainThreadWakeUpDeferral();
    // The main thread is woken once for a run of calls (several requests' reports), when the
    // loop is about to wait or after a bounded number of calls, not after each call.
    std::optional<MainThreadWakeUpDeferral> burst;
    int callsInBurst = 0;
    // The shared engine thread's loop: the look for work and the main thread's early wake-up.
    const bool engineHere = transfers && this == engineLoop.load(std::memory_order_relaxed);
    unsigned long postsSeen = ns::RunLoop::mainLoopPostCount();
    while (!done()) {
        if (transfers && ++sinceTransfers >= 16) {
            sinceTransfers = 0;
            cf::runTransfers(0, nullptr);
        }
        std::function<void()> call;
        std::shared_ptr<EngineTimer> timer;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                // drop dead timers, find the earliest due one
                auto soonest = std::chrono::steady_clock::time_point::max();
                for (auto it = timers_.begin(); it != timers_.end();) {
                    if (!(*it)->valid_) {
                        it = timers_.erase(it);
                        continue;
                    }
                    if ((*it)->due_ < soonest) {
                        soonest = (*it)->due_;
                        timer = *it;
                    }
                    ++it;
                }
                if (!calls_.empty()) {
                    call = std::move(calls_.front());
                    calls_.pop_front();
                    timer.reset();
                    break;
                }
                if (timer && soonest <= std::chrono::steady_clock::now()) break;
                timer.reset();
                if (burst) {
                    // Nothing left to run: the reports of the run go out before the wait.
                    lock.unlock();
                    burst.reset();
                    callsInBurst = 0;
                    lock.lock();
                    continue;
                }
                // Only while no other transfer runs: then the main thread's answer is all the
                // engine waits for.
                if (engineHere && ns::RunLoop::mainLoopPostCount() != postsSeen &&
                    cf::runningTransfers() == 0) {
                    postsSeen = ns::RunLoop::mainLoopPostCount();
                    engineWorking.store(false, std::memory_order_release);
                    lock.unlock();
                    const auto until = std::chrono::steady_clock::now() + kLookForWork;
                    bool found = false;
                    while (!found && std::chrono::steady_clock::now() < until) {
                        cf::runTransfers(0, nullptr);
                        std::lock_guard<std::mutex> l(mutex_);
                        found = !calls_.empty();
                    }
                    engineWorking.store(true, std::memory_order_release);
                    lock.lock();
                    sinceTransfers = 0;
                    continue;
                }
                if (transfers) {
                    // Waits in the network's poll, which perform() interrupts.
                    const double wait = soonest == std::chrono::steady_clock::time_point::max()
                                            ? 1.0
                                            : std::chrono::duration<double>(
                                                  soonest - std::chrono::steady_clock::now())
                                                  .count();
                    waitingInTransfers_ = true;
                    if (engineHere) engineWorking.store(false, std::memory_order_release);
                    lock.unlock();
                    cf::runTransfers(wait, [this] {
                        std::lock_guard<std::mutex> l(mutex_);
                        return calls_.empty();
                    });
                    if (engineHere) engineWorking.store(true, std::memory_order_release);
                    if (engineHere && cf::lastTransfersAnswerIsComing()) {
                        // The answer the main thread waits for is most likely in: it wakes while
                        // curl reads it, which this thread does at once, counted as working.
                        ns::RunLoop::wakeMainLoopEarly();
                        cf::runTransfers(0, nullptr);
                    }
                    lock.lock();
                    // Calls the sockets brought (no other thread's call woke the loop) for the
                    // last transfer that ran are likely to end in the report the main thread
                    // waits for: it wakes meanwhile. With other transfers running it is woken
                    // for their reports anyway.
                    if (engineHere && waitingInTransfers_ && !calls_.empty() &&
                        cf::runningTransfers() == 0)
                        ns::RunLoop::wakeMainLoopEarly();
                    waitingInTransfers_ = false;
                    sinceTransfers = 0;
                    continue;
                }
                waiting_ = true;
                if (soonest == std::chrono::steady_clock::time_point::max())
                    cv_.wait(lock);
                else
                    cv_.wait_until(lock, soonest);
                waiting_ = false;
            }
        }
        if (++callsInBurst > 16) {
            burst.reset();
            callsInBurst = 1;
        }
        if (!burst) burst.emplace();
        if (call) {
            call();
        } else if (timer) {
            timer->due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(timer->interval_));
            if (timer->due_ < std::chrono::steady_clock::now())
                timer->due_ = std::chrono::steady_clock::now();
            if (timer->valid_) timer->fn_(*timer);
        }
        call = nullptr;  // what its captures release reports within the deferral too
        timer.reset();
    }
    burst.reset();
    resumeMainThreadWakeUpDeferral(outerDeferral);
    currentLoop = outer;
}

}  // namespace http
