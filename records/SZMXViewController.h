#pragma once
// Statement list. Its screen is still to come: for now an empty page under its title.

#include <string>

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class SZMXViewController : public core::UIViewControllerForTVP {
  public:
    SZMXViewController() = default;

    void viewDidLoad() override;

    // Which statement: "BPOS_商户_收支明细" or "商户_财富值明细".
    std::string type() const { return type_; }
    void setType(const std::string& v) { type_ = v; }

    static constexpr const char* kTitle = "收支明细";

  private:
    std::string type_;
};

}  // namespace records
