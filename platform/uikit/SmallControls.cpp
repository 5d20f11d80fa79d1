/*
 * Implements four small controls that paint themselves from a few fields. Setters change a field
 * and ask for a redraw, and the next drawRect reads the state afresh. The segmented control and
 * the switch change state when a touch ends inside them and then send the value-changed event,
 * which their setters do not. The activity indicator alone needs a timer, whose ticks only request
 * redraws while the angle comes from the clock.
 */
#include "platform/uikit/SmallControls.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

// ---- segmented control ------------------------------------------------------------------

SegmentedControl::SegmentedControl(std::vector<std::string> items)
    : Control(Rect(0, 0, 60.0 * double(std::max<std::size_t>(1, items.size())), 29)),
      items_(std::move(items)) {}

std::string SegmentedControl::titleForSegmentAtIndex(long i) const {
    // An index out of range gives an empty title instead of an error.
    return i >= 0 && i < long(items_.size()) ? items_[std::size_t(i)] : "";
}

void SegmentedControl::setTitle(const std::string& title, long segment) {
    if (segment >= 0 && segment < long(items_.size())) items_[std::size_t(segment)] = title;
    setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, long segment, bool) {
    // Positions outside the list are moved to its nearest end.
    long at = std::clamp(segment, 0L, long(items_.size()));
    items_.insert(items_.begin() + at, title);
    // Keeps the same segment selected. With segment 1 selected, an insertion at 0 makes it 2; the
    // value -1 is never shifted, since the position is at least 0.
    if (selected_ >= at) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
    items_.clear();
    selected_ = -1;
    setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(long i) {
    // Any index that is out of range clears the selection.
    selected_ = (i >= 0 && i < long(items_.size())) ? i : -1;
    setNeedsDisplay();
}

void SegmentedControl::touchesEnded(const std::vector<Touch>& touches) {
    Control::touchesEnded(touches);
    if (touches.empty() || items_.empty()) return;
    Point p = touches[0].locationInView(this);
    if (!pointInside(p)) return;
    // A control 180 wide with 3 segments has 60 for each, so x = 130 gives 2.17, cut to segment 2.
    // The clamp covers a point at the very right edge, which would give 3.
    long i = std::clamp(long(p.x / (bounds().width() / double(items_.size()))), 0L,
                        long(items_.size()) - 1);
    // Tapping the selected segment again sends no event, except in momentary mode, where each tap
    // counts.
    if (i == selected_ && !momentary_) return;
    selected_ = i;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
    // Cleared only after the event, so that handlers can still read which segment was tapped.
    if (momentary_) selected_ = -1;
}

void SegmentedControl::drawRect(GraphicsContext& ctx, const Rect& b) {
    if (items_.empty()) return;
    double w = b.width() / double(items_.size());
    ctx.setStrokeColor(tint_);
    ctx.setLineWidth(1);
    ctx.beginPath();
    // The inset of half a point keeps the whole of the 1 point line inside the bounds.
    ctx.addRoundedRect(b.insetBy(0.5, 0.5), 4);
    ctx.strokePath();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Rect seg(b.x() + w * double(i), b.y(), w, b.height());
        bool on = long(i) == selected_;
        if (on) {
            ctx.setFillColor(tint_);
            ctx.fillRect(seg.insetBy(1, 1));
        }
        if (i > 0) ctx.strokeLine({seg.x(), seg.y()}, {seg.x(), seg.maxY()});
        ctx.drawText(items_[i], Rect(seg.x(), seg.y() + (seg.height() - 18) / 2, seg.width(), 20),
                     Font::systemFontOfSize(13), on ? Color::whiteColor() : tint_,
                     TextAlignment::Center, LineBreakMode::TailTruncation);
    }
}

// ---- switch -----------------------------------------------------------------------------

Switch::Switch(const Rect& frame) : Control(Rect(frame.x(), frame.y(), 51, 31)) {}

void Switch::setOn(bool on, bool) {
    on_ = on;
    setNeedsDisplay();
}

