#pragma once
// The plug-in's Bluetooth scan-and-bind screen. It stops the reader link when the
// confirmation screen is cancelled ("NOTIFICATION_DISMISS_MODAL"). Its scan and bind flow
// comes with the payment plug-in; for now an empty page under its title.

#include "core/screens/BaseViewController.h"

namespace payment {

class ScanAndBindMPOSViewController : public core::BaseViewController {
  public:
    static constexpr const char* kDismissModalNotification = "NOTIFICATION_DISMISS_MODAL";
    static constexpr const char* kTitle = "绑定MPOS";

    ScanAndBindMPOSViewController();
    ~ScanAndBindMPOSViewController() override;

    void viewDidLoad() override;

    // Times the reader link was stopped on a cancelled confirmation.
    int linkStops() const { return linkStops_; }

  private:
    int linkStops_ = 0;
};

}  // namespace payment
