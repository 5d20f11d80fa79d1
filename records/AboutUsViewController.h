#pragma once
// About page. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class AboutUsViewController : public core::UIViewControllerForTVP {
  public:
    AboutUsViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "关于我们";
};

}  // namespace records
