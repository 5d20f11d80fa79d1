#pragma once
// Agreement page with signature pad. Its screen is still to come: for now an empty page under its
// title.

#include "core/screens/UIViewControllerForTVP.h"

namespace merchant {

class RegistSignViewController : public core::UIViewControllerForTVP {
  public:
    RegistSignViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "签署协议";
};

}  // namespace merchant
