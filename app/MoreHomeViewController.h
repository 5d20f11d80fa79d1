#pragma once
// The "更多" page: FAQ, service hot line, password change, version check, about and share
// pages, bound counter terminals, logout and change of account.

#include <memory>
#include <string>

#include "app/VersionCheck.h"
#include "core/screens/UIViewControllerForTVP.h"

namespace app {

class MoreHomeViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::navBarBtnForTVPDelegate {
  public:
    // Alert tags besides the version check's and the terminal list's.
    static constexpr int kLogoutAlertTag = 1;
    // The logout question's button that logs out.
    static constexpr long kLogoutConfirmIndex = 1;

    MoreHomeViewController();

    const std::string& updateURL() const { return versionCheck_.updateURL(); }
    void setUpdateURL(std::string v) { versionCheck_.setUpdateURL(std::move(v)); }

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
                   std::vector<std::string> others);
    VersionCheck versionCheck_;
    std::shared_ptr<ui::View> hotlineView_;
};

}  // namespace app
