#pragma once
// The task centre. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace merchant {

class TaskCentViewController : public core::UIViewControllerForTVP {
  public:
    TaskCentViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "任务中心";
};

}  // namespace merchant
