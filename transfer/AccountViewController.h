#pragma once
// The merchant's account overview. Its screen is still to come: for now an empty page under its
// title.

#include "core/screens/UIViewControllerForTVP.h"

namespace transfer {

class AccountViewController : public core::UIViewControllerForTVP {
  public:
    AccountViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "账户概览";
};

}  // namespace transfer
