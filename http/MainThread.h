#pragma once
// Delivery to the main thread: a call made on the main thread runs at once, any other is
// queued for the main thread's loop.

#include <functional>

namespace http {

bool isMainThread();
void performOnMainThread(std::function<void()> fn);
// Runs queued main-thread calls until done() holds or the seconds pass (main thread only).
bool runMainThreadUntil(const std::function<bool()>& done, double seconds);

// Held by an engine loop around each call it runs: the main thread is woken for the calls
// queued meanwhile once the outermost one ends. A loop run inside a call suspends the deferral
// of the call around it for as long as it runs (its own calls defer for themselves).
class MainThreadWakeUpDeferral {
  public:
    MainThreadWakeUpDeferral();
    ~MainThreadWakeUpDeferral();
    MainThreadWakeUpDeferral(const MainThreadWakeUpDeferral&) = delete;
    MainThreadWakeUpDeferral& operator=(const MainThreadWakeUpDeferral&) = delete;
};
int suspendMainThreadWakeUpDeferral();
void resumeMainThreadWakeUpDeferral(int depth);

}  // namespace http
