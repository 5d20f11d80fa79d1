#pragma once
// Receipt-name review result. Its screen is still to come: for now an empty page under its title.

#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"

namespace merchant {

class CMNVerifyViewController : public core::UIViewControllerForTVP {
  public:
    CMNVerifyViewController() = default;

    void viewDidLoad() override;

    // The whole review-result answer.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }

    static constexpr const char* kTitle = "小票名称审核";

  private:
    ns::Dictionary paramDict_;
};

}  // namespace merchant
