#pragma once
// The platform alert that reports the pressed button to a block instead of a delegate.

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/AlertView.h"

namespace widgets {

class CustomAlertView : public ui::AlertView, private ui::AlertViewDelegate {
  public:
    using AlertBlock = std::function<void(long)>;

    // The delegate argument is not used: the alert is its own delegate and only the block hears
    // the press (cancel button first, then the others in order).
    CustomAlertView(const std::string& title, const std::string& message,
                    ui::AlertViewDelegate* delegate, const std::string& cancelButtonTitle,
                    const std::string& otherButtonTitle, AlertBlock alertBlock);
    CustomAlertView(const std::string& title, const std::string& message,
                    ui::AlertViewDelegate* delegate, const std::string& cancelButtonTitle,
                    const std::string& otherButtonTitle, const std::string& otherButtonTitle1,
                    AlertBlock alertBlock);
    // The base alert only.
    explicit CustomAlertView(const ui::Rect& frame);

    const AlertBlock& alertBlock() const { return block_; }
    void setAlertBlock(AlertBlock b) { block_ = std::move(b); }

    // A button was tapped: the alert block gets its index.
    void alertView(ui::AlertView* alert, long buttonIndex) override;

  private:
    AlertBlock block_;
};

}  // namespace widgets
