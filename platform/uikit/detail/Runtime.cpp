/*
 * Gives the screen layer Qt start-up, time, timers, settings and deferred release. The foundation
 * headers found at compile time decide, service by service, whether a call goes to that library or
 * to a fallback on Qt, the standard library or the environment; without a notification centre,
 * posts are dropped. Functions here that need Qt call ensureQt() themselves, so a program that
 * wants its own application object must create it before the first such call.
 */
#include "platform/uikit/detail/Runtime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#if __has_include("platform/foundation/Timer.h")
#include "platform/foundation/Timer.h"
#define UI_HAVE_NS_TIMER 1
#endif
#if __has_include("platform/foundation/Clock.h")
#include "platform/foundation/Clock.h"
#define UI_HAVE_NS_CLOCK 1
#endif
#if __has_include("platform/foundation/Paths.h")
#include "platform/foundation/Paths.h"
#define UI_HAVE_NS_PATHS 1
#endif
#if __has_include("platform/foundation/NotificationCenter.h")
#include "platform/foundation/NotificationCenter.h"
#define UI_HAVE_NS_NOTIFICATIONS 1
#endif
#if __has_include("platform/foundation/Settings.h")
#include "platform/foundation/Settings.h"
#define UI_HAVE_NS_SETTINGS 1
#endif

namespace ui::detail {

namespace {
// QApplication keeps references to argc and argv, so they must live as long as it does.
int g_argc = 1;
char g_arg0[] = "pos";
char* g_argv[] = {g_arg0, nullptr};
}  // namespace

void ensureQt() {
    // Any existing instance is kept, even a plain QCoreApplication; textAvailable() detects that
    // case.
    if (QCoreApplication::instance()) return;
    new QApplication(g_argc, g_argv);
    // Qt splits large fills of a window over its shared pool; a phone-size window gains nothing
    // from more than two helpers, and each further one idles on for half a minute.
    QThreadPool::globalInstance()->setMaxThreadCount(2);
}

bool textAvailable() {
    ensureQt();
    // Decided on the first call and kept for the rest of the process.
    static const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (!gui) {
        static bool told = false;
        if (!told) {
            told = true;
            std::fprintf(stderr,
                         "ui: no QApplication (create ui::Application before the run loop); text "
                         "is estimated\n");
        }
    }
    return gui;
}

double now() {
#ifdef UI_HAVE_NS_CLOCK
    return ns::clock().now();
#else
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
#endif
}

namespace {
#ifdef UI_HAVE_NS_TIMER
class NsTimerHandle : public TimerHandle {
  public:
    std::shared_ptr<ns::Timer> timer;
    void cancel() override {
        if (timer) timer->invalidate();
    }
    bool isValid() const override { return timer && timer->isValid(); }
};
#else
class QtTimerHandle : public TimerHandle {
  public:
    QTimer* timer = nullptr;
    bool valid = true;
    ~QtTimerHandle() override {
        // The last reference may go while this timer's own timeout is being delivered, so deletion
        // waits for the event loop.
        if (timer) timer->deleteLater();
    }
    void cancel() override {
        valid = false;
        if (timer) timer->stop();
    }
    bool isValid() const override { return valid; }
};
#endif
}  // namespace

TimerPtr schedule(double seconds, bool repeats, std::function<void()> fn) {
    ensureQt();
#ifdef UI_HAVE_NS_TIMER
    auto h = std::make_shared<NsTimerHandle>();
    h->timer =
        ns::Timer::scheduledTimer(seconds, repeats, [fn = std::move(fn)](ns::Timer&) { fn(); });
    return h;
#else
    auto h = std::make_shared<QtTimerHandle>();
    h->timer = new QTimer();
    h->timer->setSingleShot(!repeats);
    // A strong pointer here would let the timer's callback keep its own handle alive; with a weak
    // one, dropping the handle ends the timer.
    std::weak_ptr<QtTimerHandle> weak = h;
    QObject::connect(h->timer, &QTimer::timeout, [weak, fn, repeats]() {
        auto self = weak.lock();
        if (!self || !self->valid) return;
        // Cleared before the call, so fn already sees a one-shot timer as no longer valid.
        if (!repeats) self->valid = false;
        fn();
    });
    // Whole milliseconds, fraction cut off: 0.25 s gives 250, 0.0005 s gives 0.
    h->timer->start(static_cast<int>(seconds * 1000));
    return h;
#endif
}

std::string bundleDirectory() {
#ifdef UI_HAVE_NS_PATHS
    return ns::bundleDirectory();
#else
    if (const char* src = std::getenv("POS_SOURCE_DIR")) return std::string(src) + "/resources";
    return (std::filesystem::current_path() / "resources").string();
#endif
}

void postNotification(const std::string& name, const ns::Value& userInfo) {
#ifdef UI_HAVE_NS_NOTIFICATIONS
    ns::NotificationCenter::defaultCenter().postNotification(name, userInfo);
#else
    (void)name;
    (void)userInfo;
#endif
}

double numberSetting(const std::string& key, double fallback) {
#ifdef UI_HAVE_NS_SETTINGS
    ns::Value v = ns::Settings::shared().value(key);
    if (!v.isNilOrNull()) return v.doubleValue();
#endif
    // Reached when no stored setting has a value: the key "serverCAFile" is looked up as
    // POS_SERVERCAFILE.
    std::string env = "POS_";
    for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* s = std::getenv(env.c_str())) return std::atof(s);
    return fallback;
}

}  // namespace ui::detail

#include "platform/foundation/RunLoop.h"

namespace ui::detail {
void releaseLater(std::shared_ptr<void> object) {
    if (!object) return;
    ensureQt();
    // The queued closure holds its own reference and drops it when it runs, so the object outlives
    // the current call even if the caller held the last one.
    ns::RunLoop::main().perform([object]() mutable { object.reset(); });
}
}  // namespace ui::detail
