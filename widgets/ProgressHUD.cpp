/*
 * Draws and times a waiting overlay above a host view. Setters pass their changes to the main
 * thread and ask for layout and drawing; layout places the indicator and labels and leaves the box
 * size that drawing then uses. Showing may wait for a grace time and hiding for a minimum visible
 * time, and both end in an alpha change, after which the delegate is told and the overlay
 * optionally removed. Timers, animations and the task thread hold a shared pointer to the overlay,
 * so it should be owned by one.
 */
#include "widgets/ProgressHUD.h"

#include <cmath>
#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/Window.h"

using namespace ui;

// ---- round progress pie -----------------------------------------------------------------

namespace widgets {

RoundProgressView::RoundProgressView() : View(Rect(0, 0, 37, 37)) {
    setBackgroundColor(Color::clearColor());
    setOpaque(false);
}

void RoundProgressView::setProgress(float p) {
    progress_ = p;
    setNeedsDisplay();
}

void RoundProgressView::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    Rect r = b.insetBy(2, 2);
    ctx.setStrokeColor(Color::whiteColor());
    ctx.setFillColor(Color::colorWithWhite(1, 0.1));
    ctx.setLineWidth(2);
    ctx.fillEllipseInRect(r);
    ctx.strokeEllipseInRect(r);
    ctx.setFillColor(Color::colorWithWhite(1, 1));
    // Starting at the centre makes the filled path a sector instead of a cap. The angle runs from
    // the top: progress 0.25 ends at -pi/2 + pi/2 = 0, a quarter filled up to the right-hand side.
    // The 37 point view gives a radius of 16.5.
    Point c{b.width() / 2, b.height() / 2};
    float radius = float(b.width() - 4) / 2;
    float start = float(-M_PI / 2);
    float end = progress_ * 2 * float(M_PI) + start;
    ctx.beginPath();
    ctx.moveToPoint(c.x, c.y);
    ctx.addArc(c.x, c.y, radius, start, end, 0);
    ctx.closePath();
    ctx.fillPath();
}

// ---- overlay ----------------------------------------------------------------------------

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) {
    setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                        AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    setOpaque(false);
    setBackgroundColor(Color::clearColor());
    // The overlay is transparent until it is shown. The two labels are created here but become
    // subviews only when layout has text for them.
    setAlpha(0);
    label_ = std::make_shared<Label>(bounds());
    detailsLabel_ = std::make_shared<Label>(bounds());
}

// The notification handler captures a plain this, so it must be unregistered before the object
// goes.
ProgressHUD::~ProgressHUD() { stopObservingOrientation(); }

