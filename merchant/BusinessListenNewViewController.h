#pragma once
// Limit raise, enterprise merchant, step 1: the licence, organisation-code, tax and account
// permit data, the real address, the receipt name and the optional months in business. Then
// the legal-person and withdrawal-card form.

#include "merchant/BusinessFormViewController.h"

namespace merchant {

class BusinessListenNewViewController : public BusinessFormViewController {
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
