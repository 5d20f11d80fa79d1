#pragma once
// Static share page. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class ConcernUsViewController : public core::UIViewControllerForTVP {
  public:
    ConcernUsViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "关注我们";
};

}  // namespace records
