#include "platform/uikit/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/uikit/Application.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/TextView.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/WebView.h"
#include "platform/uikit/detail/Keyboard.h"
#include "platform/uikit/detail/NativeWindow.h"
#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Responder.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

namespace {

// Lets touches through where nothing of its own is hit; keeps the keyboard above alerts.
class OverlayView : public View {
  public:
    using View::View;
    View* hitTest(Point p) override {
        View* hit = View::hitTest(p);
        return hit == this ? nullptr : hit;
    }
    void didAddSubview(View* v) override {
        View* kb = detail::keyboardView();
        if (kb && v != kb && kb->superview() == this) bringSubviewToFront(kb);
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
    detail::fillRectIn(p, detail::toQRect(b), Qt::black);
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
        detail::fillRectIn(p, bar, QColor(0, 0, 0));
        p.setPen(Qt::white);
        p.setFont(detail::toQFont(Font::boldSystemFontOfSize(12)));
        p.drawText(bar, Qt::AlignCenter, QDateTime::currentDateTime().toString("HH:mm"));
    }
}

// The usual editing keys of a text field: select all, copy, cut, paste, undo, redo, forward
// delete and moving the insertion point. Answers whether the key was one of them.
bool editingKey(QKeyEvent* e) {
    auto* f = dynamic_cast<TextField*>(detail::firstResponder());
    if (!f) return false;
    ns::Range sel = f->selectedRange();
    std::size_t len = ns::utf16Length(f->text());
    if (e->matches(QKeySequence::SelectAll)) {
        f->selectAll();
    } else if (e->matches(QKeySequence::Copy)) {
        f->copy();
    } else if (e->matches(QKeySequence::Cut)) {
        f->cut();
    } else if (e->matches(QKeySequence::Paste)) {
        f->paste();
    } else if (e->matches(QKeySequence::Undo)) {
        f->undo();
    } else if (e->matches(QKeySequence::Redo)) {
        f->redo();
    } else if (e->key() == Qt::Key_Delete) {
        f->deleteForward();
    } else if (e->key() == Qt::Key_Left) {
        std::size_t at = sel.length > 0 ? sel.location : (sel.location > 0 ? sel.location - 1 : 0);
        f->setSelectedRange({at, 0});
    } else if (e->key() == Qt::Key_Right) {
        std::size_t at = sel.length > 0 ? sel.location + sel.length : sel.location + 1;
        f->setSelectedRange({std::min(at, len), 0});
    } else if (e->key() == Qt::Key_Home || e->key() == Qt::Key_Up) {
        f->setSelectedRange({0, 0});
    } else if (e->key() == Qt::Key_End || e->key() == Qt::Key_Down) {
        f->setSelectedRange({len, 0});
    } else {
        return false;
    }
    return true;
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
        if (editingKey(e)) {
            detail::requestRepaint();
        } else if (e->key() == Qt::Key_Backspace) {
            owner_->sendBackspace();
        } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            owner_->sendReturn();
        } else if (!e->text().isEmpty() && e->text()[0].isPrint() &&
                   !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            owner_->sendText(e->text().toStdString());
        } else {
            QWidget::keyPressEvent(e);
        }
    }
    void wheelEvent(QWheelEvent* e) override {
        // Touchpads give pixels and phases; a mouse wheel gives notches of 120.
        QPointF d = e->pixelDelta().isNull() ? QPointF(e->angleDelta()) / 120.0 * 40.0
                                             : QPointF(e->pixelDelta());
        using Phase = Window::ScrollPhase;
        Phase phase = Phase::None;
        switch (e->phase()) {
            case Qt::ScrollBegin:
                phase = Phase::Began;
                break;
            case Qt::ScrollUpdate:
                phase = Phase::Changed;
                break;
            case Qt::ScrollEnd:
                phase = Phase::Ended;
                break;
            default:
                break;
        }
        owner_->sendScroll({e->position().x(), e->position().y()}, d.x(), d.y(), phase);
        e->accept();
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
    // Scroll views above a control the touch began on: one of them takes the touch over once
    // it moves past the slop, and the control's tap is cancelled.
    std::vector<std::weak_ptr<ScrollView>> scrollers;
    Point touchStart;
    std::weak_ptr<ScrollView> wheelTarget;
};

