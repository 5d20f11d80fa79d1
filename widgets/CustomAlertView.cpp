/*
 * Builds a platform alert that is its own delegate, so a button press comes back to alertView,
 * which passes the index on to the stored block.
 */
#include "widgets/CustomAlertView.h"

namespace widgets {

CustomAlertView::CustomAlertView(const std::string& title, const std::string& message,
                                 ui::AlertViewDelegate*, const std::string& cancelButtonTitle,
                                 const std::string& otherButtonTitle, AlertBlock alertBlock)
    : ui::AlertView(title, message, nullptr, cancelButtonTitle, {otherButtonTitle}),
      block_(std::move(alertBlock)) {
    // The base is built with a null delegate and gets this object only now, when its delegate part
    // is constructed.
    setDelegate(this);
}

CustomAlertView::CustomAlertView(const std::string& title, const std::string& message,
                                 ui::AlertViewDelegate*, const std::string& cancelButtonTitle,
                                 const std::string& otherButtonTitle,
                                 const std::string& otherButtonTitle1, AlertBlock alertBlock)
    : ui::AlertView(title, message, nullptr, cancelButtonTitle,
                    {otherButtonTitle, otherButtonTitle1}),
      block_(std::move(alertBlock)) {
    setDelegate(this);
}

CustomAlertView::CustomAlertView(const ui::Rect& frame) : ui::AlertView("", "", nullptr, "") {
    setFrame(frame);
}

void CustomAlertView::alertView(ui::AlertView*, long buttonIndex) {
    // With two other buttons, otherButtonTitle1 arrives as index 2. An empty block is skipped,
    // because calling it would throw.
    if (block_) block_(buttonIndex);
}

}  // namespace widgets
