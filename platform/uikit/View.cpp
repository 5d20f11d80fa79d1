/*
 * Implements the base view: its place in the tree, geometry, animation, drawing, coordinate
 * conversion, touch routing and focus. Setters change the stored values at once; inside an
 * animation transaction they first save the old state, and finishTransaction pairs it with the new
 * one. Drawing then reads blended values through presentation, while layout and hit testing use
 * the stored ones. The subview list runs from back to front, so drawing walks it forwards and hit
 * testing backwards. Animations and open transactions live in file-wide containers keyed by or
 * holding raw pointers, which is why destruction has to clean them up.
 */
#include "platform/uikit/View.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Responder.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

// ---- animations -------------------------------------------------------------------------

namespace {

// The properties that animate. A property missing here, such as the background colour, changes at
// once even inside an animation block.
struct Snapshot {
    Point center;
    Rect bounds;
    double alpha;
    AffineTransform transform;
};
}  // namespace

// Collects the state views had before their first change while this transaction was innermost. The
// final state is read later, in finishTransaction.
struct View::Transaction {
    double duration = 0;
    double delay = 0;
    std::map<View*, Snapshot> before;
};

namespace {
using Transaction = View::Transaction;

// One running animation for a view. Progress is worked out from the clock whenever it is needed,
// so a late or skipped frame does not slow the animation down.
struct Anim {
    double start = 0;
    double duration = 0;
    Snapshot from, to;
};

// One entry per view at most, so a new animation replaces the running one. Keys are raw pointers
// that ~View erases.
std::map<const View*, Anim>& anims() {
    static std::map<const View*, Anim> m;
    return m;
}
// A stack with the innermost transaction last; recordAnimation writes to that one alone. The
// pointers are not owned here.
std::vector<Transaction*>& transactions() {
    static std::vector<Transaction*> t;
    return t;
}
bool g_animationsEnabled = true;
detail::TimerPtr g_ticker;

// Gives 0 before the start time, so a delayed animation holds its old look, and 1 after the end. A
// quarter of the way through, the easing gives 0.0625 * 2.5 = 0.15625, a slow start; halfway gives
// exactly 0.5.
double progressOf(const Anim& a, double now) {
    if (a.duration <= 0) return 1;
    double t = (now - a.start) / a.duration;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t * t * (3 - 2 * t);  // ease in and out
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

Snapshot interpolate(const Snapshot& a, const Snapshot& b, double t) {
    Snapshot s;
    s.center = {lerp(a.center.x, b.center.x, t), lerp(a.center.y, b.center.y, t)};
    s.bounds = Rect(lerp(a.bounds.x(), b.bounds.x(), t), lerp(a.bounds.y(), b.bounds.y(), t),
                    lerp(a.bounds.width(), b.bounds.width(), t),
                    lerp(a.bounds.height(), b.bounds.height(), t));
    s.alpha = lerp(a.alpha, b.alpha, t);
    // Matrix entries are blended one by one, with no angle or scale extracted: a scale going from
    // 1 to 2 is 1.5 at t = 0.5.
    s.transform = {
        lerp(a.transform.a, b.transform.a, t),   lerp(a.transform.b, b.transform.b, t),
        lerp(a.transform.c, b.transform.c, t),   lerp(a.transform.d, b.transform.d, t),
        lerp(a.transform.tx, b.transform.tx, t), lerp(a.transform.ty, b.transform.ty, t)};
    return s;
}

// One repeating timer serves all animations. It asks for a repaint before dropping finished
// entries, so the last repaint shows the final values, and it cancels itself once nothing is left.
// The validity test lets a later animation start a new timer.
void startTicker() {
    if (g_ticker && g_ticker->isValid()) return;
    g_ticker = detail::schedule(1.0 / 60, true, [] {
        detail::requestRepaint();
        double now = detail::now();
        auto& m = anims();
        for (auto it = m.begin(); it != m.end();) {
            if (now >= it->second.start + it->second.duration)
                it = m.erase(it);
            else
                ++it;
        }
        if (m.empty() && g_ticker) {
            g_ticker->cancel();
        }
    });
}

// The pointer leads into the map, so don't keep it past a change to that entry. A finished
// animation may still be found until the ticker removes it.
const Anim* activeAnim(const View* v) {
    auto& m = anims();
    auto it = m.find(v);
    if (it == m.end()) return nullptr;
    return &it->second;
}

}  // namespace

// Setters must call this before they change a value, or the saved start would already be the new
// state. Outside a transaction, or with animations off, it does nothing.
void View::recordAnimation(int) {
    auto& ts = transactions();
    if (ts.empty() || !g_animationsEnabled) return;
    Transaction* t = ts.back();
    // The first change wins: moving a view twice in one block animates from where it was before
    // the block.
    if (t->before.count(this)) return;
    Snapshot s{center_, bounds_, alpha_, transform_};
    // A view caught in mid-animation starts from what is on screen, not from its stored values. If
    // alpha is going from 1 to 0 and has reached 0.5, the new animation begins at 0.5 and there is
    // no jump.
    if (const Anim* a = activeAnim(this)) {
        s = interpolate(a->from, a->to, progressOf(*a, detail::now()));
    }
    t->before[this] = s;
}

void View::animateWithDuration(double duration, const std::function<void()>& animations,
                               const std::function<void(bool)>& completion) {
    animateWithDuration(duration, 0, animations, completion);
}

namespace {
// Old-style blocks opened by beginAnimations and not committed yet.
std::vector<std::unique_ptr<Transaction>>& openBlocks() {
    static std::vector<std::unique_ptr<Transaction>> v;
    return v;
}
// Name and stop callback of an open block. This stack is pushed and popped together with
// openBlocks, so the last entries of both belong to the same block.
struct BlockSettings {
    std::string name;
    std::function<void(const std::string&, bool)> didStop;
};
std::vector<BlockSettings>& blockSettings() {
    static std::vector<BlockSettings> v;
    return v;
}
}  // namespace

// Opens a block that records changes until the matching commitAnimations. openBlocks owns the
// transaction and the other stack borrows its address, which stays the same when the unique_ptr is
// moved.
void View::beginAnimations(const std::string& name) {
    auto t = std::make_unique<Transaction>();
    t->duration = defaultAnimationDuration;
    transactions().push_back(t.get());
    openBlocks().push_back(std::move(t));
    blockSettings().push_back({name, {}});
}

void View::setAnimationDuration(double seconds) {
    // Applies to the innermost open block and is ignored when there is none. The value is read at
    // commit, so it may be set after the views were changed.
    if (!openBlocks().empty()) openBlocks().back()->duration = seconds;
}

void View::setAnimationDelay(double seconds) {
    if (!openBlocks().empty()) openBlocks().back()->delay = seconds;
}

void View::setAnimationDidStop(std::function<void(const std::string&, bool)> fn) {
    if (!blockSettings().empty()) blockSettings().back().didStop = std::move(fn);
}

// Closes the innermost block. The local unique_ptr keeps the transaction alive until
// finishTransaction has read it.
void View::commitAnimations() {
    if (openBlocks().empty()) return;
    std::unique_ptr<Transaction> t = std::move(openBlocks().back());
    openBlocks().pop_back();
    BlockSettings settings = std::move(blockSettings().back());
    blockSettings().pop_back();
    auto& ts = transactions();
    // Removed by address, so the transaction need not be on top of the stack.
    ts.erase(std::remove(ts.begin(), ts.end(), t.get()), ts.end());
    std::function<void(bool)> done;
    if (settings.didStop)
        done = [settings](bool finished) { settings.didStop(settings.name, finished); };
    finishTransaction(*t, done);
}

void View::animateWithDuration(double duration, double delay,
                               const std::function<void()>& animations,
                               const std::function<void(bool)>& completion) {
    // The transaction lives on this stack frame, so its pointer must leave the shared list before
    // the function returns. The animations callback runs right here, and changes it makes are
    // recorded as they happen.
    Transaction t;
    t.duration = duration;
    t.delay = delay;
    transactions().push_back(&t);
    if (animations) animations();
    transactions().pop_back();
    finishTransaction(t, completion);
}

// Takes the present values as the end state and starts an animation for every recorded view. With
// a zero duration or animations switched off none is started, and the new values simply show at
// the next repaint.
void View::finishTransaction(Transaction& t, const std::function<void(bool)>& completion) {
    double duration = t.duration, delay = t.delay;
    double start = detail::now() + std::max(0.0, delay);
    bool any = false;
    if (duration > 0 && g_animationsEnabled) {
        for (auto& [view, before] : t.before) {
            Anim a;
            a.start = start;
            a.duration = duration;
            a.from = before;
            a.to = Snapshot{view->center_, view->bounds_, view->alpha_, view->transform_};
            anims()[view] = a;
            any = true;
        }
    }
    if (any) startTicker();
    detail::requestRepaint();
    // Completion depends on a timer and not on the animations, so it also runs, with true, when
    // nothing was recorded or a later animation replaced this one. A duration of 0.3 and a delay
    // of 0.2 give a call after 0.5 seconds.
    if (completion) {
        // Keep the timer alive until it fires.
        auto holder = std::make_shared<detail::TimerPtr>();
        *holder = detail::schedule(std::max(0.0, duration) + std::max(0.0, delay), false,
                                   [completion, holder]() mutable {
                                       // The callback holds the holder, which holds the timer.
                                       // Resetting it breaks that circle, and the local copy keeps
                                       // the timer alive while its own callback is running.
                                       auto keep = *holder;
                                       holder->reset();
                                       completion(true);
                                   });
    }
}

bool View::areAnimationsEnabled() { return g_animationsEnabled; }
// Turning animations off affects new ones; those already running go on to their end.
void View::setAnimationsEnabled(bool enabled) { g_animationsEnabled = enabled; }

namespace {
// Gives the look of a view at this moment: blended while an animation is in progress, else the
// values passed in. The p < 1 test covers entries that have ended but are still in the map.
Snapshot presentation(const View* v, Point c, Rect b, double a, AffineTransform t) {
    if (const Anim* an = activeAnim(v)) {
        double p = progressOf(*an, detail::now());
        if (p < 1) return interpolate(an->from, an->to, p);
    }
    return Snapshot{c, b, a, t};
}

// Works out the smallest upright box around the transformed bounds, in the superview's space.
// Bounds of 100 by 40 centred on (50, 20) and turned a quarter reach 20 sideways and 50 up and
// down, so the frame is (30, -30, 40, 100). The bounds origin plays no part, as it just shifts the
// content.
Rect frameOf(Point center, const Rect& bounds, const AffineTransform& t) {
    double w = bounds.width(), h = bounds.height();
    if (t.isIdentity()) return Rect(center.x - w / 2, center.y - h / 2, w, h);
    Point corners[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (Point p : corners) {
        Point q = t.apply(p);
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(center.x + minX, center.y + minY, maxX - minX, maxY - minY);
}
}  // namespace

Rect View::presentationFrame() const {
    Snapshot s = presentation(this, center_, bounds_, alpha_, transform_);
    return frameOf(s.center, s.bounds, s.transform);
}
double View::presentationAlpha() const {
    return presentation(this, center_, bounds_, alpha_, transform_).alpha;
}
AffineTransform View::presentationTransform() const {
    return presentation(this, center_, bounds_, alpha_, transform_).transform;
}

// ---- geometry ---------------------------------------------------------------------------

View::View(const Rect& frame) {
    // The frame itself is not stored. Centre and bounds are, and frame() derives it from them and
    // the transform.
    center_ = {frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};
    bounds_ = Rect(0, 0, frame.width(), frame.height());
}

View::~View() {
    // The animation map and open transactions hold raw pointers to this view. Left there,
    // finishTransaction would later read a destroyed object.
    anims().erase(this);
    for (auto* t : transactions()) t->before.erase(this);
    detail::forgetResponder(this);
    // Subviews that live on elsewhere are off screen now.
    for (auto& s : subviews_) {
        s->setSuperview(nullptr);
        s->propagateWindow(nullptr);
    }
    // Recognizers are shared and may outlive the view, so their back pointer is cleared.
    for (auto& r : recognizers_) r->view_ = nullptr;
}

Rect View::frame() const { return frameOf(center_, bounds_, transform_); }

// Splits the frame into a centre and a size: (10, 20, 100, 40) gives centre (60, 40) and size 100
// by 40. The bounds origin is kept, so a scrolled view stays scrolled. A plain move leaves the
// size alone and so needs no new layout.
void View::setFrame(const Rect& frame) {
    recordAnimation(0);
    Size old = bounds_.size;
    center_ = {frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};
    bounds_.size = frame.size;
    if (!(old == frame.size)) {
        resizeSubviews(old);
        setNeedsLayout();
    }
    setNeedsDisplay();
}

// The centre stays put, so a new size grows or shrinks the view around its middle. A new origin
// shifts the content and subviews, which is how scrolling can work.
void View::setBounds(const Rect& bounds) {
    recordAnimation(0);
    Size old = bounds_.size;
    bounds_ = bounds;
    if (!(old == bounds.size)) {
        resizeSubviews(old);
        setNeedsLayout();
    }
    setNeedsDisplay();
}

void View::setCenter(Point c) {
    recordAnimation(0);
    center_ = c;
    setNeedsDisplay();
}

void View::setTransform(const AffineTransform& t) {
    recordAnimation(0);
    transform_ = t;
    setNeedsDisplay();
}

void View::setHidden(bool hidden) {
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    // A hidden view should not keep the focus, so a first responder inside it is told to resign.
    if (hidden) detail::resignInside(this);
    setNeedsDisplay();
}

void View::setAlpha(double alpha) {
    recordAnimation(0);
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    setNeedsDisplay();
}

void View::setBackgroundColor(const Color& c) {
    backgroundColor_ = c;
    setNeedsDisplay();
}

// Shares a size change equally among the flexible parts on both axes. If the parent grows from 100
// to 130 and the child has a flexible left margin and width, x and width gain 15 each. A flexible
// trailing margin counts in the division, but its share needs no storing because it follows from
// the rest.
void View::resizeSubviews(Size old) {
    if (!autoresizesSubviews_) return;
    double dw = bounds_.width() - old.width, dh = bounds_.height() - old.height;
    if (dw == 0 && dh == 0) return;
    for (auto& s : subviews_) {
        unsigned m = s->autoresizingMask_;
        if (m == 0) continue;
        Rect f = s->frame();
        auto distribute = [](double delta, double& lead, double& size, double& trail, bool fl,
                             bool fs, bool ft) {
            int n = int(fl) + int(fs) + int(ft);
            if (n == 0) return;
            double part = delta / n;
            if (fl) lead += part;
            if (fs) size += part;
            (void)trail;
        };
        double x = f.x(), w = f.width(), y = f.y(), h = f.height(), dummy = 0;
        distribute(dw, x, w, dummy, m & AutoresizingFlexibleLeftMargin,
                   m & AutoresizingFlexibleWidth, m & AutoresizingFlexibleRightMargin);
        distribute(dh, y, h, dummy, m & AutoresizingFlexibleTopMargin,
                   m & AutoresizingFlexibleHeight, m & AutoresizingFlexibleBottomMargin);
        // Going through setFrame passes the change on to deeper levels and records it, so children
        // animate along with a parent resized in a block.
        s->setFrame(Rect(x, y, w, h));
    }
}

// Searches depth first and tests the view itself before its subviews, so with duplicate tags the
// first one on that path is returned.
View* View::viewWithTag(int tag) {
    if (tag_ == tag) return this;
    for (auto& s : subviews_)
        if (View* v = s->viewWithTag(tag)) return v;
    return nullptr;
}

// ---- tree -------------------------------------------------------------------------------

Window* View::window() const { return window_; }

void View::setSuperview(View* v) { superview_ = v; }

void View::propagateWindow(Window* w) {
    // A subtree shares one window, so an equal pointer means there is nothing to do below either.
    // This also keeps the window hooks quiet when a view moves within the same window.
    if (window_ == w) return;
    willMoveToWindow(w);
    window_ = w;
    for (auto& s : subviews_) s->propagateWindow(w);
    didMoveToWindow();
}

void View::insertSubview(const ViewPtr& view, std::size_t index) {
    if (!view || view.get() == this) return;
    ViewPtr keep = view;
    // Already a child: this is a mere reordering, so no move hooks run and the window is
    // untouched.
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t cur = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        // Taking the view out shifts later ones down by one. In [A, B, C], putting A above B asks
        // for index 2; after the removal that becomes 1 and the result is [B, A, C].
        if (index > cur) --index;
        subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
        setNeedsDisplay();
        return;
    }
    view->willMoveToSuperview(this);
    // The view is taken from its old parent directly, without removeFromSuperview. That way it
    // does not pass through a null window or lose the focus on the way to its new place.
    if (view->superview_) {
        View* old = view->superview_;
        old->willRemoveSubview(view.get());
        auto& ov = old->subviews_;
        ov.erase(std::remove(ov.begin(), ov.end(), view), ov.end());
    }
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    view->superview_ = this;
    // A window is the root of its tree and hands itself down; other views hand down the window
    // they are in, which may be null.
    view->propagateWindow(dynamic_cast<Window*>(this) ? static_cast<Window*>(this) : window_);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    view->setNeedsLayout();
    setNeedsDisplay();
}

void View::addSubview(const ViewPtr& view) { insertSubview(view, subviews_.size()); }

void View::insertSubviewBelow(const ViewPtr& view, const View* sibling) {
    // A lower index is further back, so taking the sibling's own index puts the view just behind
    // it. An unknown sibling sends the view to the front.
    for (std::size_t i = 0; i < subviews_.size(); ++i)
        if (subviews_[i].get() == sibling) return insertSubview(view, i);
    addSubview(view);
}

void View::insertSubviewAbove(const ViewPtr& view, const View* sibling) {
    for (std::size_t i = 0; i < subviews_.size(); ++i)
        if (subviews_[i].get() == sibling) return insertSubview(view, i + 1);
    addSubview(view);
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const ViewPtr& p) { return p.get() == view; });
    if (it == subviews_.end()) return;
    ViewPtr v = *it;
    subviews_.erase(it);
    subviews_.push_back(v);
    setNeedsDisplay();
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const ViewPtr& p) { return p.get() == view; });
    if (it == subviews_.end()) return;
    ViewPtr v = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), v);
    setNeedsDisplay();
}

