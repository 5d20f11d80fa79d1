/*
 * Declares the base for interactive views: three state flags, a list of targets, and touch
 * handlers that link them. Subclasses override the virtual setters to react to state changes and
 * call sendActionsForControlEvents for events of their own, as DatePicker does with
 * ControlEventValueChanged. Events and states are both bit masks, but separate ones, and since
 * both are plain unsigned the compiler does not catch a mix-up.
 */
#pragma once
// Controls: enabled/selected/highlighted state and target-action for control events.

#include <functional>
#include <vector>

#include "platform/uikit/View.h"

namespace ui {

// One bit per event, so a target can listen to several: TouchUpInside | TouchUpOutside is 64 + 128
// = 192, and a send of either one matches it.
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

enum ControlState : unsigned {
    // Zero means that no flag is set, so test for it with ==; a test with & is false for each
    // state.
    ControlStateNormal = 0,
    ControlStateHighlighted = 1,
    ControlStateDisabled = 2,
    ControlStateSelected = 4,
};

enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };
enum class ContentHorizontalAlignment { Center, Left, Right, Fill };

class Control : public View {
  public:
    using Action = std::function<void(Control*)>;
    explicit Control(const Rect& frame = Rect());

    // Answers an id for removeTarget.
    int addTarget(Action action, unsigned events);
    void removeTarget(int id);
    void removeAllTargets();
    // True if at least one target shares a bit with the mask; a mask of 0 matches none.
    bool hasTargets(unsigned events) const;
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool on);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool on);
    // Computed from the three flags on each call, so there is no stored mask to keep in step.
    unsigned state() const;
    bool isTracking() const { return tracking_; }

    ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a) {
        vAlign_ = a;
        setNeedsDisplay();
    }
    ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a) {
        hAlign_ = a;
        setNeedsDisplay();
    }

    View* hitTest(Point p) override;
    void touchesBegan(const std::vector<Touch>& touches) override;
    void touchesMoved(const std::vector<Touch>& touches) override;
    void touchesEnded(const std::vector<Touch>& touches) override;
    void touchesCancelled(const std::vector<Touch>& touches) override;

  private:
    struct Target {
        // The value handed out by addTarget and the one thing removeTarget compares, as
        // std::function objects cannot be compared with each other.
        int id;
        Action action;
        unsigned events;
    };
    std::vector<Target> targets_;
    int nextId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    // True from touch-down until the touch ends or is cancelled, also while the finger is outside
    // the bounds.
    bool tracking_ = false;
    ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
    ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
};

}  // namespace ui
