#include "platform/foundation/Timer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/foundation/ClockImpl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopImpl.h"

namespace ns {

struct Timer::Impl {
    double interval = 0;
    bool repeats = false;
    Callback callback;
    std::atomic<bool> valid{true};
    std::weak_ptr<RunLoop::Impl> loop;
    std::weak_ptr<VirtualClock::Impl> virtualClock;

    std::mutex m;
    QPointer<QTimer> qtimer;       // real clock: lives on the loop's thread
    std::shared_ptr<Timer> retain;  // the run loop's hold until invalidated
};

Timer::Timer() : d_(new Impl) {}
Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Callback callback) {
    return scheduledTimer(RunLoop::current(), interval, repeats, std::move(callback));
}

std::shared_ptr<Timer> Timer::scheduledTimer(RunLoop& loop, double interval, bool repeats,
                                             Callback callback) {
    std::shared_ptr<Timer> t(new Timer);
    t->d_->interval = interval;
    t->d_->repeats = repeats;
    t->d_->callback = std::move(callback);
    t->d_->loop = loop.impl();
    t->d_->retain = t;

    if (auto vc = VirtualClock::Impl::installedImpl()) {
        t->d_->virtualClock = vc;
        vc->scheduleAfter(t, interval);
        return t;
    }

    std::weak_ptr<Timer> weak = t;
    std::weak_ptr<RunLoop::Impl> weakLoop = loop.impl();
    auto setup = [weak, weakLoop] {
        auto self = weak.lock();
        auto l = weakLoop.lock();
        if (!self || !l || !self->isValid()) return;
        auto* qt = new QTimer(l->receiverObject());
        qt->setTimerType(Qt::PreciseTimer);
        qt->setSingleShot(!self->d_->repeats);
        const double ms = std::max(0.0, self->d_->interval * 1000.0);
        qt->setInterval(static_cast<int>(std::min(ms, 2147483647.0)));
        QObject::connect(qt, &QTimer::timeout, qt, [weak] {
            if (auto s = weak.lock()) s->fireScheduled();
        });
        std::lock_guard lock(self->d_->m);
        self->d_->qtimer = qt;
        qt->start();
    };
    if (loop.isCurrent())
        setup();
    else
        loop.perform(setup);
    return t;
}

void Timer::fireScheduled() {
    auto body = [this] {
        if (!isValid()) return;
        d_->callback(*this);
        if (!d_->repeats) invalidate();
    };
    auto l = d_->loop.lock();
    // A timer whose run loop has ended can never fire again.
    if (!l || !l->postAndWait(body)) invalidate();
}

void Timer::fire() {
    if (!isValid()) return;
    if (d_->callback) d_->callback(*this);
    if (!d_->repeats) invalidate();
}

void Timer::invalidate() {
    if (!d_->valid.exchange(false)) return;
    if (auto vc = d_->virtualClock.lock()) vc->unschedule(this);
    QPointer<QTimer> qt;
    std::shared_ptr<Timer> hold;
    {
        std::lock_guard lock(d_->m);
        qt = d_->qtimer;
        hold = std::move(d_->retain);
    }
    if (qt) {
        // The QTimer belongs to the loop's thread (and may be the one calling us right now):
        // stop and delete it there, later.
        if (auto l = d_->loop.lock()) {
            l->post([qt] {
                if (qt) delete qt.data();
            });
        }
    }
    // hold goes last: it may be the final reference to this timer.
}

bool Timer::isValid() const { return d_->valid.load(); }
double Timer::timeInterval() const { return d_->interval; }
bool Timer::repeats() const { return d_->repeats; }

}  // namespace ns