void View::removeFromSuperview() {
    View* old = superview_;
    if (!old) return;
    // The parent's list may hold the last reference, so this one keeps the view alive through the
    // erase and the hooks after it. It is empty if no shared_ptr owns the view.
    ViewPtr keep = weak_from_this().lock();
    // Focus is given up while the view is still attached, so handlers see an intact tree.
    detail::resignInside(this);
    willMoveToSuperview(nullptr);
    old->willRemoveSubview(this);
    auto& ov = old->subviews_;
    ov.erase(
        std::remove_if(ov.begin(), ov.end(), [&](const ViewPtr& p) { return p.get() == this; }),
        ov.end());
    superview_ = nullptr;
    propagateWindow(nullptr);
    didMoveToSuperview();
    old->setNeedsDisplay();
}

void View::removeAllSubviews() {
    // Removal edits subviews_, so the loop runs over a copy.
    auto copy = subviews_;
    for (auto& s : copy) s->removeFromSuperview();
}

// A view counts as its own descendant, which endEditing relies on when it is itself the first
// responder.
bool View::isDescendantOfView(const View* v) const {
    for (const View* p = this; p; p = p->superview_)
        if (p == v) return true;
    return false;
}

// Empty hooks for subclasses. The "will" hooks run before the matching pointer or list changes,
// the "did" hooks after it.
void View::willMoveToSuperview(View*) {}
void View::didMoveToSuperview() {}
void View::willMoveToWindow(Window*) {}
void View::didMoveToWindow() {}
void View::didAddSubview(View*) {}
void View::willRemoveSubview(View*) {}

