#pragma once
// Shown by the plug-in's scan-and-bind flow while the Bluetooth reader waits for the
// cardholder to confirm the binding on its keys. "取消" tells the flow to stop.

#include <string>

#include "core/screens/BaseViewController.h"

namespace reader {

class ConfirmBindViewController : public core::BaseViewController {
  public:
    static constexpr const char* kDismissModalNotification = "NOTIFICATION_DISMISS_MODAL";
    static constexpr const char* kPrompt = "点击MPOS上的确认，进行绑定";

    ConfirmBindViewController() = default;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    void leftBarButtonClicked(ui::BarButtonItem* sender);
    void setNaviTitle(const std::string& title);

  private:
    void styleBar();
};

}  // namespace reader
