#pragma once
// Delivery to the main thread: a call made on the main thread runs at once, any other is
// queued for the main thread's loop.

#include <functional>

namespace http {

bool isMainThread();
void performOnMainThread(std::function<void()> fn);
// Runs queued main-thread calls until done() holds or the seconds pass (main thread only).
bool runMainThreadUntil(const std::function<bool()>& done, double seconds);

}  // namespace http
