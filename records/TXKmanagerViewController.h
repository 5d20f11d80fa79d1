#pragma once
// Withdrawal cards. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class TXKmanagerViewController : public core::UIViewControllerForTVP {
  public:
    TXKmanagerViewController() = default;

    void viewDidLoad() override;

    // Load the list when the screen appears.
    bool isLoadList() const { return isLoadList_; }
    void setIsLoadList(bool v) { isLoadList_ = v; }

    static constexpr const char* kTitle = "提现卡";

  private:
    bool isLoadList_ = false;
};

}  // namespace records
