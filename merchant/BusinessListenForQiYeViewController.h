#pragma once
// Limit raise, individual-business merchant, step 1: the short licence's data, the business
// premises, the tax registration, the real address, the receipt name and the optional months
// in business. Then the legal-person and withdrawal-card form.

#include "merchant/BusinessFormViewController.h"

namespace merchant {

class BusinessListenForQiYeViewController : public BusinessFormViewController {
  public:
    static constexpr const char* kTitle = "商户信息填写";

    std::optional<std::string> firstFailure() const override;

  protected:
    std::string screenTitle() const override { return kTitle; }
    std::vector<Row> rows() const override;
    std::vector<std::pair<std::string, std::string>> defaultsKeys() const override;
    ns::Dictionary formRequest() const override;
    ui::ViewControllerPtr nextScreen() const override;
};

}  // namespace merchant
