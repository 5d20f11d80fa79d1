#include "platform/foundation/RunLoop.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoopImpl.h"

namespace ns {

namespace {

bool onProcessMainThread() { return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid(); }

// Sets done when destroyed, so a waiter also wakes if its work is dropped unrun.
struct DoneSignal {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
};
struct DoneGuard {
    explicit DoneGuard(std::shared_ptr<DoneSignal> signal) : s(std::move(signal)) {}
    DoneGuard(const DoneGuard&) = delete;
    DoneGuard& operator=(const DoneGuard&) = delete;
    std::shared_ptr<DoneSignal> s;
    ~DoneGuard() {
        std::lock_guard lock(s->m);
        s->done = true;
        s->cv.notify_all();
    }
};

thread_local std::shared_ptr<RunLoop> tCurrent;

// The main loop's early wake-up. The look for work is bounded: about what the last steps of a
// small exchange take on the posting thread.
constexpr std::chrono::microseconds kLookForWork{50};
std::atomic<bool> mainAsleep{false};
std::atomic<bool> mainWokenEarly{false};
std::atomic<bool (*)()> mainWorkStillComing{nullptr};

void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// On the main thread, just before its dispatcher sleeps.
void beforeMainLoopSleeps(const RunLoop::Impl* loop) {
    bool (*coming)() = mainWorkStillComing.load(std::memory_order_acquire);
    if (mainWokenEarly.exchange(false, std::memory_order_acq_rel) && coming && coming()) {
        const unsigned long seen = loop->postedCount.load(std::memory_order_acquire);
        const auto until = std::chrono::steady_clock::now() + kLookForWork;
        // Ends once work is posted: its wake-up is sent by then.
        while (loop->postedCount.load(std::memory_order_acquire) == seen && coming() &&
               std::chrono::steady_clock::now() < until)
            cpuRelax();
        // Delivered here, with every event posted before it and in their order, rather than after
        // a round of the dispatcher (a poll, and the read of the wake-up) that would find it.
        if (loop->postedCount.load(std::memory_order_acquire) != seen)
            QCoreApplication::sendPostedEvents();
    }
    mainAsleep.store(true, std::memory_order_release);
}

// One wake-up per posted work, delivered in posting order to the loop's receiver.
const QEvent::Type kRunNext = static_cast<QEvent::Type>(QEvent::registerEventType());

class Receiver : public QObject {
  public:
    explicit Receiver(RunLoop::Impl* loop) : loop_(loop) {}
    bool event(QEvent* e) override {
        if (!loop_->isWakeUp(e)) return QObject::event(e);
        loop_->hookMainDispatcher();
        loop_->runNext();
        return true;
    }

  private:
    RunLoop::Impl* loop_;
};

}  // namespace

QCoreApplication* RunLoop::Impl::ensureApplication() {
    if (QCoreApplication* app = QCoreApplication::instance()) return app;
    if (!onProcessMainThread()) return nullptr;
    static int argc = 1;
    static char arg0[] = "pos";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return app;
}

void RunLoop::Impl::attach(QThread* t) {
    std::vector<std::function<void()>> early;
    {
        std::lock_guard lock(m);
        if (receiver) return;
        receiver = new Receiver(this);
        if (receiver->thread() != t) receiver->moveToThread(t);
        thread = t;
        if (!held) early.swap(pending);
    }
    for (auto& fn : early) post(std::move(fn));
}

// On the main thread (the dispatcher's own), the first time the main loop runs work or events:
// the loop may have been bound from another thread.
void RunLoop::Impl::hookMainDispatcher() {
    if (!isMain || dispatcherHooked) return;
    dispatcherHooked = true;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d) return;
    QObject::connect(
        d, &QAbstractEventDispatcher::aboutToBlock, d, [this] { beforeMainLoopSleeps(this); },
        Qt::DirectConnection);
    QObject::connect(
        d, &QAbstractEventDispatcher::awake, d,
        [] { mainAsleep.store(false, std::memory_order_release); }, Qt::DirectConnection);
}

void RunLoop::Impl::detach() {
    QObject* r = nullptr;
    std::deque<std::function<void()>> dropped;
    std::vector<std::function<void()>> heldWork;
    {
        std::lock_guard posting(postLock);  // no wake-up is on its way to the receiver
        std::lock_guard lock(m);
        r = receiver;
        receiver = nullptr;
        dead = true;
        dropped.swap(queued);
        heldWork.swap(pending);
    }
    delete r;         // drops the wake-ups still queued for it
    dropped.clear();  // and destroys the work unrun
    heldWork.clear();
}

// The wake-up goes out after m is released: the woken thread takes m to run the work, and
// would otherwise wait for the poster to come back from Qt (a futex round trip per post).
// postLock keeps the receiver alive meanwhile; the queue's order is the order of the work,
// whichever wake-up runs it.
bool RunLoop::Impl::post(std::function<void()> fn) {
    std::lock_guard posting(postLock);
    QObject* r = nullptr;
    {
        std::lock_guard lock(m);
        if (dead) return false;
        if (!receiver || held) {
            pending.push_back(std::move(fn));
            return true;
        }
        queued.push_back(std::move(fn));
        r = receiver;
    }
    wake(r);
    postedCount.fetch_add(1, std::memory_order_release);
    return true;
}

void RunLoop::Impl::wake(QObject* r) {
    QEvent* e = nullptr;
    {
        std::lock_guard made(wakeLock);
        e = new QEvent(kRunNext);
    }
    QCoreApplication::postEvent(r, e);
}

void RunLoop::Impl::hold() {
    std::lock_guard lock(m);
    held = true;
}