std::shared_ptr<ProgressHUD> ProgressHUD::initWithFrame(const Rect& frame) {
    auto hud = std::make_shared<ProgressHUD>(frame);
    // The mode is set here and not in the constructor because a change from another thread is
    // queued through weak_from_this(), which is empty until a shared pointer owns the object.
    hud->setMode(ProgressHUDModeIndeterminate);
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::initWithView(View* host) {
    // A missing host is a caller's mistake: answered with no overlay rather than a throw.
    if (!host) return nullptr;
    auto hud = initWithFrame(host->bounds());
    // The overlay has no superview yet, so this turn works on the bounds just copied from the
    // window.
    if (dynamic_cast<Window*>(host)) hud->setTransformForCurrentOrientation(false);
    hud->startObservingOrientation();
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(View* view, bool animated) {
    auto hud = initWithView(view);
    // This check also guards the use of view below, since a null view yields no overlay.
    if (!hud) return nullptr;
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

bool ProgressHUD::hideHUDForView(View* view, bool animated) {
    if (!view) return false;
    std::shared_ptr<ProgressHUD> last;
    // Subviews are walked to the end, so with several overlays the last one in the list is hidden.
    for (auto& v : view->subviews())
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(v)) last = hud;
    if (!last) return false;
    last->setRemoveFromSuperViewOnHide(true);
    last->hide(animated);
    return true;
}

void ProgressHUD::onMain(std::function<void()> work) {
    if (ns::isMainThread()) {
        work();
        return;
    }
    // Queued work captures a plain this. Locking the weak pointer keeps the overlay alive while
    // the work runs, and drops the work if the overlay has gone by then.
    std::weak_ptr<View> weak = weak_from_this();
    ns::mainQueue().async([weak, work = std::move(work)] {
        if (auto self = weak.lock()) work();
    });
}

void ProgressHUD::setMode(ProgressHUDDisplayMode mode) {
    onMain([this, mode] {
        // Indeterminate is the initial value of mode_, so setting it must not return early: the
        // first call is what creates the spinner. For the custom mode, the view has to be given
        // before the mode, since a repeated call with the same mode does nothing.
        if (mode_ != ProgressHUDModeIndeterminate && mode_ == mode) return;
        mode_ = mode;
        updateIndicators();
        setNeedsLayout();
        setNeedsDisplay();
    });
}

void ProgressHUD::setLabelText(std::optional<std::string> text) {
    onMain([this, text = std::move(text)] {
        labelText_ = text;
        setNeedsLayout();
        setNeedsDisplay();
    });
}

void ProgressHUD::setDetailsLabelText(std::optional<std::string> text) {
    onMain([this, text = std::move(text)] {
        // The details are laid out only when there is a main label as well.
        detailsText_ = text;
        setNeedsLayout();
        setNeedsDisplay();
    });
}

void ProgressHUD::setProgress(float p) {
    onMain([this, p] {
        progress_ = p;
        // The value is stored in every mode but passed on only to the pie of the determinate mode.
        if (mode_ == ProgressHUDModeDeterminate) {
            if (auto* pie = dynamic_cast<RoundProgressView*>(indicator_.get())) pie->setProgress(p);
            setNeedsDisplay();
        }
    });
}

void ProgressHUD::updateIndicators() {
    if (indicator_) indicator_->removeFromSuperview();
    // Custom mode without a view falls through to the spinner, so there is always an indicator to
    // add.
    if (mode_ == ProgressHUDModeCustomView && customView_) {
        indicator_ = customView_;
    } else if (mode_ == ProgressHUDModeDeterminate) {
        indicator_ = std::make_shared<RoundProgressView>();
    } else {
        auto spinner =
            std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
        spinner->startAnimating();
        indicator_ = spinner;
    }
    addSubview(indicator_);
}

void ProgressHUD::layoutSubviews() {
    float W = float(bounds().width()), H = float(bounds().height());
    float m = margin_;
    float iw = 0, ih = 0;
    if (indicator_) {
        iw = float(indicator_->bounds().width());
        ih = float(indicator_->bounds().height());
    }
    // The box starts as the indicator plus a margin all round and grows with each text. In a 320
    // by 480 view with margin 20, a 37 point indicator gives a 77 by 77 box and an indicator
    // origin of (141, 221).
    width_ = iw + 2 * m;
    height_ = ih + 2 * m;
    float ix = std::floor((W - iw) / 2) + xOffset_;
    float iy = std::floor((H - ih) / 2) + yOffset_;
    if (labelText_) {
        Size ls = sizeWithFont(*labelText_, labelFont_);
        // The limit of four margins leaves one on each side inside the box and one outside: at
        // width 320 the text gets at most 240 and the box 280.
        float lw = std::min(float(ls.width), W - 4 * m);
        float lh = float(ls.height);
        label_->setFont(labelFont_);
        label_->setAdjustsFontSizeToFitWidth(false);
        label_->setTextAlignment(TextAlignment::Center);
        label_->setOpaque(false);
        label_->setBackgroundColor(Color::clearColor());
        label_->setTextColor(Color::whiteColor());
        label_->setText(*labelText_);
        if (width_ < lw + 2 * m) width_ = lw + 2 * m;
        // Each text adds its height and a gap of 4, and what is above moves up by half of that to
        // stay centred. A 100 by 20 label makes the box 140 by 101, lifts the indicator from 221
        // to 209 and puts the label at 209 + 37 + 4 = 250.
        height_ += lh + 4;
        iy -= std::floor(lh / 2 + 2);
        float lx = std::floor((W - lw) / 2) + xOffset_;
        float ly = std::floor(ih + iy + 4);
        if (detailsText_) {
            detailsLabel_->setFont(detailsFont_);
            detailsLabel_->setAdjustsFontSizeToFitWidth(false);
            detailsLabel_->setTextAlignment(TextAlignment::Center);
            detailsLabel_->setOpaque(false);
            detailsLabel_->setBackgroundColor(Color::clearColor());
            detailsLabel_->setTextColor(Color::whiteColor());
            detailsLabel_->setText(*detailsText_);
            detailsLabel_->setNumberOfLines(0);
            detailsLabel_->setLineBreakMode(LineBreakMode::WordWrap);
            // The details may wrap into the height still free, here 480 - 101 - 40 = 339; the
            // lower bound of 0 keeps a small view from giving a negative height.
            Size ds = sizeWithFont(*detailsText_, detailsFont_,
                                   {W - 4 * m, std::max(0.0f, H - height_ - 2 * m)},
                                   detailsLabel_->lineBreakMode());
            float dw = float(ds.width), dh = float(ds.height);
            if (width_ < dw) width_ = dw + 2 * m;
            height_ += dh + 4;
            // Details 30 high lift both indicator and label by 17, to 192 and 233, and start at
            // 233 + 20 + 4 = 257.
            float d = std::floor(dh / 2 + 2);
            iy -= d;
            ly -= d;
            detailsLabel_->setFrame(Rect(std::floor((W - dw) / 2) + xOffset_, ly + lh + 4, dw, dh));
            if (detailsLabel_->superview() != this) addSubview(detailsLabel_);
        }
        label_->setFrame(Rect(lx, ly, lw, lh));
        if (label_->superview() != this) addSubview(label_);
    }
    // The indicator is framed only now because both texts may have changed iy.
    if (indicator_) indicator_->setFrame(Rect(ix, iy, iw, ih));
    if (square_) {
        // The shorter side grows to the longer one, but only if it fits the view less two margins:
        // 140 by 135 becomes 140 by 140, while a 300 high box in a 320 wide view keeps its width.
        float s = std::max(width_, height_);
        if (s <= W - 2 * m) width_ = s;
        if (s <= H - 2 * m) height_ = s;
    }
    // The minimum size comes last, so it wins over the limits above.
    if (width_ < float(minSize_.width)) width_ = float(minSize_.width);
    if (height_ < float(minSize_.height)) height_ = float(minSize_.height);
}

Rect ProgressHUD::boxRect() const {
    float W = float(bounds().width()), H = float(bounds().height());
    return Rect(std::round((W - width_) / 2) + xOffset_, std::round((H - height_) / 2) + yOffset_,
                width_, height_);
}

void ProgressHUD::drawRect(GraphicsContext& ctx, const Rect&) {
    double W = bounds().width(), H = bounds().height();
    if (dim_) {
        // Dimming covers the whole view, clear in the middle and darker outwards, and is painted
        // before the box so that the box lies on top.
        ctx.drawRadialGradient({W / 2, H / 2}, 0, std::min(W, H), Color::colorWithWhite(0, 0),
                               Color::colorWithWhite(0, 0.75));
    }
    Rect r = boxRect();
    const double rad = 10;
    ctx.setFillColor(Color::colorWithWhite(0, opacity_));
    ctx.beginPath();
    // The path runs clockwise from the top edge; each arc is joined to the one before by a
    // straight side.
    ctx.moveToPoint(r.minX() + rad, r.minY());
    ctx.addArc(r.maxX() - rad, r.minY() + rad, rad, 3 * M_PI / 2, 0, 0);
    ctx.addArc(r.maxX() - rad, r.maxY() - rad, rad, 0, M_PI / 2, 0);
    ctx.addArc(r.minX() + rad, r.maxY() - rad, rad, M_PI / 2, M_PI, 0);
    ctx.addArc(r.minX() + rad, r.minY() + rad, rad, M_PI, 3 * M_PI / 2, 0);
    ctx.closePath();
    ctx.fillPath();
}

void ProgressHUD::show(bool animated) {
    useAnimation_ = animated;
    auto self = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    if (graceTime_ > 0 && self) {
        graceTimer_ = ns::Timer::scheduledTimer(graceTime_, false, [self](ns::Timer&) {
            // When the grace time ends, the box appears only if the task flag is still set, so
            // short work never shows it. Callers using a grace time without showWhileExecuting
            // must set the flag themselves.
            if (!self->taskInProgress_) return;
            self->setNeedsDisplay();
            self->showUsingAnimation(self->useAnimation_);
        });
        return;
    }
    setNeedsDisplay();
    showUsingAnimation(useAnimation_);
}

void ProgressHUD::showUsingAnimation(bool animated) {
    if (animated) {
        setAlpha(0);
        // Scaling is combined with the stored rotation, so a turned overlay zooms without losing
        // its orientation.
        if (animationType_ == ProgressHUDAnimationZoom)
            setTransform(rotationTransform_.concat(AffineTransform::makeScale(1.5, 1.5)));
        showStarted_ = ns::clock().now();
        View::animateWithDuration(0.30, [this] {
            setAlpha(1);
            if (animationType_ == ProgressHUDAnimationZoom) setTransform(rotationTransform_);
        });
    } else {
        setAlpha(0);
        showStarted_ = ns::clock().now();
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated) {
    useAnimation_ = animated;
    // A box that has never appeared has no start time and is hidden at once. Otherwise the rest is
    // waited out: with a minimum of 0.5 seconds and 0.2 shown, the timer runs for 0.3.
    if (minShowTime_ > 0 && showStarted_) {
        double shown = ns::clock().now() - *showStarted_;
        auto self = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
        if (shown < minShowTime_ && self) {
            minShowTimer_ = ns::Timer::scheduledTimer(
                minShowTime_ - shown, false,
                [self](ns::Timer&) { self->hideUsingAnimation(self->useAnimation_); });
            return;
        }
    }
    hideUsingAnimation(useAnimation_);
}

void ProgressHUD::hide(bool animated, double afterDelay) {
    auto self = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    if (!self) return;
    // The timer ends in the ordinary hide, so the minimum visible time still applies after the
    // delay.
    ns::Timer::scheduledTimer(afterDelay, false,
                              [self, animated](ns::Timer&) { self->hideDelayed(animated); });
}

void ProgressHUD::hideUsingAnimation(bool animated) {
    auto self = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    if (animated && self) {
        View::animateWithDuration(
            0.30,
            [this] {
                if (animationType_ == ProgressHUDAnimationZoom)
                    setTransform(rotationTransform_.concat(AffineTransform::makeScale(0.5, 0.5)));
                // The fade stops just short of 0; done() sets the final value when the animation
                // completes. The completion holds a shared pointer, so the overlay is still there
                // for it.
                setAlpha(0.02);
            },
            [self](bool) { self->done(); });
    } else {
        setAlpha(0);
        done();
    }
}

void ProgressHUD::done() {
    // The delegate or the removal may release the last outside owner; this reference keeps the
    // object alive to the end of the method.
    auto keep = weak_from_this().lock();
    setAlpha(0);
    if (delegate_ && !delegate_->hudWasHidden(this)) delegate_->hudWasHidden();
    if (removeOnHide_) removeFromSuperview();
}

void ProgressHUD::showWhileExecuting(std::function<void()> task, bool animated) {
    auto self = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    if (!self) return;  // the task thread keeps the overlay alive: it must be shared
    // The flag is set before show(), whose grace timer depends on it.
    taskInProgress_ = true;
    std::thread([self, task = std::move(task)]() mutable {
        // The task runs off the main thread and must not throw: an exception leaving a std::thread
        // ends the program.
        if (task) task();
        // The overlay goes back to the main thread to be cleaned up (and released) there.
        ns::mainQueue().async([self = std::move(self)] {
            self->taskInProgress_ = false;
            self->indicator_.reset();
            self->hide(self->useAnimation_);
        });
    }).detach();
    // Called on the main thread, this runs before the queued cleanup can, however quickly the task
    // returns.
    show(animated);
}

void ProgressHUD::removeFromSuperview() {
    // Registration happens only in initWithView, so an overlay that has been removed no longer
    // follows the orientation.
    stopObservingOrientation();
    View::removeFromSuperview();
}

void ProgressHUD::startObservingOrientation() {
    if (observing_) return;
    observing_ = true;
    ns::NotificationCenter::defaultCenter().addObserver(
        this, DeviceOrientationDidChangeNotification,
        [this](const ns::Notification&) { deviceOrientationDidChange(); });
}

void ProgressHUD::stopObservingOrientation() {
    if (!observing_) return;
    observing_ = false;
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ProgressHUD::deviceOrientationDidChange() {
    View* sup = superview();
    if (!sup) return;
    // On a window the overlay has to rotate itself; in any other view it only takes over the new
    // bounds.
    if (dynamic_cast<Window*>(sup)) {
        setTransformForCurrentOrientation(true);
    } else {
        setBounds(sup->bounds());
        setNeedsDisplay();
    }
}

void ProgressHUD::setTransformForCurrentOrientation(bool animated) {
    InterfaceOrientation o = Application::sharedApplication().statusBarOrientation();
    if (View* sup = superview()) {
        // Starting again from the superview's bounds matters because the landscape branch swaps
        // width and height; without it a second landscape turn would swap them back.
        setBounds(sup->bounds());
        setNeedsDisplay();
    }
    float degrees = 0;
    if (isLandscape(o)) {
        degrees = o == InterfaceOrientation::LandscapeRight ? 90 : -90;
        Rect b = bounds();
        // In a 320 by 480 window the bounds become 480 by 320, which covers the window again once
        // rotated by 90 degrees.
        setBounds(Rect(0, 0, b.height(), b.width()));
    } else if (o == InterfaceOrientation::PortraitUpsideDown) {
        degrees = 180;
    }
    // The rotation is stored because the zoom animations build on it. Portrait gives 0 degrees,
    // which undoes an earlier turn.
    rotationTransform_ = AffineTransform::makeRotation(degrees * float(M_PI) / 180);
    if (animated)
        View::animateWithDuration(View::defaultAnimationDuration,
                                  [this] { setTransform(rotationTransform_); });
    else
        setTransform(rotationTransform_);
}

}  // namespace widgets
