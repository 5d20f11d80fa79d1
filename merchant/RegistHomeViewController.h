#pragma once
// Introduction to the four registration steps. Nothing in the application opens it.

#include "core/screens/UIViewControllerForTVP.h"

namespace merchant {

class RegistHomeViewController : public core::UIViewControllerForTVP,
                                 public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "注册账户";

    void viewDidLoad() override;
    void navBarLeftBtnForTVPAction() override;
    void btnAction(ui::Control*) {}

    // The explanation shown on the screen.
    static std::string introText();
};

}  // namespace merchant
