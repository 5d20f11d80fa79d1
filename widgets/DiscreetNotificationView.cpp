/*
 * Draws a small bar that slides in from the top or bottom edge of its host view, with a text and
 * an optional activity indicator. Its position is its state: isShowing compares the centre with
 * the place computed for the current mode and host. Animated changes to a visible or moving bar
 * are collected in queued_; the bar slides out, takes the new content and slides back in, with the
 * animation's name telling animationDidStop which step comes next. The bar must be owned by a
 * shared_ptr to be attached or animated, which initWithText arranges.
 */
#include "widgets/DiscreetNotificationView.h"

#include <cmath>

#include "platform/foundation/Timer.h"
#include "platform/uikit/GraphicsContext.h"

using namespace ui;

namespace widgets {

namespace {
constexpr double kHeight = 30;
}

DiscreetNotificationView::DiscreetNotificationView() : View(Rect()) {}

// A pending timed hide is cancelled along with the bar.
DiscreetNotificationView::~DiscreetNotificationView() { cancelDelayedHide(); }

std::shared_ptr<DiscreetNotificationView> DiscreetNotificationView::initWithText(
    const std::string& text, bool showActivity, int presentationMode, View* host) {
    auto bar = std::make_shared<DiscreetNotificationView>();
    // The host comes first, because the hidden position below is computed from its frame; without
    // a host the bar would be centred on x = 0.
    bar->setView(host);
    bar->setTextLabel(text);
    bar->setShowActivity(showActivity);
    bar->mode_ = presentationMode;
    // The margin on the far side is left flexible, so the bar stays at its own edge when the host
    // changes size.
    if (presentationMode == DiscreetNotificationViewPresentationModeTop)
        bar->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                 AutoresizingFlexibleBottomMargin);
    else if (presentationMode == DiscreetNotificationViewPresentationModeBottom)
        bar->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                 AutoresizingFlexibleTopMargin);
    bar->setCenter(bar->hidingCenter());
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    bar->setUserInteractionEnabled(false);
    bar->setOpaque(false);
    bar->setBackgroundColor(Color::clearColor());
    bar->animating_ = false;
    return bar;
}

Label* DiscreetNotificationView::label() const {
    // The label is made on first use, so callers get one whichever setter or layout pass runs
    // first.
    if (!label_) {
        label_ = std::make_shared<Label>();
        label_->setFont(Font::boldSystemFontOfSize(15));
        label_->setTextColor(Color::whiteColor());
        label_->setShadowColor(Color::blackColor());
        label_->setShadowOffset({0, 1});
        label_->setBaselineAdjustment(BaselineAdjustment::AlignCenters);
        label_->setBackgroundColor(Color::clearColor());
        const_cast<DiscreetNotificationView*>(this)->addSubview(label_);
    }
    return label_.get();
}

void DiscreetNotificationView::setView(View* host) {
    if (host == superview()) return;
    auto self = weak_from_this().lock();
    // addSubview needs a shared pointer to the bar, so on an unshared bar this call changes
    // nothing.
    if (!self) return;
    removeFromSuperview();
    if (host) host->addSubview(self);
    setNeedsLayout();
}

void DiscreetNotificationView::setTextLabel(const std::string& text) {
    label()->setText(text);
    setNeedsLayout();
}

void DiscreetNotificationView::setShowActivity(bool on) {
    // The early return also protects the else branch: it is reached only when an indicator exists.
    if (on == showActivity()) return;
    if (on) {
        activity_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
        activity_->setHidesWhenStopped(false);
        addSubview(activity_);
    } else {
        activity_->removeFromSuperview();
        activity_.reset();
    }
    setNeedsLayout();
}

void DiscreetNotificationView::setTextLabel(const std::string& text, bool animated) {
    // A bar that is hidden and at rest has nothing to animate, so it takes the new text directly.
    // The two methods below choose in the same way.
    if (animated && (isShowing() || animating_))
        changePropretyAnimatedWithKeys({"text"}, {ns::Value(text)});
    else
        setTextLabel(text);
}

void DiscreetNotificationView::setShowActivity(bool on, bool animated) {
    if (animated && (isShowing() || animating_))
        changePropretyAnimatedWithKeys({"activity"}, {ns::Value(on)});
    else
        setShowActivity(on);
}

void DiscreetNotificationView::setTextLabelAndSetShowActivity(const std::string& text, bool on,
                                                              bool animated) {
    if (animated && (isShowing() || animating_)) {
        changePropretyAnimatedWithKeys({"text", "activity"}, {ns::Value(text), ns::Value(on)});
    } else {
        setTextLabel(text);
        setShowActivity(on);
    }
}

