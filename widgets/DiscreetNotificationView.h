#pragma once
// A slim dark tab that slides in from the top or bottom edge of a host view with a short notice
// (optionally with a small spinner), and slides out again on request or after a delay.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/View.h"

namespace ns {
class Timer;
}

namespace widgets {

enum DiscreetNotificationPresentationMode {
    DiscreetNotificationViewPresentationModeTop = 0,
    DiscreetNotificationViewPresentationModeBottom = 1,
};

class DiscreetNotificationView : public ui::View {
  public:
    DiscreetNotificationView();
    ~DiscreetNotificationView() override;

    // Each returns the bar already in the host, at its hiding centre.
    static std::shared_ptr<DiscreetNotificationView> initWithText(const std::string& text,
                                                                  bool showActivity,
                                                                  int presentationMode,
                                                                  ui::View* host);
    static std::shared_ptr<DiscreetNotificationView> initWithText(const std::string& text,
                                                                  bool showActivity,
                                                                  ui::View* host) {
        return initWithText(text, showActivity, DiscreetNotificationViewPresentationModeTop, host);
    }
    static std::shared_ptr<DiscreetNotificationView> initWithText(const std::string& text,
                                                                  ui::View* host) {
        return initWithText(text, false, DiscreetNotificationViewPresentationModeTop, host);
    }

    ui::View* view() const { return superview(); }
    void setView(ui::View* host);
    int presentationMode() const { return mode_; }
    void setPresentationMode(int mode);
    std::string textLabel() const { return label()->text(); }
    void setTextLabel(const std::string& text);
    bool showActivity() const { return static_cast<bool>(activity_); }
    void setShowActivity(bool on);
    void setTextLabel(const std::string& text, bool animated);
    void setShowActivity(bool on, bool animated);
    void setTextLabelAndSetShowActivity(const std::string& text, bool on, bool animated);

    ui::Label* label() const;
    ui::ActivityIndicatorView* activityIndicator() const { return activity_.get(); }
    bool isShowing() const;
    ui::Point showingCenter() const;
    ui::Point hidingCenter() const;
    bool animating() const { return animating_; }
    void setAnimating(bool on) { animating_ = on; }
    // Changes waiting while the bar is out of sight: "text" and/or "activity".
    const ns::Dictionary& animationDict() const { return queued_; }

    void show(bool animated);
    void hide(bool animated);
    void show(bool animated, const std::string& name);
    void hide(bool animated, const std::string& name);
    void showAnimated() { show(true); }
    void hideAnimated() { hide(true); }
    void hideAnimatedAfter(double seconds);
    void showAndDismissAfter(double seconds);
    void showAndDismissAutomaticallyAnimated() { showAndDismissAfter(1.0); }

    void layoutSubviews() override;
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;
    void willMoveToSuperview(ui::View* newSuperview) override;

  private:
    void slide(bool hiding, bool animated, const std::string& name);
    void animationDidStop(const std::string& name);
    void changePropretyAnimatedWithKeys(const std::vector<std::string>& keys,
                                        const std::vector<ns::Value>& values);
    void snapToGrid();
    void cancelDelayedHide();

    int mode_ = DiscreetNotificationViewPresentationModeTop;
    mutable std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::ActivityIndicatorView> activity_;
    bool animating_ = false;
    ns::Dictionary queued_;
    std::shared_ptr<ns::Timer> hideTimer_;
};

}  // namespace widgets
