#pragma once
// System messages. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class MsglistViewController : public core::UIViewControllerForTVP {
  public:
    MsglistViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "系统消息";
};

}  // namespace records
