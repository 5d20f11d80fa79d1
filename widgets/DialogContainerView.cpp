/*
 * Wraps the caller's view in a centred box on a dimmed overlay and animates it in and out. show
 * builds the box through createContainerView, which sets the shared button sizes before
 * addButtonsToView uses them, then attaches the overlay to the parent or to the last window. A tap
 * goes to the delegate and then to the block; the dialog starts as its own delegate, and in that
 * role it closes itself. show and close work only on a dialog owned by a shared_ptr.
 */
#include "widgets/DialogContainerView.h"

#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"

using namespace ui;

namespace widgets {

namespace {
// createContainerView rewrites both heights for the dialog being shown, so they describe the
// latest one built. They are 0 until then, and again after a dialog without buttons.
double g_buttonHeight = 0;
double g_spacerHeight = 0;

double orientationAngle() {
    switch (Application::sharedApplication().statusBarOrientation()) {
        case InterfaceOrientation::PortraitUpsideDown:
            return M_PI;
        case InterfaceOrientation::LandscapeRight:
            return M_PI / 2;
        case InterfaceOrientation::LandscapeLeft:
            return 3 * M_PI / 2;
        default:
            return 0;
    }
}
}  // namespace

double DialogContainerView::buttonHeight() { return g_buttonHeight; }
double DialogContainerView::buttonSpacerHeight() { return g_spacerHeight; }

DialogContainerView::DialogContainerView(View* parentView)
    : View(parentView ? parentView->frame() : Screen::mainScreen().bounds()),
      parentView_(parentView),
      delegate_(this) {
    // The observer block holds a bare this, so the destructor must remove it; otherwise a later
    // rotation would call into a destroyed dialog.
    ns::NotificationCenter::defaultCenter().addObserver(
        this, DeviceOrientationDidChangeNotification,
        [this](const ns::Notification&) { deviceOrientationDidChange(); });
}

DialogContainerView::~DialogContainerView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<View> DialogContainerView::createContainerView() {
    bool titles = !buttonTitles_.empty();
    g_buttonHeight = titles ? 50 : 0;
    g_spacerHeight = titles ? 1 : 0;
    // Without a caller's view an empty 300 by 150 one takes its place, so the sizes below always
    // have a frame to work from.
    if (!containerView_) containerView_ = std::make_shared<View>(Rect(0, 0, 300, 150));
    Rect cf = containerView_->frame();
    double bw = cf.width();
    // The box is the content plus the button row and its line: content of 300 by 150 with buttons
    // gives 150 + 50 + 1 = 201 high. On a 320 by 480 screen its origin is then (10, 139.5).
    double bh = cf.height() + g_buttonHeight + g_spacerHeight;
    Size screen = Screen::mainScreen().bounds().size;
    // In landscape the sides are swapped: bounds of 320 by 480 become 480 by 320, measured before
    // show turns the overlay.
    if (isLandscape(Application::sharedApplication().statusBarOrientation()))
        screen = {screen.height, screen.width};
    // This replaces the frame taken in the constructor, so the overlay gets the screen's size with
    // a parent view too.
    setFrame(Rect(0, 0, screen.width, screen.height));

    auto box =
        std::make_shared<View>(Rect((screen.width - bw) / 2, (screen.height - bh) / 2, bw, bh));
    box->setBackgroundColor(Color::whiteColor());
    LayerStyle& l = box->layer();
    l.cornerRadius = 0;
    l.borderColor = Color::colorWithRed(198 / 255.0, 198 / 255.0, 198 / 255.0, 1);
    l.borderWidth = 1;
    l.shadowRadius = 5;
    l.shadowOpacity = 0.1;
    l.shadowOffset = {-2.5, -2.5};
    l.shadowColor = Color::blackColor();

    // The line lies just above the buttons, at 201 - 50 - 1 - 0.6 = 149.4 in that example. Without
    // buttons its height is 0.
    auto line = std::make_shared<View>(
        Rect(0, bh - g_buttonHeight - g_spacerHeight - 0.6, bw, g_spacerHeight));
    line->setAlpha(0.4);
    line->setBackgroundColor(Color::lightGrayColor());
    box->addSubview(line);
    box->addSubview(containerView_);
    addButtonsToView(box.get());
    return box;
}

void DialogContainerView::addButtonsToView(View* box) {
    if (buttonTitles_.empty()) return;
    double n = double(buttonTitles_.size());
    // Titles share the width equally: two titles in a box 300 wide get 150 each, with a separator
    // at x = 150.
    double bw = box->bounds().width() / n;
    double bh = box->bounds().height();
    for (std::size_t i = 0; i < buttonTitles_.size(); ++i) {
        auto b = std::make_shared<Button>(
            Rect(double(i) * bw, bh - g_buttonHeight, bw, g_buttonHeight), ButtonType::Custom);
        b->addTarget(
            [this](Control* c) { dialogContainerButtonTouchUpInside(static_cast<Button*>(c)); },
            ControlEventTouchUpInside);
        // The tag carries the button's position, which the tap handler reports as the index.
        b->setTag(int(i));
        b->setTitle(buttonTitles_[i]);
        b->setTitleColor(Color::colorWithRed(0, 0.5, 1, 1));
        b->setTitleColor(Color::colorWithRed(0.2, 0.2, 0.2, 0.5), ControlStateHighlighted);
        b->titleLabel()->setFont(Font::boldSystemFontOfSize(14));
        b->layer().cornerRadius = 0;
        box->addSubview(b);
        if (i + 1 < buttonTitles_.size()) {
            auto sep = std::make_shared<View>(
                Rect(double(i + 1) * bw, b->frame().y() - 1, 1, g_buttonHeight));
            sep->setBackgroundColor(Color::lightGrayColor());
            sep->setAlpha(0.4);
            box->addSubview(sep);
        }
    }
}

void DialogContainerView::applyMotionEffects() {
    // The tilt effect needs a motion sensor; the box keeps still here.
    motionApplied_ = true;
}

void DialogContainerView::show() {
    auto self = weak_from_this().lock();
    if (!self) return;  // the window keeps only shared dialogs
    dialogView_ = createContainerView();
    double scale = Screen::mainScreen().scale();
    dialogView_->layer().shouldRasterize = true;
    // Rasterized layers need the screen's scale; at the default scale of 1 they would look blurred
    // on a denser screen.
    dialogView_->layer().rasterizationScale = scale;
    layer().shouldRasterize = true;
    layer().rasterizationScale = scale;
    if (useMotionEffects_) applyMotionEffects();
    // The box starts half transparent and 1.3 times too large; the animation at the end brings it
    // to full opacity and normal size.
    dialogView_->setAlpha(0.5);
    dialogView_->setTransform(AffineTransform::makeScale(1.3, 1.3));
    setBackgroundColor(Color::colorWithRed(0, 0, 0, 0));
    addSubview(dialogView_);
    if (parentView_) {
        parentView_->addSubview(self);
    } else {
        // On a window the overlay turns itself to match the status bar. An overlay of 480 by 320
        // turned by a quarter has a frame of 320 by 480, so its centre goes to (160, 240).
        setTransform(AffineTransform::makeRotation(orientationAngle()));
        // Frame origin to (0, 0), size kept: moving the centre keeps the turned bounds.
        Rect f = frame();
        setCenter({f.width() / 2, f.height() / 2});
        const auto& windows = Application::sharedApplication().windows();
        if (!windows.empty()) windows.back()->addSubview(self);
    }
    View::animateWithDuration(0.2, 0,
                              [this] {
                                  setBackgroundColor(Color::colorWithRed(0, 0, 0, 0.4));
                                  dialogView_->setAlpha(1);
                                  dialogView_->setTransform(AffineTransform::makeScale(1, 1));
                              },
                              {});
}

void DialogContainerView::close() {
    auto self = weak_from_this().lock();
    // Nothing happens before the first show, since there is no box yet.
    if (!dialogView_ || !self) return;
    AffineTransform t0 = dialogView_->transform();
    // Starts from the box's own transform, so it shrinks upright.
    dialogView_->setTransform(t0);
    dialogView_->setAlpha(1);
    auto box = dialogView_;
    View::animateWithDuration(
        0.2, 0,
        [this, box, t0] {
            setBackgroundColor(Color::colorWithRed(0, 0, 0, 0));
            box->setTransform(AffineTransform::makeScale(0.6, 0.6).concat(t0));
            box->setAlpha(0);
        },
        [self](bool) {
            self->removeAllSubviews();
            self->removeFromSuperview();
        });
}

void DialogContainerView::dialogContainerButtonTouchUpInside(Button* button) {
    // Keeps the dialog alive through both calls, because the delegate may close it or drop its
    // last reference.
    auto self = weak_from_this().lock();
    long index = button->tag();
    if (delegate_) delegate_->dialogContainerButtonTouchUpInside(this, index);
    if (onButton_) onButton_(this, index);
}

void DialogContainerView::dialogContainerButtonTouchUpInside(DialogContainerView*, long) {
    // Reached while the dialog is its own delegate. Once setDelegate names another one, a tap no
    // longer closes the dialog by itself, and the delegate or the block has to call close.
    close();
}

void DialogContainerView::deviceOrientationDidChange() {
    if (parentView_ || !dialogView_) return;
    double target = orientationAngle();
    double r = transform().rotationAngle();
    auto box = dialogView_;
    // Only the box turns, not the overlay, so the overlay's own angle is subtracted. Shown at a
    // quarter turn and then rotated to portrait, the box gets 0 - 90 = -90 degrees and stands
    // upright again.
    View::animateWithDuration(
        0.2, [box, target, r] { box->setTransform(AffineTransform::makeRotation(target - r)); });
}

}  // namespace widgets
