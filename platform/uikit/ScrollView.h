/*
 * Declares the scrolling view and the delegate that follows it. The offset is stored as the origin
 * of the bounds, while content size and insets set the limits it settles in. Touch handlers feed
 * beginDragging, dragBy and endDragging, which must be called in that order by other drivers as
 * well. Subclasses react to movement through didChangeContentOffset.
 */
#pragma once
// A view whose content is larger than itself: offset, insets, paging, delegate.

#include "platform/uikit/View.h"

namespace ui {

class ScrollView;

// The callbacks do nothing by default, so a delegate overrides just those it needs.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    // The finger lifted; decelerate tells whether the content still glides on.
    virtual void scrollViewDidEndDragging(ScrollView*, bool /*decelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
};

class ScrollView : public View {
  public:
    explicit ScrollView(const Rect& frame = Rect());

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s);
    // Changing the bounds origin directly also scrolls, but without the hook and the delegate call
    // that setContentOffset makes.
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point p);
    void setContentOffset(Point p, bool animated);
    EdgeInsets contentInset() const { return inset_; }
    // Stores the insets without moving the content; the current offset is held to the new limits
    // at a later clamp, such as the end of a drag.
    void setContentInset(EdgeInsets e) { inset_ = e; }
    EdgeInsets scrollIndicatorInsets() const { return indicatorInset_; }
    void setScrollIndicatorInsets(EdgeInsets e) { indicatorInset_ = e; }
    bool showsVerticalScrollIndicator() const { return showsV_; }
    void setShowsVerticalScrollIndicator(bool on) { showsV_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsH_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsH_ = on; }
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool on) { paging_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return alwaysBounceV_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceV_ = on; }
    double minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(double z) { minZoom_ = z; }
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double z) { maxZoom_ = z; }
    bool isDragging() const { return dragging_; }
    // Always false, because endDragging settles the content within the same call and reports no
    // glide.
    bool isDecelerating() const { return false; }
    // Becomes true with the first move of the finger, not when it touches down.
    bool isTracking() const { return dragging_; }

    ScrollViewDelegate* delegate() const { return delegate_; }
    // The delegate is not owned. It has to outlive the view or be reset to null before it goes
    // away.
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }

    // Scrolls the least needed to show the rectangle (content coordinates).
    void scrollRectToVisible(const Rect& r, bool animated);
    // The offsets the content may take with the insets (bounces aside).
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    // A drag by a finger, as the screen does it; the driver uses it too.
    void beginDragging();
    // Takes the movement of the finger since the last call, not a new offset; without bouncing the
    // result is held inside the limits.
    void dragBy(double dx, double dy);
    void endDragging();

    void touchesBegan(const std::vector<Touch>& touches) override;
    void touchesMoved(const std::vector<Touch>& touches) override;
    void touchesEnded(const std::vector<Touch>& touches) override;
    void touchesCancelled(const std::vector<Touch>& touches) override;
    View* hitTest(Point p) override;
    void renderIndicators(GraphicsContext& context);

  protected:
    // Runs after the bounds have moved and before the delegate is told, so a subclass can bring
    // its content up to date first.
    virtual void didChangeContentOffset() {}

  private:
    Size contentSize_;
    EdgeInsets inset_, indicatorInset_;
    bool showsV_ = true, showsH_ = true, paging_ = false, scrollEnabled_ = true;
    bool bounces_ = true, alwaysBounceV_ = false;
    double minZoom_ = 1, maxZoom_ = 1;
    bool dragging_ = false;
    // Set from touch down to lift, while dragging_ needs a move as well; the difference is what
    // separates a tap from a drag.
    bool touchDown_ = false;
    // In window coordinates, updated after each handled move so that dragBy gets only the latest
    // step.
    Point lastTouch_;
    ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace ui