void DiscreetNotificationView::setPresentationMode(int mode) {
    if (mode == mode_) return;
    // Must be read before mode_ changes, because isShowing measures against the current mode's
    // position. A visible bar then jumps to the other edge and stays visible; a hidden one stays
    // hidden.
    bool wasShowing = isShowing();
    mode_ = mode;
    if (mode == DiscreetNotificationViewPresentationModeTop)
        setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                            AutoresizingFlexibleBottomMargin);
    else if (mode == DiscreetNotificationViewPresentationModeBottom)
        setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                            AutoresizingFlexibleTopMargin);
    setCenter(wasShowing ? showingCenter() : hidingCenter());
    setNeedsDisplay();
    snapToGrid();
}

Point DiscreetNotificationView::showingCenter() const {
    View* host = superview();
    Rect f = host ? host->frame() : Rect();
    double y = 0;
    if (mode_ == DiscreetNotificationViewPresentationModeTop) y = kHeight / 2;
    // The centre lies half a bar inside the edge: in a host 480 high the bottom bar is centred at
    // 465, and at 495 when hidden.
    if (mode_ == DiscreetNotificationViewPresentationModeBottom) y = f.height() - kHeight / 2;
    return {f.width() / 2, y};
}

Point DiscreetNotificationView::hidingCenter() const {
    View* host = superview();
    Rect f = host ? host->frame() : Rect();
    double y = 0;
    if (mode_ == DiscreetNotificationViewPresentationModeTop) y = -kHeight / 2;
    if (mode_ == DiscreetNotificationViewPresentationModeBottom) y = f.height() + kHeight / 2;
    return {f.width() / 2, y};
}

// Only y is compared, since snapToGrid may shift x by half a point.
bool DiscreetNotificationView::isShowing() const { return center().y == showingCenter().y; }

void DiscreetNotificationView::snapToGrid() {
    Rect f = frame();
    // Centring can give half points: a bar 151 wide in a host 320 wide starts at 84.5, which is
    // rounded to 85 to keep text and edges sharp.
    setFrame(Rect(std::round(f.x()), std::round(f.y()), f.width(), f.height()));
}

void DiscreetNotificationView::layoutSubviews() {
    double a = activity_ ? 1 : 0;
    double iw = activity_ ? activity_->frame().width() : 0;
    // The fixed part is 25 points on each side for the curved ends, plus 5 between indicator and
    // text.
    double base = 50 + 5 * a;
    View* host = superview();
    double hw = host ? host->frame().width() : 0;
    double tw = 0;
    const std::string& text = label()->text();
    if (!text.empty())
        tw = sizeWithFont(text, label()->font(), {std::max(0.0, hw - a * iw - base), kHeight},
                          LineBreakMode::TailTruncation)
                 .width;
    // A text 100 wide with an indicator 20 wide gives 55 + 100 + 20 = 175; the label then runs
    // from 50 to 150 and leaves 25 on the right.
    double w = base + tw + iw;
    Rect want(0, 0, w, kHeight);
    // The size is set only when it differs, so an unchanged layout causes no redraw.
    if (!(bounds() == want)) {
        setBounds(want);
        setNeedsDisplay();
    }
    if (activity_) {
        Rect af = activity_->frame();
        activity_->setFrame(Rect(25, 5, af.width(), af.height()));
        label()->setFrame(Rect(iw + 30, 0, tw, kHeight));
    } else {
        label()->setFrame(Rect(25, 0, tw, kHeight));
    }
    label()->setLineBreakMode(LineBreakMode::TailTruncation);
    snapToGrid();
}

void DiscreetNotificationView::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    double e = 0, f = 0;
    if (mode_ == DiscreetNotificationViewPresentationModeTop) {
        // Here e is the side at the host's edge and f the side facing the content. Putting e one
        // point outside the bounds keeps the outline along the host's edge out of sight.
        e = b.minY() - 1;
        f = b.maxY();
    } else if (mode_ == DiscreetNotificationViewPresentationModeBottom) {
        e = b.maxY() + 1;
        f = b.minY();
    }
    auto path = [&] {
        ctx.beginPath();
        ctx.moveToPoint(b.minX(), e);
        // Each end is an S-curve over 25 points, so the bar is widest at the host's edge and
        // narrows towards the content.
        ctx.addCurveToPoint(b.minX() + 25, e, b.minX(), f, b.minX() + 25, f);
        ctx.addLineToPoint(b.maxX() - 25, f);
        ctx.addCurveToPoint(b.maxX(), f, b.maxX() - 25, e, b.maxX(), e);
        ctx.closePath();
    };
    path();
    ctx.setStrokeColor(Color::blackColor());
    ctx.strokePath();
    // Stroking uses up the current path, so it is built again for the fill.
    path();
    ctx.setFillColor(Color::colorWithWhite(0, 0.8));
    ctx.fillPath();
}

