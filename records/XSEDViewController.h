#pragma once
// Limits and rates. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class XSEDViewController : public core::UIViewControllerForTVP {
  public:
    XSEDViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "限额与费率";
};

}  // namespace records
