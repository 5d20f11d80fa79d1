#pragma once
// The view tree: frames and bounds in points, tags, hidden, alpha, colours, layer styling,
// transforms, touches, layout, drawing and simple timed animations.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Color.h"
#include "platform/uikit/Geometry.h"

namespace ui {

class View;
class Window;
class GraphicsContext;
class GestureRecognizer;
using ViewPtr = std::shared_ptr<View>;

enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1,
    AutoresizingFlexibleWidth = 2,
    AutoresizingFlexibleRightMargin = 4,
    AutoresizingFlexibleTopMargin = 8,
    AutoresizingFlexibleHeight = 16,
    AutoresizingFlexibleBottomMargin = 32,
};

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    Point windowLocation;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    View* view = nullptr;  // the view hit when the touch began
    Window* window = nullptr;
    Point locationInView(const View* v) const;
};

// Layer styling (what the platform keeps on the view's layer).
struct LayerStyle {
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::blackColor();
    bool masksToBounds = false;
    Color shadowColor = Color::blackColor();
    double shadowOpacity = 0;
    double shadowRadius = 3;
    Size shadowOffset{0, -3};
    bool shouldRasterize = false;
    double rasterizationScale = 1;
};

class View : public std::enable_shared_from_this<View> {
  public:
    explicit View(const Rect& frame = Rect());
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. The frame is in the superview's coordinates; bounds.origin is the scroll offset.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point c);
    AffineTransform transform() const { return transform_; }
    void setTransform(const AffineTransform& t);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view or the first descendant (depth first) with the tag.
    View* viewWithTag(int tag);

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) {
        clipsToBounds_ = clips;
        setNeedsDisplay();
    }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
    bool isMultipleTouchEnabled() const { return multipleTouch_; }
    void setMultipleTouchEnabled(bool on) { multipleTouch_ = on; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode m) {
        contentMode_ = m;
        setNeedsDisplay();
    }
    LayerStyle& layer() {
        setNeedsDisplay();
        return layer_;
    }
    const LayerStyle& layer() const { return layer_; }

    // The tree.
    View* superview() const { return superview_; }
    const std::vector<ViewPtr>& subviews() const { return subviews_; }
    void addSubview(const ViewPtr& view);
    void insertSubview(const ViewPtr& view, std::size_t index);
    void insertSubviewBelow(const ViewPtr& view, const View* sibling);
    void insertSubviewAbove(const ViewPtr& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    virtual void removeFromSuperview();
    void removeAllSubviews();
    bool isDescendantOfView(const View* v) const;
    Window* window() const;
    ViewPtr sharedSelf() { return weak_from_this().lock(); }

    // Called around tree changes.
    virtual void willMoveToSuperview(View* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(Window* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(View* subview);
    virtual void willRemoveSubview(View* subview);

    // Layout and drawing.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews();
    void setNeedsDisplay();
    // Draws the view's own content inside its bounds (background and border are drawn around).
    virtual void drawRect(GraphicsContext& context, const Rect& rect);
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // Coordinates.
    Point convertPointToView(Point p, const View* to) const;
    Point convertPointFromView(Point p, const View* from) const;
    Rect convertRectToView(const Rect& r, const View* to) const;
    Rect convertRectFromView(const Rect& r, const View* from) const;

    // Touches.
    virtual View* hitTest(Point p);
    virtual bool pointInside(Point p) const;
    virtual void touchesBegan(const std::vector<Touch>& touches);
    virtual void touchesMoved(const std::vector<Touch>& touches);
    virtual void touchesEnded(const std::vector<Touch>& touches);
    virtual void touchesCancelled(const std::vector<Touch>& touches);

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }

    // First responder (text input).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder inside this view's tree.
    bool endEditing(bool force);

    // Animations: the model values change at once; the screen shows them moving over the
    // duration; completion runs when it is over (with true) through the run loop's timers.
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    const std::function<void(bool)>& completion = {});
    static void animateWithDuration(double duration, double delay,
                                    const std::function<void()>& animations,
                                    const std::function<void(bool)>& completion);
    static constexpr double defaultAnimationDuration = 0.2;
    // The old block form: changes between begin and commit animate together; the did-stop
    // function hears the block's name when it is over.
    static void beginAnimations(const std::string& name);
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationDidStop(std::function<void(const std::string& name, bool finished)> fn);
    static void commitAnimations();
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);

    // What the screen shows now (the animated value during an animation).
    Rect presentationFrame() const;
    double presentationAlpha() const;
    AffineTransform presentationTransform() const;

    // Draws this view and its subviews (used by windows and snapshots).
    void renderHierarchy(GraphicsContext& context);

    struct Transaction;

  private:
    friend class Window;
    static void finishTransaction(Transaction& t, const std::function<void(bool)>& completion);
    void setSuperview(View* v);
    void propagateWindow(Window* w);
    void resizeSubviews(Size oldSize);
    void recordAnimation(int property);

    Point center_;
    Rect bounds_;
    AffineTransform transform_;
    int tag_ = 0;
    bool hidden_ = false;
    double alpha_ = 1;
    bool opaque_ = true;
    Color backgroundColor_;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool multipleTouch_ = false;
    unsigned autoresizingMask_ = 0;
    bool autoresizesSubviews_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    LayerStyle layer_;
    bool needsLayout_ = true;
    View* superview_ = nullptr;
    Window* window_ = nullptr;
    std::vector<ViewPtr> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
};

template <class T>
T* viewCast(View* v) {
    return dynamic_cast<T*>(v);
}

}  // namespace ui