void Switch::touchesEnded(const std::vector<Touch>& touches) {
    // Worked out before the base class handles the touch, so nothing that runs there can change
    // the answer.
    bool inside = !touches.empty() && pointInside(touches[0].locationInView(this));
    Control::touchesEnded(touches);
    if (!inside) return;
    on_ = !on_;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::drawRect(GraphicsContext& ctx, const Rect& b) {
    ctx.setFillColor(on_ ? onTint_ : Color::colorWithWhite(0.9));
    ctx.beginPath();
    // A radius of half the height rounds the ends into semicircles.
    ctx.addRoundedRect(b, b.height() / 2);
    ctx.fillPath();
    double d = b.height() - 4;
    // The knob keeps a margin of 2 on each side. At 51 by 31 its diameter is 27, and x is 22 when
    // on and 2 when off.
    double x = on_ ? b.maxX() - d - 2 : b.x() + 2;
    ctx.setFillColor(Color::whiteColor());
    ctx.fillEllipseInRect(Rect(x, b.y() + 2, d, d));
}

// ---- activity indicator -----------------------------------------------------------------

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    setActivityIndicatorViewStyle(style);
    setUserInteractionEnabled(false);
    setHidden(true);
    setOpaque(false);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    // A repeating timer would otherwise go on ticking after the view is gone.
    if (ticker_) std::static_pointer_cast<detail::TimerHandle>(ticker_)->cancel();
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s) {
    style_ = s;
    double size = s == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    Rect f = frame();
    setFrame(Rect(f.x(), f.y(), size, size));
    // Choosing a style replaces both the size and a colour set earlier, so a custom colour has to
    // be set afterwards.
    color_ = s == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::startAnimating() {
    // A second start would overwrite the handle of the running timer, which could then no longer
    // be cancelled here.
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    // The timer holds the view weakly and does not keep it alive. This needs a view owned by a
    // shared_ptr; otherwise the lock fails and ticks do nothing.
    std::weak_ptr<View> weak = weak_from_this();
    ticker_ = detail::schedule(1.0 / 12, true, [weak] {
        if (auto v = weak.lock()) v->setNeedsDisplay();
    });
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (ticker_) std::static_pointer_cast<detail::TimerHandle>(ticker_)->cancel();
    ticker_.reset();
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
    hidesWhenStopped_ = on;
    // Applied at once to a stopped indicator: turning the option off makes it visible again.
    if (!animating_) setHidden(on);
}

void ActivityIndicatorView::drawRect(GraphicsContext& ctx, const Rect& b) {
    // Twelve spokes; the bright one turns with the clock.
    int step = animating_ ? int(std::fmod(detail::now() * 12, 12)) : 0;
    double cx = b.midX(), cy = b.midY(), r = std::min(b.width(), b.height()) / 2;
    ctx.setLineCap(LineCap::Round);
    ctx.setLineWidth(r * 0.18);
    for (int i = 0; i < 12; ++i) {
        // Spokes stand 30 degrees apart, and the quarter turn taken off puts spoke 0 at the top.
        double a = i * M_PI / 6 - M_PI / 2;
        // Tells how many steps ago the spoke was the bright one; adding 12 avoids a negative
        // remainder. At step 2, spoke 0 has age 2 and alpha 0.83, while spoke 3 has age 11 and is
        // raised to the floor of 0.2.
        int age = (step - i + 12) % 12;
        ctx.setStrokeColor(color_.withAlpha(std::max(0.2, 1.0 - age / 12.0)));
        ctx.strokeLine({cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45},
                       {cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9});
    }
}

// ---- progress bar -----------------------------------------------------------------------

ProgressView::ProgressView(ProgressViewStyle) : View(Rect(0, 0, 150, 2)) { setOpaque(false); }

void ProgressView::setProgress(double p, bool) {
    // Held between 0 and 1 so the filled part never leaves the track.
    progress_ = std::clamp(p, 0.0, 1.0);
    setNeedsDisplay();
}

void ProgressView::drawRect(GraphicsContext& ctx, const Rect& b) {
    if (trackImage_) {
        ctx.drawImage(*trackImage_, b);
    } else {
        ctx.setFillColor(Color::colorWithWhite(0.85));
        ctx.fillRect(b);
    }
    // A bar 150 wide at progress 0.4 is filled for 60.
    Rect done(b.x(), b.y(), b.width() * progress_, b.height());
    if (progressImage_) {
        ctx.drawImage(*progressImage_, done);
    } else {
        ctx.setFillColor(tint_);
        ctx.fillRect(done);
    }
}

}  // namespace ui
