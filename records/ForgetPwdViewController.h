#pragma once
// Forgotten password, step 1. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class ForgetPwdViewController : public core::UIViewControllerForTVP {
  public:
    ForgetPwdViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "找回密码";
};

}  // namespace records
