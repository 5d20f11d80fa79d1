#include "platform/bluetooth/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/bluetooth/Clock.h"

namespace cb {

struct SerialQueue::Impl {
    std::string label;
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::pair<std::function<void()>, std::shared_ptr<SimClock>>> tasks;
    bool closed = false;
    std::thread thread;
    std::thread::id id;

    void run() {
        for (;;) {
            std::unique_lock<std::mutex> lk(m);
            cv.wait(lk, [&] { return closed || !tasks.empty(); });
            if (tasks.empty()) return;
            auto task = std::move(tasks.front());
            tasks.pop_front();
            lk.unlock();
            if (task.second) task.second->adoptWork();
            task.first();
            if (task.second) task.second->releaseWork();
        }
    }
};

SerialQueue::SerialQueue(std::string label) : d_(std::make_shared<Impl>()) {
    d_->label = std::move(label);
}

std::shared_ptr<SerialQueue> SerialQueue::create(std::string label) {
    auto q = std::make_shared<SerialQueue>(std::move(label));
    std::shared_ptr<Impl> d = q->d_;
    d->thread = std::thread([d] { d->run(); });
    d->id = d->thread.get_id();
    return q;
}

SerialQueue::~SerialQueue() { close(); }

const std::string& SerialQueue::label() const { return d_->label; }

void SerialQueue::async(std::function<void()> fn) {
    auto clock = SimClock::active();
    {
        std::lock_guard<std::mutex> g(d_->m);
        if (d_->closed) return;
        if (clock) clock->acquireWork();
        d_->tasks.emplace_back(std::move(fn), clock);
    }
    d_->cv.notify_one();
}

void SerialQueue::after(double seconds, std::function<void()> fn) {
    std::weak_ptr<SerialQueue> weak = weak_from_this();
    auto post = [weak, fn = std::move(fn)]() mutable {
        if (auto q = weak.lock()) q->async(std::move(fn));
    };
    if (auto clock = SimClock::active()) {
        // The clock keeps the task until it is due; it then joins the queue like any other.
        clock->schedule(seconds, std::move(post));
        return;
    }
    std::thread([seconds, post = std::move(post)]() mutable {
        sleepFor(seconds);
        post();
    }).detach();
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == d_->id; }

void SerialQueue::close() {
    {
        std::lock_guard<std::mutex> g(d_->m);
        if (d_->closed && !d_->thread.joinable()) return;
        d_->closed = true;
    }
    d_->cv.notify_all();
    if (d_->thread.joinable() && !isCurrent())
        d_->thread.join();
    else if (d_->thread.joinable())
        d_->thread.detach();
}

}  // namespace cb
