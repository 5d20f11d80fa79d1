#pragma once
// "分享给好友": how to pass the application on to other merchants.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class ConcernUsViewController : public core::UIViewControllerForTVP,
                                public core::navBarBtnForTVPDelegate {
  public:
    ConcernUsViewController();

    void viewDidLoad() override;
    void navBarLeftBtnForTVPAction() override;

    static constexpr const char* kTitle = "分享给好友";
};

}  // namespace records
