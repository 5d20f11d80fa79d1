#pragma once
// Sales records. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class XSlistViewController : public core::UIViewControllerForTVP {
  public:
    XSlistViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "销售记录";
};

}  // namespace records
