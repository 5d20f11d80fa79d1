#include "platform/uikit/Application.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/detail/Responder.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

Screen::Screen() {
    double h = detail::numberSetting("screenHeight", 568);
    size_ = {320, h == 480 ? 480.0 : 568.0};
    scale_ = detail::numberSetting("screenScale", 2);
    if (scale_ <= 0) scale_ = 2;
}

Screen& Screen::mainScreen() {
    static Screen s;
    return s;
}

Rect Screen::bounds() const { return Rect(0, 0, size_.width, size_.height); }

Rect Screen::applicationFrame() const {
    if (Application::sharedApplication().isStatusBarHidden()) return bounds();
    return Rect(0, 20, size_.width, size_.height - 20);
}

double Screen::scale() const { return scale_; }
Size Screen::currentModeSize() const { return {size_.width * scale_, size_.height * scale_}; }
void Screen::setSize(Size points) { size_ = points; }
void Screen::setScale(double scale) { scale_ = scale > 0 ? scale : 1; }

Application::Application() { detail::ensureQt(); }

Application& Application::sharedApplication() {
    static Application* app = new Application();  // lives for the process
    return *app;
}

namespace {

// Lets the main loop's held work go once the first frame has been painted, or after a while
// when no window is ever painted.
class FirstFrameWatch : public QObject {
  public:
    FirstFrameWatch() {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { release(); });
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        // After the paint: its frame is flushed before the held work runs.
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { release(); });
        }
        return QObject::eventFilter(object, event);
    }

  private:
    static constexpr int kLongestWaitMs = 1000;
    void release() {
        QCoreApplication::instance()->removeEventFilter(this);
        ns::RunLoop::main().resume();
        deleteLater();
    }
};

}  // namespace

int Application::main(int argc, char** argv, std::shared_ptr<ApplicationDelegate> delegate) {
    Application& app = sharedApplication();
    // What launching queues on the main loop runs after the first frame is on screen, as a
    // launch shows its window before its first queued work.
    ns::RunLoop::main().hold();
    if (delegate && !delegate->didFinishLaunching(argc, argv)) {
        ns::RunLoop::main().resume();
        return 1;
    }
    new FirstFrameWatch;
    int rc = app.run();
    if (delegate) delegate->willTerminate();
    return rc;
}

int Application::run() { return QApplication::exec(); }
void Application::quit() { QCoreApplication::quit(); }

void Application::setStatusBarOrientation(InterfaceOrientation o, bool) { orientation_ = o; }

bool Application::canOpenURL(const std::string& url) const {
    if (openHandler_) return true;
    return url.rfind("tel:", 0) == 0 || url.rfind("http", 0) == 0;
}

bool Application::openURL(const std::string& url) {
    opened_.push_back(url);
    if (openHandler_) return openHandler_(url);
    return false;
}

void Application::resignFirstResponder() {
    if (View* f = detail::firstResponder()) f->resignFirstResponder();
}

void Application::addWindow(Window* w) { windows_.push_back(w); }

void Application::removeWindow(Window* w) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
    if (keyWindow_ == w) keyWindow_ = windows_.empty() ? nullptr : windows_.back();
}

void Application::setKeyWindow(Window* w) { keyWindow_ = w; }

}  // namespace ui