void RunLoop::Impl::resume() {
    std::lock_guard posting(postLock);
    QObject* r = nullptr;
    std::size_t n = 0;
    {
        std::lock_guard lock(m);
        if (!held) return;
        held = false;
        if (!receiver || dead) return;  // binding the loop hands them over
        for (auto& fn : pending) queued.push_back(std::move(fn));
        n = pending.size();
        pending.clear();
        r = receiver;
    }
    for (std::size_t i = 0; i < n; ++i) wake(r);
    postedCount.fetch_add(n, std::memory_order_release);
}

bool RunLoop::Impl::isWakeUp(const QEvent* e) const {
    // Wake-ups are made under this lock on the posting thread; reading them under it too makes
    // that hand-over one the race checker sees (Qt's own queue lock it cannot). Its own lock,
    // since Qt also sends events (a thread change) while m is held.
    std::lock_guard lock(wakeLock);
    return e->type() == kRunNext;
}

void RunLoop::Impl::runNext() {
    std::function<void()> fn;
    {
        std::lock_guard lock(m);
        if (queued.empty()) return;
        fn = std::move(queued.front());
        queued.pop_front();
    }
    fn();
}

bool RunLoop::Impl::isCurrent() const {
    std::lock_guard lock(m);
    if (thread) return QThread::currentThread() == thread;
    return isMain && onProcessMainThread();
}

RunLoop::RunLoop(std::shared_ptr<Impl> d) : d_(std::move(d)) {}
RunLoop::~RunLoop() {
    if (!d_->isMain) d_->detach();
}

RunLoop* RunLoop::mainLoop() {
    static RunLoop* loop = [] {
        auto d = std::make_shared<Impl>();
        d->isMain = true;
        d->hostsTimers = true;
        return new RunLoop(d);
    }();
    return loop;
}

bool RunLoop::isMainHeld() { return mainLoop()->isHeld(); }

RunLoop& RunLoop::main() {
    RunLoop* loop = mainLoop();
    if (!loop->d_->attached()) {
        if (QCoreApplication* app = Impl::ensureApplication()) loop->d_->attach(app->thread());
    }
    return *loop;
}

std::shared_ptr<RunLoop> RunLoop::currentShared() {
    if (!tCurrent) {
        if (isMainThread()) return nullptr;
        Impl::ensureApplication();
        auto d = std::make_shared<Impl>();
        d->attach(QThread::currentThread());
        tCurrent.reset(new RunLoop(d));
    }
    return tCurrent;
}

RunLoop& RunLoop::current() {
    if (isMainThread()) return main();
    return *currentShared();
}

void RunLoop::perform(std::function<void()> fn) { d_->post(std::move(fn)); }
void RunLoop::hold() { d_->hold(); }
void RunLoop::resume() { d_->resume(); }
bool RunLoop::isHeld() const { return d_->isHeld(); }

void RunLoop::performWhenResumed(std::function<void()> fn) {
    if (isHeld())
        perform(std::move(fn));
    else
        fn();
}

bool RunLoop::Impl::postAndWait(std::function<void()> fn) {
    if (isCurrent()) {
        fn();
        return true;
    }
    auto signal = std::make_shared<DoneSignal>();
    auto ran = std::make_shared<bool>(false);
    auto guard = std::make_shared<DoneGuard>(signal);
    if (!post([fn = std::move(fn), guard, ran]() mutable {
            fn();
            *ran = true;
        }))
        return false;
    guard.reset();
    std::unique_lock lock(signal->m);
    signal->cv.wait(lock, [&] { return signal->done; });
    return *ran;
}

void RunLoop::performAndWait(std::function<void()> fn) { d_->postAndWait(std::move(fn)); }

namespace {
void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

void RunLoop::run() {
    d_->hookMainDispatcher();
    QEventLoop loop;
    while (d_->stops == 0) {
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        flushDeferredDeletes();
    }
    --d_->stops;
}

void RunLoop::stop() {
    std::weak_ptr<Impl> weak = d_;
    d_->post([weak] {
        if (auto d = weak.lock()) ++d->stops;
    });
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration<double>(timeoutSeconds);
    d_->hookMainDispatcher();
    QEventLoop loop;
    // Wakes the wait regularly so conditions set by other threads are seen.
    QTimer wake;
    wake.setInterval(5);
    wake.start();
    while (!done()) {
        if (steady_clock::now() >= deadline) return done();
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        flushDeferredDeletes();
    }
    return true;
}

void RunLoop::runFor(double seconds) {
    runUntil([] { return false; }, seconds);
}

void RunLoop::wakeMainLoopEarly() {
    if (!mainAsleep.load(std::memory_order_acquire) ||
        !mainAsleep.exchange(false, std::memory_order_acq_rel))
        return;
    mainWokenEarly.store(true, std::memory_order_release);
    mainLoop()->d_->wakeWithoutWork();
}

// A wake-up with no work of its own: it runs the oldest queued work if there is some by then,
// whose own wake-up then finds none, so the order of the work is kept.
void RunLoop::Impl::wakeWithoutWork() {
    std::lock_guard posting(postLock);
    QObject* r = nullptr;
    {
        std::lock_guard lock(m);
        if (dead || held || !receiver) return;
        r = receiver;
    }
    wake(r);
}

void RunLoop::setMainLoopWorkStillComing(bool (*stillComing)()) {
    mainWorkStillComing.store(stillComing, std::memory_order_release);
}

unsigned long RunLoop::mainLoopPostCount() {
    return mainLoop()->d_->postedCount.load(std::memory_order_acquire);
}

bool RunLoop::isCurrent() const { return d_->isCurrent(); }
bool RunLoop::isMain() const { return d_->isMain; }

}  // namespace ns
