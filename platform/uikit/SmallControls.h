/*
 * Declares a segmented control, a switch, a spinning activity indicator and a progress bar. The
 * first two derive from Control and report changes made by touch through its events, while the
 * other two are plain views that only show state. Appearance setters store the value and ask for a
 * redraw.
 */
#pragma once
// Segmented control, switch, activity indicator and progress bar.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Control.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"

namespace ui {

class SegmentedControl : public Control {
  public:
    explicit SegmentedControl(std::vector<std::string> items = {});

    long numberOfSegments() const { return long(items_.size()); }
    std::string titleForSegmentAtIndex(long i) const;
    void setTitle(const std::string& title, long segment);
    void insertSegmentWithTitle(const std::string& title, long segment, bool animated = false);
    void removeAllSegments();
    // -1 when none is selected.
    long selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(long i);
    Color tintColor() const { return tint_; }
    void setTintColor(const Color& c) {
        tint_ = c;
        setNeedsDisplay();
    }
    bool isMomentary() const { return momentary_; }
    // Turning this on does not clear a selection already made; the next tap does, once its event
    // has been sent.
    void setMomentary(bool on) { momentary_ = on; }

    void touchesEnded(const std::vector<Touch>& touches) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    std::vector<std::string> items_;
    // Either -1 or a valid index into items_; the methods that change the list or the selection
    // keep it so.
    long selected_ = -1;
    Color tint_ = Color::colorWithRed(0, 122 / 255.0, 1);
    bool momentary_ = false;
};

class Switch : public Control {
  public:
    // Only the origin of the frame is used, as the size is fixed at 51 by 31.
    explicit Switch(const Rect& frame = Rect());
    bool isOn() const { return on_; }
    // Sends no value-changed event, so a handler may call it without triggering itself.
    void setOn(bool on, bool animated = false);
    Color onTintColor() const { return onTint_; }
    void setOnTintColor(const Color& c) {
        onTint_ = c;
        setNeedsDisplay();
    }
    void touchesEnded(const std::vector<Touch>& touches) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    bool on_ = false;
    Color onTint_ = Color::colorWithRed(0.3, 0.85, 0.4);
};

// WhiteLarge makes the indicator 37 on a side and the others 20; only Gray changes the colour from
// white.
enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
  public:
    explicit ActivityIndicatorView(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ~ActivityIndicatorView() override;
    ActivityIndicatorViewStyle style() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s);
    Color color() const { return color_; }
    void setColor(const Color& c) {
        color_ = c;
        setNeedsDisplay();
    }
    // Also unhides the view; calling it while already animating has no effect.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    ActivityIndicatorViewStyle style_;
    Color color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    // The timer handle, held as void so that this header needs no timer type; the source file
    // casts it back to cancel it. It is empty while the indicator is stopped.
    std::shared_ptr<void> ticker_;
};

enum class ProgressViewStyle { Default, Bar };

class ProgressView : public View {
  public:
    // Both styles start as the same bar, 150 by 2.
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);
    double progress() const { return progress_; }
    void setProgress(double p, bool animated = false);
    ImagePtr progressImage() const { return progressImage_; }
    void setProgressImage(ImagePtr i) {
        progressImage_ = std::move(i);
        setNeedsDisplay();
    }
    ImagePtr trackImage() const { return trackImage_; }
    void setTrackImage(ImagePtr i) {
        trackImage_ = std::move(i);
        setNeedsDisplay();
    }
    Color progressTintColor() const { return tint_; }
    void setProgressTintColor(const Color& c) {
        tint_ = c;
        setNeedsDisplay();
    }
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    double progress_ = 0;
    // A null image means a flat colour is painted in its place, so tint_ matters only without a
    // progress image.
    ImagePtr progressImage_, trackImage_;
    Color tint_ = Color::colorWithRed(0, 122 / 255.0, 1);
};

}  // namespace ui
