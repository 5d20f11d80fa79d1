/*
 * Runs a RunLoop on a QThread and ties its end to the owning object. start() blocks until the new
 * thread has handed its loop back through a promise, quit() stops that loop, and join() waits for
 * the thread to finish. The destructor does both, in that order.
 */
#include "platform/foundation/Thread.h"

#include <QThread>
#include <future>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopImpl.h"

namespace ns {

struct Thread::Impl {
    std::string name;
    std::unique_ptr<QThread> thread;
    std::shared_ptr<RunLoop> loop;
};

Thread::Thread() : d_(new Impl) {}

Thread::~Thread() {
    if (!d_->thread) return;
    quit();
    if (isCurrent()) {
        // Released from its own work: the thread cannot wait for itself, so a helper waits.
        QThread* t = d_->thread.release();
        std::thread([t] {
            t->wait();
            delete t;
        }).detach();
        return;
    }
    join();
}

std::shared_ptr<Thread> Thread::start(std::string name) {
    RunLoop::Impl::ensureApplication();  // Qt event loops need the application object
    std::shared_ptr<Thread> t(new Thread);
    t->d_->name = std::move(name);
    std::promise<std::shared_ptr<RunLoop>> ready;
    auto future = ready.get_future();
    t->d_->thread.reset(QThread::create([&ready] {
        auto loop = RunLoop::currentShared();
        // Set before the loop is handed over, so a timer scheduled on it right after start()
        // already finds it able to host QTimers.
        loop->impl()->hostsTimers = true;
        ready.set_value(loop);
        // The local loop pointer keeps the RunLoop alive here even if the Thread object is
        // released from its own work.
        loop->run();
        loop->impl()->detach();
    }));
    t->d_->thread->setObjectName(QString::fromStdString(t->d_->name));
    t->d_->thread->start();
    t->d_->loop = future.get();
    return t;
}

RunLoop& Thread::runLoop() { return *d_->loop; }
const std::string& Thread::name() const { return d_->name; }
void Thread::quit() {
    if (d_->loop) d_->loop->stop();
}
// Does not stop the loop itself: without an earlier quit() the wait lasts until something else
// ends the loop.
void Thread::join() {
    if (d_->thread && !isCurrent()) d_->thread->wait();
}
bool Thread::isCurrent() const {
    return d_->thread && QThread::currentThread() == d_->thread.get();
}
bool Thread::isRunning() const { return d_->thread && d_->thread->isRunning(); }

}  // namespace ns
