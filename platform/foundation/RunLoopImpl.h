#pragma once
// Internal to the foundation library: the state behind an ns::RunLoop.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/foundation/RunLoop.h"

class QCoreApplication;
class QEvent;
class QObject;
class QThread;

namespace ns {

struct RunLoop::Impl {
    // The application object, created on the main thread when the program has none.
    static QCoreApplication* ensureApplication();

    // Binds the loop to a thread: work is delivered through a QObject living there.
    void attach(QThread* thread);
    // The thread is ending: later work is dropped.
    void detach();
    bool attached() const {
        std::lock_guard lock(m);
        return receiver != nullptr;
    }
    void hold();
    void resume();
    bool isHeld() const {
        std::lock_guard lock(m);
        return held;
    }
    // Queues fn for the loop's thread; false when the loop has ended.
    bool post(std::function<void()> fn);
    void wakeWithoutWork();
    // The main loop's look for work before its dispatcher sleeps (main thread only).
    void hookMainDispatcher();
    // On the loop's thread: whether an event is one of post()'s wake-ups, and for each of
    // them, running the oldest queued work.
    bool isWakeUp(const QEvent* e) const;
    void runNext();
    // Runs fn on the loop's thread and waits (inline on that thread); false if it never ran.
    bool postAndWait(std::function<void()> fn);
    bool isCurrent() const;
    QObject* receiverObject() const {
        std::lock_guard lock(m);
        return receiver;
    }

    bool isMain = false;
    // Work posted so far, its wake-up sent (what the main loop's look for work watches).
    std::atomic<unsigned long> postedCount{0};
    bool dispatcherHooked = false;  // main thread only
    // Qt timers only run on the main thread and on threads Qt started (ns::Thread); timers of
    // other loops are kept on a helper thread and post their firing to the loop.
    bool hostsTimers = false;
    int stops = 0;  // touched on the loop's own thread only

  private:
    mutable std::mutex m;
    QObject* receiver = nullptr;
    QThread* thread = nullptr;
    bool dead = false;
    bool held = false;
    // Work posted before the loop was bound, or while it is held.
    std::vector<std::function<void()>> pending;
    // Posted work waits here, handed over under the mutex; each post sends the loop's thread
    // one wake-up event that carries nothing, so no work changes threads inside Qt.
    std::deque<std::function<void()>> queued;
    mutable std::mutex wakeLock;
    // Held (before m) from queuing work to posting its wake-up, and by detach(): a receiver
    // is not deleted while a wake-up is being posted to it.
    std::mutex postLock;
    void wake(QObject* r);  // posts one wake-up, with postLock held
};

}  // namespace ns
