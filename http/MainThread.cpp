#include "http/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <algorithm>
#include <thread>

namespace http {

namespace {
// The thread that ran static initialisation is the program's main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

struct MainQueue {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> calls;
};
MainQueue& mainQueue() {
    static MainQueue* q = new MainQueue();
    return *q;
}
} // namespace

bool isMainThread() { return std::this_thread::get_id() == kMainThread; }

void performOnMainThread(std::function<void()> fn) {
    if (isMainThread()) {
        fn();
        return;
    }
    auto& q = mainQueue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.calls.push_back(std::move(fn));
    }
    q.cv.notify_all();
}

bool runMainThreadUntil(const std::function<bool()>& done, double seconds) {
    auto& q = mainQueue();
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    while (!done()) {
        std::function<void()> fn;
        {
            std::unique_lock<std::mutex> lock(q.mutex);
            // Wake now and then: the condition may change on another thread.
            auto slice = std::min<std::chrono::steady_clock::time_point>(
                end, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
            if (!q.cv.wait_until(lock, slice, [&] { return !q.calls.empty(); })) {
                if (std::chrono::steady_clock::now() >= end) return done();
                continue;
            }
            fn = std::move(q.calls.front());
            q.calls.pop_front();
        }
        fn();
    }
    return true;
}

} // namespace http