// ---- layout and drawing -----------------------------------------------------------------

void View::setNeedsLayout() {
    // Just marks the view, so many changes before the next layoutIfNeeded cost one layoutSubviews
    // call.
    needsLayout_ = true;
    detail::requestRepaint();
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before the call, so a setNeedsLayout made during layout survives for the next
        // pass.
        needsLayout_ = false;
        ViewPtr keep = weak_from_this().lock();
        layoutSubviews();
    }
    // Parents are laid out first, since resizing a child marks it and the loop then reaches it in
    // the same pass. The copy allows layout code to add or remove subviews.
    auto copy = subviews_;
    for (auto& s : copy) s->layoutIfNeeded();
}

void View::layoutSubviews() {}

void View::setNeedsDisplay() {
    if (window_) detail::requestRepaint();
}

void View::drawRect(GraphicsContext&, const Rect&) {}

Size View::sizeThatFits(Size) const { return bounds_.size; }

void View::sizeToFit() {
    Size s = sizeThatFits(bounds_.size);
    Rect f = frame();
    setFrame(Rect(f.x(), f.y(), s.width, s.height));
}

// Expects the painter to be in the superview's bounds space and leaves it as it was found. The
// order is shadow, background, own drawing, subviews, border.
void View::renderHierarchy(GraphicsContext& ctx) {
    if (hidden_) return;
    Snapshot s = presentation(this, center_, bounds_, alpha_, transform_);
    if (s.alpha <= 0.001) return;
    QPainter* p = ctx.impl().painter;
    p->save();
    const AffineTransform& t = s.transform;
    // Moves to the centre, applies the transform there, then steps back by half the size. The
    // transform thus turns and scales around the middle, and (0, 0) ends up as the view's top left
    // corner.
    p->translate(s.center.x, s.center.y);
    if (!t.isIdentity()) p->setTransform(QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty), true);
    double w = s.bounds.width(), h = s.bounds.height();
    p->translate(-w / 2, -h / 2);
    // Opacity multiplies down the tree: 0.5 inside 0.5 paints at 0.25.
    p->setOpacity(p->opacity() * s.alpha);
    QRectF local(0, 0, w, h);
    QPainterPath shape;
    if (layer_.cornerRadius > 0)
        shape.addRoundedRect(local, layer_.cornerRadius, layer_.cornerRadius);
    else
        shape.addRect(local);
    if (layer_.shadowOpacity > 0) {
        QColor sc = detail::toQColor(layer_.shadowColor);
        sc.setAlphaF(float(sc.alphaF() * layer_.shadowOpacity));
        p->fillPath(shape.translated(layer_.shadowOffset.width, layer_.shadowOffset.height), sc);
    }
    if (backgroundColor_.pattern) {
        // Tiles laid in points from the view's corner (a texture brush ignores the scale the
        // window paints at, and its tiles came out half size).
        const QImage& img = backgroundColor_.pattern->impl().image;
        double sc = backgroundColor_.pattern->scale();
        double tw = img.width() / sc, th = img.height() / sc;
        p->save();
        p->setClipPath(shape, Qt::IntersectClip);
        // Tiles of almost no size are skipped, since a step of zero would keep the loops from
        // ending. An image 40 pixels wide at scale 2 gives tiles 20 points wide.
        if (tw > 0.5 && th > 0.5)
            for (double y = 0; y < h; y += th)
                for (double x = 0; x < w; x += tw) p->drawImage(QRectF(x, y, tw, th), img);
        p->restore();
    } else if (!backgroundColor_.isClear()) {
        if (layer_.cornerRadius > 0)
            p->fillPath(shape, detail::toQColor(backgroundColor_));
        else
            detail::fillRectIn(*p, local, detail::toQColor(backgroundColor_));
    }
    p->save();
    // The clip covers the view's own drawing and its subviews. It is lifted before the border,
    // which therefore lies on top of both.
    if (clipsToBounds_ || layer_.masksToBounds) p->setClipPath(shape, Qt::IntersectClip);
    // Applies the scroll position: with a bounds origin of (0, 100), content at y = 100 appears at
    // the top edge.
    p->translate(-s.bounds.x(), -s.bounds.y());
    {
        // Pens, clips or transforms set in drawRect are undone here so that they don't reach the
        // subviews.
        p->save();
        drawRect(ctx, s.bounds);
        p->restore();
    }
    auto copy = subviews_;
    for (auto& sub : copy) sub->renderHierarchy(ctx);
    p->restore();
    if (layer_.borderWidth > 0) {
        QPen pen(detail::toQColor(layer_.borderColor), layer_.borderWidth);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // A pen paints half its width on either side of the line. Moving the path in by that half,
        // 1 for a border of 2, keeps the border within the view.
        double in = layer_.borderWidth / 2;
        QRectF r = local.adjusted(in, in, -in, -in);
        if (layer_.cornerRadius > 0)
            p->drawRoundedRect(r, layer_.cornerRadius, layer_.cornerRadius);
        else
            p->drawRect(r);
    }
    p->restore();
}

