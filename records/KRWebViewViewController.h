#pragma once
// Wealth-management web page. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class KRWebViewViewController : public core::UIViewControllerForTVP {
  public:
    KRWebViewViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "理财";
};

}  // namespace records
