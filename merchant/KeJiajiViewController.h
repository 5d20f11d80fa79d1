#pragma once
// Sales that may be settled urgently. Its screen is still to come: for now an empty page under its
// title.

#include "core/screens/UIViewControllerForTVP.h"

namespace merchant {

class KeJiajiViewController : public core::UIViewControllerForTVP {
  public:
    KeJiajiViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "可加急";
};

}  // namespace merchant
