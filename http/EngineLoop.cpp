#include "http/EngineLoop.h"

#include <cstdlib>

#include "platform/foundation/Clock.h"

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

void startEngineThread(EngineLoop* l) {
    EngineThread& t = engineThread();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (t.running || t.exiting) return;
    if (t.thread.joinable()) t.thread.join();  // ended by an earlier stop
    t.running = true;
    t.stopping = t.stopped = false;
    engineRunning = true;
    t.thread = std::thread([l] {
        EngineThread& e = engineThread();
        l->runUntil([&e] {
            std::lock_guard<std::mutex> lock(e.mutex);
            return e.stopping;
        });
        std::lock_guard<std::mutex> lock(e.mutex);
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(fn));
        cv_.notify_all();
    }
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
    std::lock_guard<std::mutex> lock(mutex_);
    timers_.push_back(t);
    cv_.notify_all();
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
        return l;
    }();
    if (!engineRunning.load()) startEngineThread(loop);
    return *loop;
}

void EngineLoop::stopEngineThread() {
    if (engineLoop.load()) stopEngineThreadJoining(false);
}

bool EngineLoop::isEngineThreadRunning() { return engineRunning.load(); }

void EngineLoop::runUntil(const std::function<bool()>& done) {
    EngineLoop* outer = currentLoop;
    currentLoop = this;
    while (!done()) {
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
                if (soonest == std::chrono::steady_clock::time_point::max())
                    cv_.wait(lock);
                else
                    cv_.wait_until(lock, soonest);
            }
        }
        if (call) {
            call();
        } else if (timer) {
            timer->due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(timer->interval_));
            if (timer->due_ < std::chrono::steady_clock::now())
                timer->due_ = std::chrono::steady_clock::now();
            if (timer->valid_) timer->fn_(*timer);
        }
    }
    currentLoop = outer;
}

}  // namespace http
