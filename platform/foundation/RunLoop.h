#pragma once
// Per-thread run loops on Qt's event loops.
//
// The main run loop is the QCoreApplication's event loop (one is created on first use if the
// program has none yet; a screen layer creates its QApplication before that). Other threads get
// a run loop on first use of RunLoop::current(); ns::Thread runs one for its whole life.

#include <functional>
#include <memory>

namespace ns {

class RunLoop {
  public:
    struct Impl;

    // The main thread's run loop.
    static RunLoop& main();
    // The calling thread's run loop (created on first use).
    static RunLoop& current();

    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Queues fn to run on this loop's thread. Thread-safe; never runs fn inline.
    void perform(std::function<void()> fn);
    // Runs fn on this loop's thread and waits for it; inline when called on that thread.
    void performAndWait(std::function<void()> fn);

    // Keeps work performed from now on queued, in order and unrun, until resume(): the main loop
    // holds what launching queued until the first frame is on screen.
    void hold();
    void resume();
    bool isHeld() const;
    // Whether the main loop is held, asked without binding it (main() would make the
    // application object of a program that has none yet).
    static bool isMainHeld();
    // Runs fn at once, or while the loop is held, after resume() with the held work: what
    // launching writes to disk waits for the first frame, whose flush it would hold.
    void performWhenResumed(std::function<void()> fn);

    // Processes events until stop() (call on the loop's own thread).
    void run();
    // Makes the innermost run() return. Thread-safe; a stop before run() makes it return at once.
    void stop();
    // Processes events until done() holds or the (real) time-out passes; answers done().
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);
    // Processes events for the given (real) time.
    void runFor(double seconds);

    bool isCurrent() const;
    bool isMain() const;

    // Another thread about to post work to the main loop wakes it a moment early, so that the
    // wake-up of a sleeping thread overlaps that thread's last steps: the main loop then looks
    // for the posted work, for a few microseconds and while stillComing() holds, before it
    // sleeps again. Nothing happens while the main loop is awake.
    static void wakeMainLoopEarly();
    static void setMainLoopWorkStillComing(bool (*stillComing)());
    // Work posted to the main loop so far, its wake-ups sent.
    static unsigned long mainLoopPostCount();

    const std::shared_ptr<Impl>& impl() const { return d_; }

  private:
    explicit RunLoop(std::shared_ptr<Impl> d);
    static std::shared_ptr<RunLoop> currentShared();
    // The main loop's object, bound to no thread yet.
    static RunLoop* mainLoop();
    friend struct Impl;
    friend class Thread;
    std::shared_ptr<Impl> d_;
};

}  // namespace ns
