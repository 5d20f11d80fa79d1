#pragma once
// The waiting overlay laid over a screen while a request or an upload runs: a dark rounded box
// with an indicator (spinner, progress pie or a given view), a main label and a details label.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"

namespace ns {
class Timer;
}

namespace widgets {

class ProgressHUD;

enum ProgressHUDDisplayMode {
    ProgressHUDModeIndeterminate = 0,
    ProgressHUDModeDeterminate = 1,
    ProgressHUDModeCustomView = 2
};
enum ProgressHUDAnimation { ProgressHUDAnimationFade = 0, ProgressHUDAnimationZoom = 1 };

// Both operations are optional: the overlay calls the first and, when that answers false (not
// handled), the second.
class ProgressHUDDelegate {
  public:
    virtual ~ProgressHUDDelegate() = default;
    virtual bool hudWasHidden(ProgressHUD*) { return false; }
    virtual void hudWasHidden() {}
};

// The round progress pie of the determinate mode.
class RoundProgressView : public ui::View {
  public:
    RoundProgressView();
    float progress() const { return progress_; }
    void setProgress(float p);
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;

  private:
    float progress_ = 0;
};

class ProgressHUD : public ui::View {
  public:
    explicit ProgressHUD(const ui::Rect& frame);
    ~ProgressHUD() override;

    static std::shared_ptr<ProgressHUD> initWithFrame(const ui::Rect& frame);
    // As large as the host and turning with the status bar on a window; not added to the host.
    // A missing host gives nullptr.
    static std::shared_ptr<ProgressHUD> initWithView(ui::View* host);
    static std::shared_ptr<ProgressHUD> initWithWindow(ui::View* window) {
        return initWithView(window);
    }
    // A new overlay added to the view and shown.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(ui::View* view, bool animated);
    // Hides (and removes) the last overlay among the view's direct subviews.
    static bool hideHUDForView(ui::View* view, bool animated);

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    void hideDelayed(bool animated) { hide(animated); }
    // Runs the task on a thread of its own while the overlay is shown; hides when it returns.
    void showWhileExecuting(std::function<void()> task, bool animated);

    ProgressHUDDisplayMode mode() const { return mode_; }
    void setMode(ProgressHUDDisplayMode mode);
    ProgressHUDAnimation animationType() const { return animationType_; }
    void setAnimationType(ProgressHUDAnimation t) { animationType_ = t; }
    ProgressHUDDelegate* delegate() const { return delegate_; }
    void setDelegate(ProgressHUDDelegate* d) { delegate_ = d; }
    const std::optional<std::string>& labelText() const { return labelText_; }
    void setLabelText(std::optional<std::string> text);
    const std::optional<std::string>& detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(std::optional<std::string> text);
    float opacity() const { return opacity_; }
    void setOpacity(float o) { opacity_ = o; }
    ui::Font labelFont() const { return labelFont_; }
    void setLabelFont(const ui::Font& f) { labelFont_ = f; }
    ui::Font detailsLabelFont() const { return detailsFont_; }
    void setDetailsLabelFont(const ui::Font& f) { detailsFont_ = f; }
    float xOffset() const { return xOffset_; }
    void setXOffset(float x) { xOffset_ = x; }
    float yOffset() const { return yOffset_; }
    void setYOffset(float y) { yOffset_ = y; }
    float margin() const { return margin_; }
    void setMargin(float m) { margin_ = m; }
    ui::Size minSize() const { return minSize_; }
    void setMinSize(ui::Size s) { minSize_ = s; }
    bool isSquare() const { return square_; }
    void setSquare(bool on) { square_ = on; }
    bool dimBackground() const { return dim_; }
    void setDimBackground(bool on) { dim_ = on; }
    float graceTime() const { return graceTime_; }
    void setGraceTime(float s) { graceTime_ = s; }
    float minShowTime() const { return minShowTime_; }
    void setMinShowTime(float s) { minShowTime_ = s; }
    bool taskInProgress() const { return taskInProgress_; }
    void setTaskInProgress(bool on) { taskInProgress_ = on; }
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool on) { removeOnHide_ = on; }
    float progress() const { return progress_; }
    void setProgress(float p);
    std::shared_ptr<ui::View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<ui::View> v) { customView_ = std::move(v); }
    std::shared_ptr<ui::View> indicator() const { return indicator_; }
    float width() const { return width_; }
    float height() const { return height_; }
    // Monotonic seconds when the box last became visible.
    std::optional<double> showStarted() const { return showStarted_; }
    ui::Label* label() const { return label_.get(); }
    ui::Label* detailsLabel() const { return detailsLabel_.get(); }
    // The box as drawn (rounded halves away from zero).
    ui::Rect boxRect() const;

    void layoutSubviews() override;
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;
    void removeFromSuperview() override;
    void deviceOrientationDidChange();

  private:
    void updateIndicators();
    void showUsingAnimation(bool animated);
    void hideUsingAnimation(bool animated);
    void done();
    void setTransformForCurrentOrientation(bool animated);
    void startObservingOrientation();
    void stopObservingOrientation();
    void onMain(std::function<void()> work);

    ProgressHUDDisplayMode mode_ = ProgressHUDModeIndeterminate;
    ProgressHUDAnimation animationType_ = ProgressHUDAnimationFade;
    ProgressHUDDelegate* delegate_ = nullptr;
    std::optional<std::string> labelText_, detailsText_;
    float opacity_ = 0.8f;
    ui::Font labelFont_ = ui::Font::boldSystemFontOfSize(16);
    ui::Font detailsFont_ = ui::Font::boldSystemFontOfSize(12);
    float xOffset_ = 0, yOffset_ = 0, margin_ = 20;
    ui::Size minSize_;
    bool square_ = false, dim_ = false;
    float graceTime_ = 0, minShowTime_ = 0;
    bool taskInProgress_ = false, removeOnHide_ = false;
    float progress_ = 0;
    std::shared_ptr<ui::View> customView_, indicator_;
    float width_ = 0, height_ = 0;
    std::shared_ptr<ns::Timer> graceTimer_, minShowTimer_;
    std::optional<double> showStarted_;
    bool useAnimation_ = false;
    std::shared_ptr<ui::Label> label_, detailsLabel_;
    ui::AffineTransform rotationTransform_;
    bool observing_ = false;
};

}  // namespace widgets
