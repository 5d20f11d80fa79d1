#pragma once
// Card payment service. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace payment {

class MposServiceViewController : public core::UIViewControllerForTVP {
  public:
    MposServiceViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "刷卡收款";
};

}  // namespace payment
