#pragma once
// Static share page. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class FXViewController : public core::UIViewControllerForTVP {
  public:
    FXViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "分享";
};

}  // namespace records
