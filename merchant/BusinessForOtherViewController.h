#pragma once
// The legal-person and withdrawal-card form that follows the full licence form, and leads to the
// enterprise photo set.

#include "merchant/LegalPersonFormViewController.h"

namespace merchant {

class BusinessForOtherViewController : public LegalPersonFormViewController {
  protected:
    std::string keySuffix() const override { return "2"; }
    ui::ViewControllerPtr photoSet(ns::Dictionary infoDict) const override;
};

}  // namespace merchant
