#pragma once
// A top-level window: a real Qt window on screen (or offscreen in tests) showing a view tree.

#include <memory>
#include <string>

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

namespace ui {

class ViewController;

class Window : public View {
  public:
    explicit Window(const Rect& frame);
    ~Window() override;

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden);
    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<ViewController>& vc);

    View* firstResponder() const { return firstResponder_; }

    // Touches in window coordinates, as the screen delivers them.
    void sendTouchBegan(Point p);
    void sendTouchMoved(Point p);
    void sendTouchEnded(Point p);
    // A full tap (began and ended at one point). Answers whether a view took the touch.
    bool tapAt(Point p);
    // A mouse wheel turn or a touchpad swipe over a point, in points the content follows (as a
    // finger drawn that way). The innermost scroll view there that can move that way moves; a
    // touchpad's phases drag it as a finger does (it settles, and pages, when the swipe ends).
    // Answers whether a scroll view moved.
    enum class ScrollPhase { None, Began, Changed, Ended };
    bool sendScroll(Point p, double dx, double dy, ScrollPhase phase = ScrollPhase::None);

    // Keyboard input for the first responder (keys its keyboard type lacks are dropped).
    void sendText(const std::string& text);
    void sendBackspace();
    void sendReturn();

    // A picture of what the window shows, at the screen's scale.
    ImagePtr snapshot() const;

    void drawRect(GraphicsContext& context, const Rect& rect) override;

    struct Impl;
    Impl& impl() { return *impl_; }

    // Overlay views (alerts, keyboard) drawn above the controllers.
    View* overlayLayer();

  private:
    friend class View;
    void setFirstResponder(View* v);
    void dispatchTouches(TouchPhase phase, Point p);
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<ViewController> root_;
    View* firstResponder_ = nullptr;
    View* touchView_ = nullptr;
    double level_ = 0;
};

}  // namespace ui
