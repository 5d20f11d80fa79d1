#pragma once
// A named thread with its own run loop, for long-lived workers (the HTTP engine, readers).

#include <memory>
#include <string>

namespace ns {

class RunLoop;

class Thread {
  public:
    // Starts the thread; its run loop is ready when this returns.
    static std::shared_ptr<Thread> start(std::string name);

    ~Thread();  // quits and joins
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    RunLoop& runLoop();
    const std::string& name() const;
    // Asks the run loop to stop; work already queued is still processed first.
    void quit();
    // Waits for the thread to end (no-op on the thread itself).
    void join();
    bool isCurrent() const;
    bool isRunning() const;

    struct Impl;

  private:
    Thread();
    std::unique_ptr<Impl> d_;
};

}  // namespace ns
