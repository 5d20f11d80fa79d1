#pragma once
// Sign-up details form. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace merchant {

class RegistInputViewController : public core::UIViewControllerForTVP {
  public:
    RegistInputViewController() = default;

    void viewDidLoad() override;

    // Form kind: 2 province and city, 4 name, identity number, province and city.
    int gDrawViewType() const { return gDrawViewType_; }
    void setGDrawViewType(int v) { gDrawViewType_ = v; }

    static constexpr const char* kTitle = "完善信息";

  private:
    int gDrawViewType_ = 0;
};

}  // namespace merchant
