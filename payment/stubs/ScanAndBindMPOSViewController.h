#pragma once
// The plug-in's Bluetooth scan-and-bind screen. It stops the reader link when the
// confirmation screen is cancelled ("NOTIFICATION_DISMISS_MODAL"). Its scan and bind flow
// comes with the payment plug-in; for now an empty page under its title.

#include <utility>

#include "core/screens/BaseViewController.h"
#include "payment/MPOS.h"

namespace payment {

class ScanAndBindMPOSViewController : public core::BaseViewController {
  public:
    static constexpr const char* kDismissModalNotification = "NOTIFICATION_DISMISS_MODAL";
    static constexpr const char* kTitle = "绑定MPOS";

    ScanAndBindMPOSViewController();
    ~ScanAndBindMPOSViewController() override;

    void viewDidLoad() override;

    const MPOS& mPOS() const { return mPOS_; }
    void setMPOS(MPOS m) { mPOS_ = std::move(m); }

    // Times the reader link was stopped on a cancelled confirmation.
    int linkStops() const { return linkStops_; }

  private:
    int linkStops_ = 0;
    MPOS mPOS_;
};

}  // namespace payment
