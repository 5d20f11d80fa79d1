/*
 * Declares the notice screen, which is its own navigation bar delegate, so the left bar button
 * arrives at its override.
 */
#pragma once
// The notice on automatic withdrawal ("T+2自动提现").

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class ZDTXTSViewController : public core::UIViewControllerForTVP,
                             public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "T+2自动提现";

    // Set on construction, so the delegate is in place before viewDidLoad builds the bar.
    ZDTXTSViewController() { setNavBarBtn_Detegate(this); }

    void viewDidLoad() override;
    void navBarLeftBtnForTVPAction() override;
};

}  // namespace records
