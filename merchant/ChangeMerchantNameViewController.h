#pragma once
// Receipt-name change form. Its screen is still to come: for now an empty page under its title.

#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"

namespace merchant {

class ChangeMerchantNameViewController : public core::UIViewControllerForTVP {
  public:
    ChangeMerchantNameViewController() = default;

    void viewDidLoad() override;

    // The current receipt name (may be null).
    ns::Value oldMerchantName() const { return oldMerchantName_; }
    void setOldMerchantName(ns::Value v) { oldMerchantName_ = std::move(v); }

    static constexpr const char* kTitle = "修改小票名称";

  private:
    ns::Value oldMerchantName_;
};

}  // namespace merchant
