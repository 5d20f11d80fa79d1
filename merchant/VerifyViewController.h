#pragma once
// Registration review result. Its screen is still to come: for now an empty page under its title.

#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"

namespace merchant {

class VerifyViewController : public core::UIViewControllerForTVP {
  public:
    VerifyViewController() = default;

    void viewDidLoad() override;

    // The review request fields.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }

    static constexpr const char* kTitle = "审核结果";

  private:
    ns::Dictionary paramDict_;
};

}  // namespace merchant
