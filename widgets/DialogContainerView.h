#pragma once
// Shows a caller's view as a modal dialog: a darkened full-screen overlay with a white box that
// holds the view above an optional row of equal-width text buttons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/View.h"

namespace widgets {

class DialogContainerView;

class DialogContainerViewDelegate {
  public:
    virtual ~DialogContainerViewDelegate() = default;
    // A button of the dialog was tapped; index counts from the first button.
    virtual void dialogContainerButtonTouchUpInside(DialogContainerView* dialog, long index) = 0;
};

class DialogContainerView : public ui::View, public DialogContainerViewDelegate {
  public:
    using ButtonBlock = std::function<void(DialogContainerView*, long)>;

    // With a parent view the dialog takes its frame; without, the whole screen (and it goes on
    // the application's last window when shown).
    explicit DialogContainerView(ui::View* parentView = nullptr);
    ~DialogContainerView() override;
    static std::shared_ptr<DialogContainerView> initWithParentView(ui::View* parent) {
        return std::make_shared<DialogContainerView>(parent);
    }

    ui::View* parentView() const { return parentView_; }
    std::shared_ptr<ui::View> containerView() const { return containerView_; }
    void setContainerView(std::shared_ptr<ui::View> v) { containerView_ = std::move(v); }
    void setSubView(std::shared_ptr<ui::View> v) { containerView_ = std::move(v); }
    std::shared_ptr<ui::View> dialogView() const { return dialogView_; }
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    void setButtonTitles(std::vector<std::string> t) { buttonTitles_ = std::move(t); }
    DialogContainerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(DialogContainerViewDelegate* d) { delegate_ = d; }
    void setOnButtonTouchUpInside(ButtonBlock b) { onButton_ = std::move(b); }
    bool useMotionEffects() const { return useMotionEffects_; }
    void setUseMotionEffects(bool on) { useMotionEffects_ = on; }
    // Whether the tilt effect was added to the box (no tilt sensor here: nothing moves).
    bool motionEffectsApplied() const { return motionApplied_; }
    std::shared_ptr<ui::View> buttonView() const { return buttonView_; }
    void setButtonView(std::shared_ptr<ui::View> v) { buttonView_ = std::move(v); }

    // Shared by all dialogs, recomputed by each show.
    static double buttonHeight();
    static double buttonSpacerHeight();

    void show();
    void close();
    void dialogContainerButtonTouchUpInside(ui::Button* button);
    void dialogContainerButtonTouchUpInside(DialogContainerView* dialog, long index) override;
    std::shared_ptr<ui::View> createContainerView();
    void addButtonsToView(ui::View* box);
    void applyMotionEffects();
    void deviceOrientationDidChange();

  private:
    ui::View* parentView_;
    std::shared_ptr<ui::View> containerView_, dialogView_, buttonView_;
    std::vector<std::string> buttonTitles_;
    DialogContainerViewDelegate* delegate_;
    ButtonBlock onButton_;
    bool useMotionEffects_ = false;
    bool motionApplied_ = false;
};

}  // namespace widgets
