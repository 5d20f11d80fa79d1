/*
 * Runs closures on the main run loop, on a serial queue's own thread or on a shared pool of
 * workers. The first two post to a RunLoop and share all their code except the choice of loop,
 * while the pool keeps a deque, guarded by a mutex, that its workers drain. Delayed work waits on
 * a timer first; for the pool that timer lives on a separate thread and passes the closure on
 * through async().
 */
#include "platform/foundation/Dispatch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace ns {

DispatchQueue::~DispatchQueue() = default;

bool isMainThread() {
    // Qt knows its main thread once an application object exists. Before that the kernel is asked:
    // on Linux the first thread of a process has a thread id equal to the process id.
    if (QCoreApplication* app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
}

namespace {

// A queue whose work runs on one run loop (the main loop or a serial queue's thread).
class LoopQueue : public DispatchQueue {
  public:
    explicit LoopQueue(std::string label) : DispatchQueue(std::move(label)) {}
    virtual RunLoop& loop() = 0;

    void async(std::function<void()> fn) override { loop().perform(std::move(fn)); }
    void sync(std::function<void()> fn) override { loop().performAndWait(std::move(fn)); }
    void after(double seconds, std::function<void()> fn) override {
        Timer::scheduledTimer(loop(), seconds, false, [fn = std::move(fn)](Timer&) { fn(); });
    }
    // loop() is not const because it hands out a mutable RunLoop, hence the cast in this const
    // query.
    bool isCurrent() const override { return const_cast<LoopQueue*>(this)->loop().isCurrent(); }
};

class MainQueue final : public LoopQueue {
  public:
    MainQueue() : LoopQueue("com.apple.main-thread") {}
    RunLoop& loop() override { return RunLoop::main(); }
};

class SerialQueue final : public LoopQueue {
  public:
    // The base class is built before thread_ and takes its own copy of the label, so moving the
    // label afterwards leaves label() intact.
    explicit SerialQueue(std::string label)
        : LoopQueue(label), thread_(Thread::start(std::move(label))) {}
    RunLoop& loop() override { return thread_->runLoop(); }

  private:
    std::shared_ptr<Thread> thread_;  // quits and joins when the queue goes
};

// A few worker threads taking work in order of arrival.
class GlobalQueue final : public DispatchQueue {
  public:
    GlobalQueue() : DispatchQueue("com.apple.root.default-qos") {
        // hardware_concurrency() may answer 0 when it cannot tell. The clamp turns 0 or 1 into 2,
        // keeps 3 and turns 16 into 4.
        const unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        // Started in the body, when every member is already built, because work() uses the mutex,
        // the condition and the deque at once.
        for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
    }
    ~GlobalQueue() override {
        {
            // Set under the lock so that a worker between testing its condition and going to sleep
            // cannot miss the wake-up.
            std::lock_guard lock(m_);
            stopping_ = true;
        }
        cv_.notify_all();
        // Workers finish the queued work before they return, so this waits for the backlog too.
        for (auto& w : workers_) w.join();
    }

    void async(std::function<void()> fn) override {
        {
            std::lock_guard lock(m_);
            work_.push_back(std::move(fn));
        }
        cv_.notify_one();
    }
    void sync(std::function<void()> fn) override {
        // On any pool thread fn runs inline: if every worker waited here for another one, none
        // would be left to do the work.
        if (isCurrent()) {
            fn();
            return;
        }
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        // Capturing these locals by reference works because this frame does not return until done
        // is set.
        async([&] {
            fn();
            std::lock_guard lock(m);
            done = true;
            // Notifying with the lock held keeps the waiter from returning, and destroying cv,
            // before the call has finished.
            cv.notify_all();
        });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done; });
    }
    void after(double seconds, std::function<void()> fn) override {
        // Delays are kept on a timer thread of their own, then handed to the pool.
        Timer::scheduledTimer(timerThread().runLoop(), seconds, false,
                              [this, fn = std::move(fn)](Timer&) { async(fn); });
    }
    bool isCurrent() const override { return tOnPool; }

  private:
    Thread& timerThread() {
        std::call_once(timerOnce_, [this] { timer_ = Thread::start("ns.dispatch.timers"); });
        return *timer_;
    }
    void work() {
        tOnPool = true;
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(m_);
                cv_.wait(lock, [&] { return stopping_ || !work_.empty(); });
                // The wait ended with no work, so stopping_ must be set. While work remains it is
                // still run.
                if (work_.empty()) return;
                fn = std::move(work_.front());
                work_.pop_front();
            }
            // Runs with the lock released, so other workers can take work meanwhile and fn may
            // itself call async().
            fn();
        }
    }

    static thread_local bool tOnPool;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    std::once_flag timerOnce_;
    std::shared_ptr<Thread> timer_;
};

thread_local bool GlobalQueue::tOnPool = false;

}  // namespace

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string label) {
    return std::make_shared<SerialQueue>(std::move(label));
}

DispatchQueue& mainQueue() {
    // Deliberately not destroyed, so the reference stays valid while static objects are torn down
    // at exit.
    static MainQueue* q = new MainQueue;
    return *q;
}

DispatchQueue& globalQueue() {
    static GlobalQueue q;
    return q;
}

}  // namespace ns
