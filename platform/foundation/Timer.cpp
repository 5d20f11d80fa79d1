/*
 * Schedules callbacks on a run loop, through the installed VirtualClock if there is one and
 * otherwise through a QTimer. A loop that cannot host QTimers has its timer kept on a shared
 * helper thread, which only posts each firing back to the loop. A scheduled timer owns itself
 * through retain, and invalidate() is the one place that breaks this cycle. The valid flag is
 * checked before a callback, so firings already queued when the timer is stopped do nothing.
 */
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
#include "platform/foundation/Thread.h"

namespace ns {

struct Timer::Impl {
    double interval = 0;
    bool repeats = false;
    Callback callback;
    std::atomic<bool> valid{true};
    std::weak_ptr<RunLoop::Impl> loop;
    std::weak_ptr<RunLoop::Impl> host;  // where the QTimer lives (the loop itself or a helper)
    std::weak_ptr<VirtualClock::Impl> virtualClock;

    // Guards qtimer and retain, which the host thread and the thread that invalidates may both
    // touch.
    std::mutex m;
    QPointer<QTimer> qtimer;        // real clock: lives on the loop's thread
    std::shared_ptr<Timer> retain;  // the run loop's hold until invalidated
};

namespace {

// Holds the QTimers of loops that cannot run Qt timers themselves.
std::shared_ptr<RunLoop::Impl> helperLoop() {
    // Started on first need and then shared by all loops that need it.
    static std::once_flag once;
    static std::shared_ptr<Thread> helper;
    std::call_once(once, [] { helper = Thread::start("ns.timers"); });
    return helper->runLoop().impl();
}

}  // namespace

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
    // A deliberate cycle: the caller may drop the returned pointer and the timer still fires.
    t->d_->retain = t;

    if (auto vc = VirtualClock::Impl::installedImpl()) {
        t->d_->virtualClock = vc;
        vc->scheduleAfter(t, interval);
        return t;
    }

    std::shared_ptr<RunLoop::Impl> host = loop.impl()->hostsTimers ? loop.impl() : helperLoop();
    t->d_->host = host;
    const bool direct = host == loop.impl();
    // The closures hold weak pointers, so a queued setup or a live QTimer does not prolong the
    // timer's life.
    std::weak_ptr<Timer> weak = t;
    std::weak_ptr<RunLoop::Impl> weakHost = host;
    auto setup = [weak, weakHost, direct] {
        auto self = weak.lock();
        auto h = weakHost.lock();
        // Setup may have waited in the host's queue, and the timer may be gone or invalidated by
        // now.
        if (!self || !h || !self->isValid()) return;
        auto* qt = new QTimer(h->receiverObject());
        qt->setTimerType(Qt::PreciseTimer);
        qt->setSingleShot(!self->d_->repeats);
        // Seconds become whole milliseconds in the int range QTimer takes: 0.25 gives 250, a
        // negative interval gives 0, and anything longer is capped at 2147483647.
        const double ms = std::max(0.0, self->d_->interval * 1000.0);
        qt->setInterval(static_cast<int>(std::min(ms, 2147483647.0)));
        QObject::connect(qt, &QTimer::timeout, qt, [weak, direct] {
            auto s = weak.lock();
            if (!s) return;
            if (direct)
                s->fireScheduled();
            else
                s->postFiring();
        });
        std::lock_guard lock(self->d_->m);
        self->d_->qtimer = qt;
        qt->start();
    };
    // A QTimer must be created and started on the thread of its parent, the host's receiver
    // object.
    if (host->isCurrent())
        setup();
    else
        host->post(setup);
    return t;
}

void Timer::fireScheduled() {
    // Capturing this is enough because postAndWait blocks until the body is done; postFiring
    // returns at once and so needs a weak pointer.
    auto body = [this] {
        if (!isValid()) return;
        d_->callback(*this);
        if (!d_->repeats) invalidate();
    };
    auto l = d_->loop.lock();
    // A timer whose run loop has ended can never fire again.
    if (!l || !l->postAndWait(body)) invalidate();
}

void Timer::postFiring() {
    std::weak_ptr<Timer> weak = weak_from_this();
    auto l = d_->loop.lock();
    const bool posted = l && l->post([weak] {
        auto s = weak.lock();
        if (!s || !s->isValid()) return;
        s->d_->callback(*s);
        if (!s->d_->repeats) s->invalidate();
    });
    if (!posted) invalidate();
}

// Runs the callback on the calling thread, not on the timer's loop, and leaves a repeating timer's
// schedule as it is.
void Timer::fire() {
    if (!isValid()) return;
    if (d_->callback) d_->callback(*this);
    if (!d_->repeats) invalidate();
}

void Timer::invalidate() {
    // The exchange lets one caller through, so repeated or simultaneous calls clean up once.
    if (!d_->valid.exchange(false)) return;
    if (auto vc = d_->virtualClock.lock()) vc->unschedule(this);
    QPointer<QTimer> qt;
    std::shared_ptr<Timer> hold;
    {
        std::lock_guard lock(d_->m);
        qt = d_->qtimer;
        // Moved out under the lock but released after it: dropping the last reference inside would
        // destroy the mutex while it is held.
        hold = std::move(d_->retain);
    }
    if (qt) {
        // The QTimer belongs to the loop's thread (and may be the one calling us right now):
        // stop and delete it there, later.
        if (auto h = d_->host.lock()) {
            h->post([qt] {
                // The QTimer may already have been deleted along with its parent; the QPointer is
                // then null.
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
