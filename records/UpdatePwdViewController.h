#pragma once
// Password change. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class UpdatePwdViewController : public core::UIViewControllerForTVP {
  public:
    UpdatePwdViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "修改密码";
};

}  // namespace records
