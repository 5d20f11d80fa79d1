#pragma once
// The transfer and repayment limits of the checked user as a two-column table, with "完成"
// ending the plug-in operation.

#include <string>

#include "platform/uikit/AlertView.h"
#include "transfer/plugin/AuthTableViewController.h"

namespace transfer {

class AuthTakeResultViewController : public AuthTableViewController,
                                     public core::NavBarBtnActionDelegate,
                                     public ui::AlertViewDelegate {
  public:
    void viewDidLoad() override;

    // The limit-raise state ("-1": the photo review failed) and the real-name state ("1": checked).
    const std::string& improveStatu() const { return improveStatu_; }
    void setImproveStatu(std::string v) { improveStatu_ = std::move(v); }
    const std::string& idCardStatu() const { return idCardStatu_; }
    void setIdCardStatu(std::string v) { idCardStatu_ = std::move(v); }

    void completeAction();
    void leftBtnCallback();
    // The bar's own back button does what the custom one does.
    void navBarLeftAction() override { leftBtnCallback(); }
    void rightBtnCallback() {}
    void nextAction();
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void gotoIdCardConfimView();

    static constexpr const char* kTitle = "转账还款限额";
    static constexpr const char* kNote = "--*以上限额不包含“转账汇款协议账户”*--";

  protected:
    // No header is shown.
    double headerHeight() const override { return 0; }

  private:
    std::string improveStatu_, idCardStatu_;
};

}  // namespace transfer
