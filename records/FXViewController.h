#pragma once
// "分享给好友": how to pass the application on to other merchants.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class FXViewController : public core::UIViewControllerForTVP, public core::navBarBtnForTVPDelegate {
  public:
    FXViewController();

    void viewDidLoad() override;
    void navBarLeftBtnForTVPAction() override;

    static constexpr const char* kTitle = "分享给好友";
};

}  // namespace records
