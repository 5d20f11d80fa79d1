/*
 * Scrolls by moving the origin of the view's own bounds, so the subviews keep their frames.
 * Programmatic scrolling and drags both end in setContentOffset, which informs the subclass hook
 * and then the delegate. A touch becomes a drag at its first move, and lifting the finger settles
 * the offset inside its limits or on a page.
 */
#include "platform/uikit/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

void ScrollView::setContentSize(Size s) {
    contentSize_ = s;
    setNeedsDisplay();
}

void ScrollView::setContentOffset(Point p) {
    Rect b = bounds();
    // An unchanged offset stops here, so neither the hook nor the delegate hears of it.
    if (b.origin == p) return;
    b.origin = p;
    setBounds(b);
    didChangeContentOffset();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Point p, bool animated) {
    // The offset jumps at once; the animated flag only adds the closing callback, which comes even
    // if nothing moved.
    setContentOffset(p);
    if (animated && delegate_) delegate_->scrollViewDidEndScrollingAnimation(this);
}

Point ScrollView::minimumContentOffset() const { return {-inset_.left, -inset_.top}; }

Point ScrollView::maximumContentOffset() const {
    Size b = bounds().size;
    // The outer max keeps the upper limit from dropping below the lower one, as std::clamp
    // requires. Content 300 high in a view of 480 without insets gives max(0, -180) = 0.
    return {std::max(-inset_.left, contentSize_.width + inset_.right - b.width),
            std::max(-inset_.top, contentSize_.height + inset_.bottom - b.height)};
}

void ScrollView::scrollRectToVisible(const Rect& r, bool animated) {
    Rect b = bounds();
    Point o = b.origin;
    // The near edge is tested after the far one, so a rectangle larger than the view ends up
    // aligned at its top left.
    if (r.maxY() > o.y + b.height()) o.y = r.maxY() - b.height();
    if (r.y() < o.y) o.y = r.y();
    if (r.maxX() > o.x + b.width()) o.x = r.maxX() - b.width();
    if (r.x() < o.x) o.x = r.x();
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    o.x = std::clamp(o.x, lo.x, hi.x);
    o.y = std::clamp(o.y, lo.y, hi.y);
    setContentOffset(o, animated);
}

void ScrollView::beginDragging() {
    dragging_ = true;
    if (delegate_) delegate_->scrollViewWillBeginDragging(this);
}

void ScrollView::dragBy(double dx, double dy) {
    if (!scrollEnabled_) return;
    Point o = contentOffset();
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    bool canX = contentSize_.width > bounds().width();
    // The offset moves against the finger: dragging down by 10 lowers y by 10.
    o.x = canX ? o.x - dx : o.x;
    o.y = o.y - dy;
    if (!bounces_) {
        o.x = std::clamp(o.x, lo.x, hi.x);
        o.y = std::clamp(o.y, lo.y, hi.y);
    }
    setContentOffset(o);
}

void ScrollView::endDragging() {
    dragging_ = false;
    if (delegate_) delegate_->scrollViewDidEndDragging(this, false);
    // Settle inside the allowed range (the bounce back), then on a page when paging.
    Point o = contentOffset();
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    Point settled{std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
    if (paging_) {
        double w = bounds().width(), h = bounds().height();
        // With pages 320 wide, an offset of 500 rounds from 1.56 to page 2, or 640. The second
        // clamp is needed because rounding can pass the last allowed offset.
        if (w > 0) settled.x = std::clamp(std::round(settled.x / w) * w, lo.x, hi.x);
        if (h > 0 && contentSize_.height > h)
            settled.y = std::clamp(std::round(settled.y / h) * h, lo.y, hi.y);
    }
    if (!(settled == o)) setContentOffset(settled);
    if (delegate_) delegate_->scrollViewDidEndDecelerating(this);
}

View* ScrollView::hitTest(Point p) { return View::hitTest(p); }

void ScrollView::touchesBegan(const std::vector<Touch>& t) {
    if (t.empty()) return;
    touchDown_ = true;
    lastTouch_ = t[0].windowLocation;
}

void ScrollView::touchesMoved(const std::vector<Touch>& t) {
    if (!touchDown_ || t.empty() || !scrollEnabled_) return;
    Point p = t[0].windowLocation;
    if (!dragging_) beginDragging();
    // Window coordinates are used because they do not shift while the content scrolls under the
    // finger.
    dragBy(p.x - lastTouch_.x, p.y - lastTouch_.y);
    lastTouch_ = p;
}

void ScrollView::touchesEnded(const std::vector<Touch>& t) {
    touchDown_ = false;
    if (dragging_)
        endDragging();
    else
        View::touchesEnded(t);
}

void ScrollView::touchesCancelled(const std::vector<Touch>&) {
    touchDown_ = false;
    if (dragging_) endDragging();
}

void ScrollView::renderIndicators(GraphicsContext&) {}

}  // namespace ui