// ---- coordinates ------------------------------------------------------------------------

namespace {
// From a view's bounds space to its superview's bounds space.
Point toSuper(const View* v, Point q) {
    // Takes the offset from the middle of the bounds, transforms it and adds the centre. With
    // bounds of 100 by 40, centre (60, 40) and no transform, (0, 0) becomes (10, 20). Stored
    // values are used, so a running animation has no effect.
    Rect b = v->bounds();
    Point c = v->center();
    AffineTransform t = v->transform();
    Point local{q.x - b.x() - b.width() / 2, q.y - b.y() - b.height() / 2};
    Point m = t.apply(local);
    return {c.x + m.x, c.y + m.y};
}
Point fromSuper(const View* v, Point p) {
    Rect b = v->bounds();
    Point c = v->center();
    AffineTransform t = v->transform();
    Point d{p.x - c.x - t.tx, p.y - c.y - t.ty};
    double det = t.a * t.d - t.b * t.c;
    Point local = d;
    // Inverts the matrix to undo toSuper. A scale of zero has no inverse, so the offset is then
    // used as it is instead of dividing by zero.
    if (std::fabs(det) > 1e-12) {
        local = {(t.d * d.x - t.c * d.y) / det, (-t.b * d.x + t.a * d.y) / det};
    }
    return {local.x + b.x() + b.width() / 2, local.y + b.y() + b.height() / 2};
}
// To the root of the tree (window coordinates when the root is a window).
Point toRoot(const View* v, Point p) {
    // Stops at the view without a superview, whose own centre and transform are not applied.
    for (const View* cur = v; cur->superview(); cur = cur->superview()) p = toSuper(cur, p);
    return p;
}
Point fromRoot(const View* v, Point p) {
    // The chain is gathered from the view upwards but has to be applied from the root down, hence
    // the reverse walk.
    std::vector<const View*> chain;
    for (const View* cur = v; cur->superview(); cur = cur->superview()) chain.push_back(cur);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = fromSuper(*it, p);
    return p;
}
}  // namespace

