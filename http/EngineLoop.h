#pragma once
// A run loop for the engine: posted calls and repeating timers, run by one thread. The
// long-lived engine thread runs one for ever; a synchronous request runs one on its
// caller's thread until it has ended.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace http {

// Seconds on the engine's monotonic clock (tests may move it forward).
double now();
void advanceClockForTesting(double seconds);

class EngineLoop;

class EngineTimer {
  public:
    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }

  private:
    friend class EngineLoop;
    std::atomic<bool> valid_{true};
    double interval_ = 0;
    std::chrono::steady_clock::time_point due_;
    std::function<void(EngineTimer&)> fn_;
};

class EngineLoop {
  public:
    EngineLoop() = default;
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    void perform(std::function<void()> fn);
    std::shared_ptr<EngineTimer> scheduleRepeatingTimer(double interval,
                                                        std::function<void(EngineTimer&)> fn);
    // Runs calls and timers until done() holds (checked after each one); never when done is empty.
    void runUntil(const std::function<bool()>& done);
    std::function<void(std::function<void()>)> scheduler();

    // The loop run by the calling thread right now, or nullptr.
    static EngineLoop* current();
    // The shared engine thread's loop, started on first use.
    static EngineLoop& engine();
    // Stops the engine thread between two calls and joins it; calls wait, and it starts again
    // when a call is next posted. The same stop runs by itself when the process exits, after
    // which it never starts again.
    static void stopEngineThread();
    static bool isEngineThreadRunning();
    // Whether the engine thread is at work now (not asleep, nor waiting for the main thread).
    static bool isEngineWorking();

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> calls_;
    std::vector<std::shared_ptr<EngineTimer>> timers_;
    bool waiting_ = false;             // in cv_, to be notified
    bool waitingInTransfers_ = false;  // in the network's poll, to be woken through it
};

}  // namespace http
