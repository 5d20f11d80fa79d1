/*
 * Turns the touches of one finger into tap, pan and long-press callbacks. The base class records
 * where the touch began and where it is now, in window coordinates, and the subclasses decide from
 * that whether to call fire(). A true result means that the gesture was recognised on that touch
 * step. Subclasses call the base touchBegan or touchEnded first, as it updates the positions they
 * work with.
 */
#include "platform/uikit/GestureRecognizer.h"

#include <cmath>

#include "platform/uikit/detail/Runtime.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) : action_(std::move(action)) {}

Point GestureRecognizer::locationInView(const View* v) const {
    // Without a view the answer is in window coordinates.
    if (!v) return last_;
    return v->convertPointFromView(last_, nullptr);
}

void GestureRecognizer::fire(GestureRecognizerState s) {
    // The state is set first so that the action can read it, and the local pointer keeps the
    // recogniser alive if the action drops the last reference.
    state_ = s;
    auto keep = weak_from_this().lock();
    if (action_) action_(this);
}

bool GestureRecognizer::touchBegan(const Touch& t) {
    touching_ = true;
    start_ = last_ = t.windowLocation;
    state_ = GestureRecognizerState::Possible;
    return false;
}

bool GestureRecognizer::touchMoved(const Touch& t) {
    last_ = t.windowLocation;
    return false;
}

bool GestureRecognizer::touchEnded(const Touch& t) {
    last_ = t.windowLocation;
    touching_ = false;
    return false;
}

void GestureRecognizer::touchCancelled(const Touch&) {
    touching_ = false;
    // Set directly rather than through fire(), so the action is not called for a cancelled touch.
    state_ = GestureRecognizerState::Cancelled;
}

bool TapGestureRecognizer::touchEnded(const Touch& t) {
    GestureRecognizer::touchEnded(t);
    double dx = t.windowLocation.x - start_.x, dy = t.windowLocation.y - start_.y;
    // Up to 10 points of drift still count as a tap: a move by (6, 8) is exactly 10 and passes. A
    // failed state lasts until the next touchBegan.
    if (std::hypot(dx, dy) > 10) {
        state_ = GestureRecognizerState::Failed;
        return false;
    }
    if (delegate() && !delegate()->gestureRecognizerShouldBegin(this)) return false;
    fire(GestureRecognizerState::Ended);
    state_ = GestureRecognizerState::Possible;
    return true;
}

Point PanGestureRecognizer::translationInView(const View*) const {
    // Measured in window coordinates; the view argument plays no part.
    return {last_.x - start_.x, last_.y - start_.y};
}

Point PanGestureRecognizer::velocityInView(const View*) const {
    double dt = lastTime_ - prevTime_;
    // Two samples with the same time would divide by zero, so the velocity is zero then.
    if (dt <= 0) return {};
    return {(last_.x - prev_.x) / dt, (last_.y - prev_.y) / dt};
}

bool PanGestureRecognizer::touchMoved(const Touch& t) {
    // The old sample must be saved before last_ is overwritten. Moving from x = 100 to 110 in 0.02
    // seconds gives 500 points per second.
    prev_ = last_;
    prevTime_ = lastTime_;
    last_ = t.windowLocation;
    lastTime_ = detail::now();
    if (!began_) {
        // The pan starts at 5 points from the start. start_ is not moved then, so a first jump of
        // 6 points reports a translation of 6, not 1.
        if (std::hypot(last_.x - start_.x, last_.y - start_.y) < 5) return false;
        // A refusal leaves began_ false, so the delegate is asked again on the next move.
        if (delegate() && !delegate()->gestureRecognizerShouldBegin(this)) return false;
        began_ = true;
        fire(GestureRecognizerState::Began);
        return true;
    }
    fire(GestureRecognizerState::Changed);
    return true;
}

bool PanGestureRecognizer::touchEnded(const Touch& t) {
    GestureRecognizer::touchEnded(t);
    // A touch that stayed below the threshold ends without a callback.
    if (!began_) return false;
    began_ = false;
    fire(GestureRecognizerState::Ended);
    state_ = GestureRecognizerState::Possible;
    return true;
}

bool LongPressGestureRecognizer::touchBegan(const Touch& t) {
    GestureRecognizer::touchBegan(t);
    startTime_ = detail::now();
    return false;
}

bool LongPressGestureRecognizer::touchEnded(const Touch& t) {
    GestureRecognizer::touchEnded(t);
    // The duration is checked on release, so Began and Ended arrive back to back. With the default
    // minimum of 0.5, a hold of 0.6 fires and one of 0.3 does not.
    if (detail::now() - startTime_ < minimum_) return false;
    fire(GestureRecognizerState::Began);
    fire(GestureRecognizerState::Ended);
    state_ = GestureRecognizerState::Possible;
    return true;
}

}  // namespace ui
