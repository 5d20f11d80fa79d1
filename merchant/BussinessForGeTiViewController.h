#pragma once
// The legal-person and withdrawal-card form that follows the short licence form, and leads to the
// lease-contract photo set.

#include "merchant/LegalPersonFormViewController.h"

namespace merchant {

class BussinessForGeTiViewController : public LegalPersonFormViewController {
  protected:
    std::string keySuffix() const override { return "4"; }
    ui::ViewControllerPtr photoSet(ns::Dictionary infoDict) const override;
};

}  // namespace merchant