void DiscreetNotificationView::cancelDelayedHide() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
}

void DiscreetNotificationView::show(bool animated) { show(animated, "show"); }
void DiscreetNotificationView::hide(bool animated) { hide(animated, "hide"); }

void DiscreetNotificationView::show(bool animated, const std::string& name) {
    // A show cancels an earlier timed hide, which would otherwise cut the new display short.
    cancelDelayedHide();
    slide(false, animated, name);
}

void DiscreetNotificationView::hide(bool animated, const std::string& name) {
    slide(true, animated, name);
}

void DiscreetNotificationView::slide(bool hiding, bool animated, const std::string& name) {
    // A bar already in the wanted place is left alone, and no completion follows. A hide therefore
    // has to start from a visible bar.
    if (hiding ? !isShowing() : isShowing()) return;
    auto move = [this, hiding] {
        if (hiding) {
            setCenter(hidingCenter());
        } else {
            if (activity_) activity_->startAnimating();
            setCenter(showingCenter());
        }
        snapToGrid();
    };
    // An unshared bar can't be held until the animation ends, so it moves at once and
    // animationDidStop isn't called.
    auto self = std::static_pointer_cast<DiscreetNotificationView>(weak_from_this().lock());
    if (animated && self) {
        animating_ = true;
        View::animateWithDuration(View::defaultAnimationDuration, move,
                                  [self, name](bool) { self->animationDidStop(name); });
    } else {
        move();
    }
    // The label is switched outside the move, so on hiding the text goes at the start of the slide
    // and not at its end.
    label()->setHidden(hiding);
}

void DiscreetNotificationView::animationDidStop(const std::string& name) {
    // Cleared first, so that a chained slide started below keeps its own flag.
    animating_ = false;
    if (name == "hide") {
        if (activity_) activity_->stopAnimating();
    } else if (name == "changeProprety") {
        // The queue is emptied before the changes are applied, so that whatever the following show
        // finds there arrived later.
        ns::Dictionary changes = queued_;
        queued_ = ns::Dictionary();
        for (const auto& key : changes.keys()) {
            if (key == "activity") setShowActivity(changes.get(key).boolValue());
            if (key == "text") setTextLabel(changes.get(key).str());
        }
        // The new text may change the bar's width, so it is laid out while still out of view.
        layoutIfNeeded();
        show(true, "show");
    } else if (name == "show") {
        // Changes that came in during the slide start another round: out, apply, in. An empty
        // queue ends the chain.
        if (!queued_.empty()) hide(true, "changeProprety");
    }
}

void DiscreetNotificationView::changePropretyAnimatedWithKeys(
    const std::vector<std::string>& keys, const std::vector<ns::Value>& values) {
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        queued_.set(keys[i], values[i]);
    // During a slide the changes only wait here; starting a second slide would interfere with the
    // one under way.
    if (!animating_) hide(true, "changeProprety");
}

void DiscreetNotificationView::hideAnimatedAfter(double seconds) {
    cancelDelayedHide();
    // The timer holds the bar weakly, so a pending hide doesn't keep a discarded bar alive.
    std::weak_ptr<View> weak = weak_from_this();
    hideTimer_ = ns::Timer::scheduledTimer(seconds, false, [weak](ns::Timer&) {
        if (auto self = std::static_pointer_cast<DiscreetNotificationView>(weak.lock()))
            self->hideAnimated();
    });
}

void DiscreetNotificationView::showAndDismissAfter(double seconds) {
    // The order matters: show cancels the timer, so starting the timer first would leave the bar
    // on screen.
    showAnimated();
    hideAnimatedAfter(seconds);
}

void DiscreetNotificationView::willMoveToSuperview(View* newSuperview) {
    // Changes still waiting are dropped when the bar leaves its host, so they don't turn up in a
    // later display.
    if (!newSuperview) queued_ = ns::Dictionary();
}

}  // namespace widgets