// Goes by way of the root, so the views need not be related within their tree. A null target means
// root coordinates.
Point View::convertPointToView(Point p, const View* to) const {
    Point r = toRoot(this, p);
    return to ? fromRoot(to, r) : r;
}
Point View::convertPointFromView(Point p, const View* from) const {
    Point r = from ? toRoot(from, p) : p;
    return fromRoot(this, r);
}
Rect View::convertRectToView(const Rect& r, const View* to) const {
    Point a = convertPointToView(r.origin, to);
    Point b = convertPointToView({r.maxX(), r.maxY()}, to);
    // Two opposite corners are converted. A mirrored or turned view can swap their order, so min
    // and fabs restore a proper origin and a positive size.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}
Rect View::convertRectFromView(const Rect& r, const View* from) const {
    Point a = convertPointFromView(r.origin, from);
    Point b = convertPointFromView({r.maxX(), r.maxY()}, from);
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

Point Touch::locationInView(const View* v) const {
    if (!v) return windowLocation;
    return v->convertPointFromView(windowLocation, nullptr);
}

// ---- touches ----------------------------------------------------------------------------

View* View::hitTest(Point p) {
    // The stored alpha counts, so a view fading out to 0 stops taking touches as soon as the fade
    // begins.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
    // Tested before the subviews, so a part of a child that sticks out of its parent can't be hit.
    if (!pointInside(p)) return nullptr;
    // Goes from front to back, so the topmost of overlapping subviews wins. The view itself
    // answers when no subview does.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        View* sub = it->get();
        if (View* hit = sub->hitTest(fromSuper(sub, p))) return hit;
    }
    return this;
}

bool View::pointInside(Point p) const { return bounds_.contains(p); }

void View::touchesBegan(const std::vector<Touch>& t) {
    // Unhandled touches climb to the superview. An override that doesn't call the base method ends
    // the climb there.
    if (superview_) superview_->touchesBegan(t);
}
void View::touchesMoved(const std::vector<Touch>& t) {
    if (superview_) superview_->touchesMoved(t);
}
void View::touchesEnded(const std::vector<Touch>& t) {
    if (superview_) superview_->touchesEnded(t);
}
void View::touchesCancelled(const std::vector<Touch>& t) {
    if (superview_) superview_->touchesCancelled(t);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& r) {
    if (!r) return;
    // A recognizer belongs to one view at a time, so it is first taken from its former one. Adding
    // it twice to the same view has no further effect.
    if (r->view_ && r->view_ != this) r->view_->removeGestureRecognizer(r.get());
    r->view_ = this;
    if (std::find(recognizers_.begin(), recognizers_.end(), r) == recognizers_.end())
        recognizers_.push_back(r);
}

void View::removeGestureRecognizer(const GestureRecognizer* r) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                           [&](const auto& p) { return p.get() == r; });
    if (it == recognizers_.end()) return;
    (*it)->view_ = nullptr;
    recognizers_.erase(it);
}

// ---- first responder --------------------------------------------------------------------

bool View::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    return detail::makeFirstResponder(this);
}

bool View::resignFirstResponder() {
    // Does nothing when another view has the focus, yet still answers true, because this view is
    // then not holding it.
    if (detail::firstResponder() == this) detail::clearFirstResponder();
    return true;
}

bool View::isFirstResponder() const { return detail::firstResponder() == this; }

bool View::endEditing(bool) {
    // Ends editing if the focus lies in this subtree. The answer is false when the focused view
    // refuses, as a text view does when its delegate says no.
    View* f = detail::firstResponder();
    if (f && f->isDescendantOfView(this)) return f->resignFirstResponder();
    return true;
}

}  // namespace ui