namespace {
constexpr double kScrollSlop = 8;

bool canScroll(const ScrollView& s, bool horizontal) {
    if (!s.isScrollEnabled() || s.isHidden()) return false;
    Point lo = s.minimumContentOffset(), hi = s.maximumContentOffset();
    return horizontal ? hi.x > lo.x : (hi.y > lo.y || s.alwaysBounceVertical());
}
}  // namespace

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
        impl_->touchStart = p;
        impl_->scrollers.clear();
        bool control = false;
        for (View* v = hit; v; v = v->superview()) {
            if (dynamic_cast<Control*>(v)) control = true;
            auto* s = dynamic_cast<ScrollView*>(v);
            if (s && v != hit && control)
                impl_->scrollers.push_back(std::static_pointer_cast<ScrollView>(s->sharedSelf()));
        }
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
    if (phase == TouchPhase::Moved && !impl_->scrollers.empty()) {
        double dx = p.x - impl_->touchStart.x, dy = p.y - impl_->touchStart.y;
        for (auto& weak : impl_->scrollers) {
            auto s = weak.lock();
            if (!s || !s->window()) continue;
            if (!(canScroll(*s, true) && std::abs(dx) > kScrollSlop) &&
                !(canScroll(*s, false) && std::abs(dy) > kScrollSlop))
                continue;
            impl_->scrollers.clear();
            Touch cancel = t;
            cancel.phase = TouchPhase::Cancelled;
            view->touchesCancelled({cancel});
            Touch began = t;
            began.phase = TouchPhase::Began;
            began.windowLocation = impl_->touchStart;
            began.view = s.get();
            s->touchesBegan({began});
            impl_->touchView = s;
            view = s;
            t.view = s.get();
            break;
        }
    }
    if (phase == TouchPhase::Moved)
        view->touchesMoved({t});
    else
        view->touchesEnded({t});
    if (phase == TouchPhase::Ended) {
        impl_->touchView.reset();
        impl_->activeRecognizers.clear();
        impl_->scrollers.clear();
    }
}

bool Window::sendScroll(Point p, double dx, double dy, ScrollPhase phase) {
    ViewPtr keep = weak_from_this().lock();
    layoutIfNeeded();
    std::shared_ptr<ScrollView> target;
    if (phase == ScrollPhase::Changed || phase == ScrollPhase::Ended)
        target = impl_->wheelTarget.lock();
    if (!target && phase != ScrollPhase::Ended) {
        for (View* v = hitTest(p); v; v = v->superview()) {
            auto* s = dynamic_cast<ScrollView*>(v);
            if (!s) continue;
            bool h = canScroll(*s, true), vert = canScroll(*s, false);
            // A strip that only scrolls sideways takes the wheel's turns too.
            bool any = phase == ScrollPhase::Began;
            if ((h && (any || dx != 0 || (dy != 0 && !vert))) || (vert && (any || dy != 0))) {
                target = std::static_pointer_cast<ScrollView>(s->sharedSelf());
                break;
            }
        }
    }
    if (!target) return false;
    if (!canScroll(*target, false) && dx == 0) std::swap(dx, dy);
    if (!canScroll(*target, true)) dx = 0;
    if (!canScroll(*target, false)) dy = 0;
    switch (phase) {
        case ScrollPhase::Began:
            impl_->wheelTarget = target;
            if (!target->isDragging()) target->beginDragging();
            target->dragBy(dx, dy);
            return true;
        case ScrollPhase::Changed:
            if (!target->isDragging()) target->beginDragging();
            target->dragBy(dx, dy);
            return true;
        case ScrollPhase::Ended:
            impl_->wheelTarget.reset();
            if (target->isDragging()) target->endDragging();
            return true;
        case ScrollPhase::None:
            break;
    }
    Point o = target->contentOffset(), from = o;
    Point lo = target->minimumContentOffset(), hi = target->maximumContentOffset();
    if (target->isPagingEnabled()) {
        // A wheel notch turns one page.
        Size page = target->bounds().size;
        if (dx != 0 && page.width > 0)
            o.x = (std::round(o.x / page.width) + (dx > 0 ? -1 : 1)) * page.width;
        if (dy != 0 && page.height > 0)
            o.y = (std::round(o.y / page.height) + (dy > 0 ? -1 : 1)) * page.height;
    } else {
        o = {o.x - dx, o.y - dy};
    }
    o = {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
    if (o == from) return false;
    target->setContentOffset(o);
    return true;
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
WebView* editingPage() { return dynamic_cast<WebView*>(detail::firstResponder()); }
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
    } else if (auto* page = editingPage()) {
        page->insertText(text);
    }
}

void Window::sendBackspace() {
    if (auto* f = editingField())
        f->deleteBackward();
    else if (auto* tv = editingTextView())
        tv->deleteBackward();
    else if (auto* page = editingPage())
        page->deleteBackward();
}

void Window::sendReturn() {
    if (auto* f = editingField())
        f->returnKey();
    else if (auto* tv = editingTextView())
        tv->insertText("\n");
    else if (auto* page = editingPage())
        page->returnKey();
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
QWidget* nativeWidget(Window& w) { return w.impl().widget.get(); }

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
