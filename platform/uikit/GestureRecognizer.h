/*
 * Declares a base recogniser with one action, an optional delegate and four virtual touch
 * handlers, plus three subclasses that override the handlers they need. Touches are fed in as
 * began, moved, then ended or cancelled, and touchBegan must come first because it sets the start
 * point and resets the state. Results go out through fire(), which calls the action with the
 * recogniser itself, so the action can ask it for state and position.
 */
#pragma once
// Tap, pan and long-press recognisers attached to views.

#include <functional>
#include <memory>

#include "platform/uikit/View.h"

namespace ui {

class GestureRecognizer;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Both questions default to yes, so a delegate overrides just the ones it cares about.
class GestureRecognizerDelegate {
  public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer*) { return true; }
    // Whether the recogniser may see this touch; false lets it pass to the views below.
    virtual bool gestureRecognizer(GestureRecognizer*, const Touch&) { return true; }
};

// Hold it in a shared_ptr: fire() locks weak_from_this() to survive its own action, and without
// shared ownership that lock is null and protects nothing.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
  public:
    using Action = std::function<void(GestureRecognizer*)>;
    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer() = default;

    // Replaces the current action; there is one slot, not a list as in Control.
    void addTarget(Action action) { action_ = std::move(action); }
    View* view() const { return view_; }
    GestureRecognizerDelegate* delegate() const { return delegate_; }
    // The delegate is not owned, so it must outlive the recogniser or be reset to null first. The
    // tap and pan code checks for null before asking it.
    void setDelegate(GestureRecognizerDelegate* d) { delegate_ = d; }
    bool isEnabled() const { return enabled_; }
    // The touch handlers here do not look at this flag, so whoever feeds them touches has to test
    // it.
    void setEnabled(bool on) { enabled_ = on; }
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool on) { cancelsTouches_ = on; }
    GestureRecognizerState state() const { return state_; }
    Point locationInView(const View* v) const;
    // One touch is tracked, so the answer is 1 between its begin and its end or cancel, else 0.
    int numberOfTouches() const { return touching_ ? 1 : 0; }

    // Touch handling by the window; answer whether the recogniser recognised the gesture.
    virtual bool touchBegan(const Touch& t);
    virtual bool touchMoved(const Touch& t);
    virtual bool touchEnded(const Touch& t);
    virtual void touchCancelled(const Touch& t);

  protected:
    void fire(GestureRecognizerState s);
    // Both points are in window coordinates; locationInView converts when asked.
    Point last_;
    Point start_;
    bool touching_ = false;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;

  private:
    // Lets View set view_, for which there is no public setter.
    friend class View;
    View* view_ = nullptr;
    GestureRecognizerDelegate* delegate_ = nullptr;
    Action action_;
    bool enabled_ = true;
    bool cancelsTouches_ = true;
};

class TapGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = n; }
    bool touchEnded(const Touch& t) override;

  private:
    int taps_ = 1;
};

class PanGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    Point translationInView(const View* v) const;
    // Points per second from the last two samples.
    Point velocityInView(const View* v) const;
    bool touchMoved(const Touch& t) override;
    bool touchEnded(const Touch& t) override;

  private:
    // True once Began has been sent, so that Changed and Ended are not sent without it.
    bool began_ = false;
    Point prev_;
    // Times of the last two moves, read from detail::now() and paired with prev_ and last_.
    double prevTime_ = 0, lastTime_ = 0;
};

class LongPressGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double s) { minimum_ = s; }
    bool touchBegan(const Touch& t) override;
    bool touchEnded(const Touch& t) override;

  private:
    // Compared with a difference of two detail::now() readings, so it uses the same unit.
    double minimum_ = 0.5;
    double startTime_ = 0;
};

}  // namespace ui
