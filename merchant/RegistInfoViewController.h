#pragma once
// Sign-up step 1: mobile number and verification code. Its screen is still to come: for now an
// empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace merchant {

class RegistInfoViewController : public core::UIViewControllerForTVP {
  public:
    RegistInfoViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "注册";
};

}  // namespace merchant
