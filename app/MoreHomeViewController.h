#pragma once
// The "更多" page: FAQ, service hot line, password change, version check, about and share
// pages, bound counter terminals, logout and change of account.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"

class MoreHomeViewController : public UIViewControllerForTVP,
                               public httpResponseDelegate,
                               public navBarBtnForTVPDelegate {
  public:
    static constexpr int kLogoutAlertTag = 1;
    static constexpr int kForcedUpdateAlertTag = 2;
    static constexpr int kOptionalUpdateAlertTag = 3;
    static constexpr int kPlainAlertTag = 4;

    MoreHomeViewController();

    const std::string& updateURL() const { return updateURL_; }
    void setUpdateURL(std::string v) { updateURL_ = std::move(v); }

    void viewDidLoad() override;
    void navBarLeftBtnForTVPAction() override;
    void btnAction(ui::Control* sender);

    void req_checkVersion();
    void req_Banding();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

  private:
    void buildButtons();
    void showAlert(const std::string& message, int tag, const std::string& cancel,
                   std::vector<std::string> others, bool withDelegate = true);
    std::string updateURL_;
    std::shared_ptr<ui::View> hotlineView_;
};
