#include "http/MainThread.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

namespace http {

namespace {

// Calls for the main thread from other threads, in the order they were made. One wake-up of
// the main thread runs every call queued until it runs, so a burst of reports (headers, data,
// progress, the end) costs the main thread one wake-up instead of one each.
struct Batch {
    std::mutex mutex;
    std::deque<std::function<void()>> calls;
    bool posted = false;  // a drain is on its way to the main thread
    int running = 0;      // calls being run by drains (more than one in a nested event loop)
};
Batch& batch() {
    static auto* b = new Batch();  // lives for the process: engine threads post until the end
    return *b;
}

// Clears `posted` when the drain is dropped unrun (a main loop that went away), so the calls
// still queued go out with the next wake-up instead of waiting for ever.
struct DrainToken {
    bool ran = false;
    ~DrainToken() {
        if (ran) return;
        std::lock_guard<std::mutex> lock(batch().mutex);
        batch().posted = false;
    }
};

// Takes the calls one at a time, so that an event loop run inside a call (which gets a drain
// of its own, see performOnMainThread) goes on with the next call in order.
void drain() {
    Batch& b = batch();
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard<std::mutex> lock(b.mutex);
            if (b.calls.empty()) {
                b.posted = false;
                return;
            }
            call = std::move(b.calls.front());
            b.calls.pop_front();
            ++b.running;
        }
        call();
        call = nullptr;  // its captures go before the next call runs
        std::lock_guard<std::mutex> lock(b.mutex);
        --b.running;
    }
}

// A thread inside an engine call holds its wake-ups back to the call's end: the main thread then
// wakes once for all the call's reports, and after the call let go of the request's locks.
thread_local int deferDepth = 0;
thread_local bool wakeDeferred = false;

void wakeMainThread() {
    auto token = std::make_shared<DrainToken>();
    ns::RunLoop::main().perform([token] {
        token->ran = true;
        drain();
    });
}

}  // namespace

bool isMainThread() { return ns::isMainThread(); }

void performOnMainThread(std::function<void()> fn) {
    if (ns::isMainThread()) {
        fn();
        return;
    }
    Batch& b = batch();
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        b.calls.push_back(std::move(fn));
        // While a call runs it may wait in an event loop of its own: that loop needs a wake-up
        // to see this call.
        post = !b.posted || b.running > 0;
        b.posted = true;
    }
    if (!post) return;
    if (deferDepth > 0)
        wakeDeferred = true;  // sent when the engine's current call has returned
    else
        wakeMainThread();
}

MainThreadWakeUpDeferral::MainThreadWakeUpDeferral() { ++deferDepth; }

MainThreadWakeUpDeferral::~MainThreadWakeUpDeferral() {
    if (--deferDepth == 0 && wakeDeferred) {
        wakeDeferred = false;
        wakeMainThread();
    }
}

int suspendMainThreadWakeUpDeferral() {
    const int depth = deferDepth;
    deferDepth = 0;
    if (wakeDeferred) {
        wakeDeferred = false;
        wakeMainThread();
    }
    return depth;
}

void resumeMainThreadWakeUpDeferral(int depth) {
    if (wakeDeferred) {
        wakeDeferred = false;
        wakeMainThread();
    }
    deferDepth = depth;
}

bool runMainThreadUntil(const std::function<bool()>& done, double seconds) {
    return ns::RunLoop::main().runUntil(done, seconds);
}

}  // namespace http
