#include "platform/uikit/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "platform/uikit/Application.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/TextView.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/detail/Keyboard.h"
#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Responder.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

namespace {

// Lets touches through where nothing of its own is hit.
class OverlayView : public View {
  public:
    using View::View;
    View* hitTest(Point p) override {
        View* hit = View::hitTest(p);
        return hit == this ? nullptr : hit;
    }
};

void paintWindow(const Window& w, QPainter& p, double scale) {
    auto& win = const_cast<Window&>(w);
    win.layoutIfNeeded();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    Rect b = w.bounds();
    p.fillRect(detail::toQRect(b), Qt::black);
    GraphicsContext::Impl impl;
    impl.painter = &p;
    GraphicsContext ctx(&impl);
    // The window's own frame is the screen: draw its tree at the origin.
    p.save();
    p.translate(-w.frame().x(), -w.frame().y());
    win.renderHierarchy(ctx);
    p.restore();
    if (!Application::sharedApplication().isStatusBarHidden() && detail::textAvailable()) {
        QRectF bar(0, 0, b.width(), 20);
        p.fillRect(bar, QColor(0, 0, 0));
        p.setPen(Qt::white);
        p.setFont(detail::toQFont(Font::boldSystemFontOfSize(12)));
        p.drawText(bar, Qt::AlignCenter, QDateTime::currentDateTime().toString("HH:mm"));
    }
    if (detail::keyboardVisible() && w.isKeyWindow()) {
        QRectF kb(0, b.height() - KeyboardHeight, b.width(), KeyboardHeight);
        p.fillRect(kb, QColor(209, 213, 219));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 10; ++col) {
                QRectF key(3 + col * 31.7, kb.top() + 8 + row * 52, 28, 44);
                QPainterPath path;
                path.addRoundedRect(key, 5, 5);
                p.fillPath(path, Qt::white);
            }
    }
}

}  // namespace

class WindowWidget : public QWidget {
  public:
    explicit WindowWidget(Window* owner) : owner_(owner) {
        setAttribute(Qt::WA_InputMethodEnabled);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintWindow(*owner_, p, 1);
    }
    void mousePressEvent(QMouseEvent* e) override {
        owner_->sendTouchBegan({e->position().x(), e->position().y()});
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton)
            owner_->sendTouchMoved({e->position().x(), e->position().y()});
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        owner_->sendTouchEnded({e->position().x(), e->position().y()});
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Backspace) {
            owner_->sendBackspace();
        } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            owner_->sendReturn();
        } else if (!e->text().isEmpty() && e->text()[0].isPrint()) {
            owner_->sendText(e->text().toStdString());
        } else {
            QWidget::keyPressEvent(e);
        }
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        if (!e->commitString().isEmpty()) owner_->sendText(e->commitString().toStdString());
    }
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override {
        if (q == Qt::ImEnabled) return true;
        return QWidget::inputMethodQuery(q);
    }

  private:
    Window* owner_;
};

struct Window::Impl {
    std::unique_ptr<WindowWidget> widget;
    std::shared_ptr<OverlayView> overlay;
    std::weak_ptr<View> touchView;
    std::vector<std::shared_ptr<GestureRecognizer>> activeRecognizers;
    bool touchCancelled = false;
};

Window::Window(const Rect& frame) : View(frame), impl_(std::make_unique<Impl>()) {
    detail::ensureQt();
    // Without a QApplication (a plain core application came first) the window still keeps its
    // tree and takes snapshots, but shows nothing on screen.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        impl_->widget = std::make_unique<WindowWidget>(this);
        impl_->widget->resize(int(frame.width()), int(frame.height()));
        impl_->widget->setWindowTitle(QStringLiteral("POS"));
    } else {
        std::fprintf(stderr,
                     "ui::Window: no QApplication; create ui::Application before the run loop\n");
    }
    View::setHidden(true);
    Application::sharedApplication().addWindow(this);
}

Window::~Window() {
    Application::sharedApplication().removeWindow(this);
    removeAllSubviews();
    impl_->widget.reset();
}

View* Window::overlayLayer() {
    if (!impl_->overlay) {
        impl_->overlay = std::make_shared<OverlayView>(bounds());
        impl_->overlay->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        addSubview(impl_->overlay);
    }
    bringSubviewToFront(impl_->overlay.get());
    return impl_->overlay.get();
}

void Window::makeKeyAndVisible() {
    View::setHidden(false);
    makeKeyWindow();
    if (impl_->widget) {
        impl_->widget->show();
        impl_->widget->update();
    }
}

void Window::makeKeyWindow() { Application::sharedApplication().setKeyWindow(this); }

bool Window::isKeyWindow() const { return Application::sharedApplication().keyWindow() == this; }

