#pragma once
// Withdrawal of settled funds. Its screen is still to come: for now an empty page under its title.

#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"

namespace transfer {

class TQHKViewController : public core::UIViewControllerForTVP {
  public:
    TQHKViewController() = default;

    void viewDidLoad() override;

    // Optional hint shown under the form (null or empty: hidden).
    ns::Value juzi1() const { return juzi1_; }
    void setJuzi1(ns::Value v) { juzi1_ = std::move(v); }

    // The whole withdrawal-overview answer.
    ns::Dictionary responseResult() const { return responseResult_; }
    void setResponseResult(ns::Dictionary v) { responseResult_ = std::move(v); }

    static constexpr const char* kTitle = "提取货款";

  private:
    ns::Value juzi1_;
    ns::Dictionary responseResult_;
};

}  // namespace transfer
