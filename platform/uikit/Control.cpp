/*
 * Turns touches into control events and hands them to the registered actions. A touch that begins
 * sets tracking_, and the later handlers do nothing without it, so a drag, up or cancel event
 * follows a touch-down. The handlers switch the highlight through the virtual setter before
 * sending the event, so an action sees the new state.
 */
#include "platform/uikit/Control.h"

#include <algorithm>

namespace ui {

Control::Control(const Rect& frame) : View(frame) {}

int Control::addTarget(Action action, unsigned events) {
    // Ids count up from 1 and are not reused, so an old id cannot remove a later target.
    int id = nextId_++;
    targets_.push_back({id, std::move(action), events});
    return id;
}

void Control::removeTarget(int id) {
    // An unknown id matches nothing and leaves the list as it was.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Target& t) { return t.id == id; }),
                   targets_.end());
}

void Control::removeAllTargets() { targets_.clear(); }

bool Control::hasTargets(unsigned events) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return (t.events & events) != 0; });
}

void Control::sendActionsForControlEvents(unsigned events) {
    // An action may drop the last outside reference to this control; the local pointer keeps it
    // alive until the loop ends.
    ViewPtr keep = weak_from_this().lock();
    // A target removed by an earlier action still runs in this round, and one added now waits for
    // the next event.
    auto copy = targets_;  // an action may add or remove targets
    // A target runs once per send even if several of its bits match, and an empty action is
    // skipped because calling an empty std::function throws.
    for (auto& t : copy)
        if ((t.events & events) && t.action) t.action(this);
}

void Control::setEnabled(bool on) {
    enabled_ = on;
    setNeedsDisplay();
}
void Control::setSelected(bool on) {
    selected_ = on;
    setNeedsDisplay();
}
void Control::setHighlighted(bool on) {
    highlighted_ = on;
    setNeedsDisplay();
}

unsigned Control::state() const {
    // The flags combine: disabled and selected together give 2 | 4 = 6.
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

View* Control::hitTest(Point p) {
    if (!enabled_) {
        // A disabled control takes no touches, but neither do its subviews pass them on.
        if (isHidden() || !isUserInteractionEnabled() || !pointInside(p)) return nullptr;
        return nullptr;
    }
    return View::hitTest(p);
}

void Control::touchesBegan(const std::vector<Touch>&) {
    tracking_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(const std::vector<Touch>& touches) {
    if (!tracking_ || touches.empty()) return;
    bool inside = pointInside(touches[0].locationInView(this));
    // Calls the setter just when the finger crosses the edge, which spares a redraw on each move;
    // the drag event below is still sent every time.
    if (inside != isHighlighted()) setHighlighted(inside);
    sendActionsForControlEvents(inside ? ControlEventTouchDragInside
                                       : ControlEventTouchDragOutside);
}

void Control::touchesEnded(const std::vector<Touch>& touches) {
    if (!tracking_) return;
    ViewPtr keep = weak_from_this().lock();
    tracking_ = false;
    setHighlighted(false);
    // An end without touch data counts as inside, and so as a press.
    bool inside = touches.empty() || pointInside(touches[0].locationInView(this));
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const std::vector<Touch>&) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

}  // namespace ui