void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    if (!impl_->widget) return;
    if (hidden)
        impl_->widget->hide();
    else
        impl_->widget->show();
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& vc) {
    if (root_ == vc) return;
    auto old = root_;
    if (old && old->isViewLoaded()) {
        old->beginAppearanceTransition(false);
        old->view()->removeFromSuperview();
        old->endAppearanceTransition();
    }
    root_ = vc;
    if (vc) {
        ViewPtr v = vc->view();
        v->setFrame(Screen::mainScreen().applicationFrame());
        vc->beginAppearanceTransition(true);
        insertSubview(v, 0);
        vc->endAppearanceTransition();
    }
    if (impl_->overlay) bringSubviewToFront(impl_->overlay.get());
}

void Window::setFirstResponder(View*) {}

void Window::drawRect(GraphicsContext&, const Rect&) {}

void Window::dispatchTouches(TouchPhase phase, Point p) {
    ViewPtr keep = weak_from_this().lock();
    Touch t;
    t.windowLocation = p;
    t.phase = phase;
    t.window = this;
    if (phase == TouchPhase::Began) {
        impl_->activeRecognizers.clear();
        impl_->touchCancelled = false;
        View* hit = hitTest(p);
        impl_->touchView = hit ? hit->weak_from_this() : std::weak_ptr<View>();
        if (!hit) return;
        t.view = hit;
        for (View* v = hit; v; v = v->superview())
            for (auto& r : v->gestureRecognizers()) {
                if (!r->isEnabled()) continue;
                if (r->delegate() && !r->delegate()->gestureRecognizer(r.get(), t)) continue;
                impl_->activeRecognizers.push_back(r);
            }
        auto recognizers = impl_->activeRecognizers;
        for (auto& r : recognizers) r->touchBegan(t);
        if (auto v = impl_->touchView.lock()) v->touchesBegan({t});
        return;
    }
    auto view = impl_->touchView.lock();
    t.view = view.get();
    auto recognizers = impl_->activeRecognizers;
    bool recognized = false;
    for (auto& r : recognizers) {
        bool got = phase == TouchPhase::Moved ? r->touchMoved(t) : r->touchEnded(t);
        if (got && r->cancelsTouchesInView()) recognized = true;
    }
    if (!view) return;
    if (recognized && !impl_->touchCancelled) {
        impl_->touchCancelled = true;
        t.phase = TouchPhase::Cancelled;
        view->touchesCancelled({t});
    }
    if (impl_->touchCancelled) return;
    if (phase == TouchPhase::Moved)
        view->touchesMoved({t});
    else
        view->touchesEnded({t});
    if (phase == TouchPhase::Ended) {
        impl_->touchView.reset();
        impl_->activeRecognizers.clear();
    }
}

void Window::sendTouchBegan(Point p) { dispatchTouches(TouchPhase::Began, p); }
void Window::sendTouchMoved(Point p) { dispatchTouches(TouchPhase::Moved, p); }
void Window::sendTouchEnded(Point p) { dispatchTouches(TouchPhase::Ended, p); }

bool Window::tapAt(Point p) {
    layoutIfNeeded();
    View* hit = hitTest(p);
    sendTouchBegan(p);
    sendTouchEnded(p);
    return hit != nullptr;
}

namespace {
TextField* editingField() { return dynamic_cast<TextField*>(detail::firstResponder()); }
TextView* editingTextView() { return dynamic_cast<TextView*>(detail::firstResponder()); }
}  // namespace

namespace {
// The keys a keyboard of that type has: a number pad types no letters.
bool keyboardHasKeys(KeyboardType type, const std::string& text) {
    auto all = [&](const char* allowed) {
        return text.find_first_not_of(allowed) == std::string::npos;
    };
    switch (type) {
        case KeyboardType::NumberPad:
            return all("0123456789");
        case KeyboardType::DecimalPad:
            return all("0123456789.");
        case KeyboardType::PhonePad:
            return all("0123456789+*#");
        default:
            return true;
    }
}
}  // namespace

void Window::sendText(const std::string& text) {
    if (auto* f = editingField()) {
        if (keyboardHasKeys(f->keyboardType(), text)) f->insertText(text);
    } else if (auto* tv = editingTextView()) {
        tv->insertText(text);
    }
}

void Window::sendBackspace() {
    if (auto* f = editingField())
        f->deleteBackward();
    else if (auto* tv = editingTextView())
        tv->deleteBackward();
}

void Window::sendReturn() {
    if (auto* f = editingField())
        f->returnKey();
    else if (auto* tv = editingTextView())
        tv->insertText("\n");
}

ImagePtr Window::snapshot() const {
    double scale = Screen::mainScreen().scale();
    Rect b = bounds();
    QImage img(int(b.width() * scale), int(b.height() * scale),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        paintWindow(*this, p, scale);
    }
    auto impl = std::make_unique<Image::Impl>();
    impl->image = img;
    impl->scale = scale;
    return std::make_shared<Image>(std::move(impl));
}

namespace detail {
void requestRepaint() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // Widgets repaint on the main thread only.
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [] { requestRepaint(); }, Qt::QueuedConnection);
        return;
    }
    for (Window* w : Application::sharedApplication().windows())
        if (!w->isHidden() && w->impl().widget) w->impl().widget->update();
}
}  // namespace detail

}  // namespace ui
