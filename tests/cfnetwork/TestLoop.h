#pragma once
// A tiny event loop that a read stream can be scheduled on; the test thread drains it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

struct TestLoop {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> tasks;

    std::function<void(std::function<void()>)> scheduler() {
        return [this](std::function<void()> fn) {
            std::lock_guard<std::mutex> lock(mutex);
            tasks.push_back(std::move(fn));
            cv.notify_all();
        };
    }

    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (!cv.wait_until(lock, end, [&] { return !tasks.empty(); })) return done();
                fn = std::move(tasks.front());
                tasks.pop_front();
            }
            fn();
        }
        return true;
    }
};
