#pragma once
// Shown after a successful real-name check: what was checked (reader number, name, masked
// identity-card number), "确定" to end the plug-in operation, and "返回继续支付" back to a payment
// the check interrupted.

#include <string>

#include "transfer/plugin/AuthTableViewController.h"

namespace transfer {

class AuthResultViewController : public AuthTableViewController,
                                 public core::NavBarBtnActionDelegate {
  public:
    void viewDidLoad() override;

    // The limit-raise flag of the check's answer.
    const std::string& isImprove() const { return isImprove_; }
    void setIsImprove(std::string v) { isImprove_ = std::move(v); }

    void completeAction();
    void submitClicked();
    void leftBtnCallback();
    // The bar's own back button does what the custom one does.
    void navBarLeftAction() override { leftBtnCallback(); }
    void rightBtnCallback() {}
    void nextAction();

    static constexpr const char* kTitle = "实名认证";

  protected:
    double headerHeight() const override { return 100; }
    std::string shownContent(const std::string& title, const std::string& content) override;

  private:
    std::string isImprove_;
};

}  // namespace transfer
