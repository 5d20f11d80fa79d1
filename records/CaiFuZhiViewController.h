#pragma once
// Wealth points. Its screen is still to come: for now an empty page under its title.

#include "core/screens/UIViewControllerForTVP.h"

namespace records {

class CaiFuZhiViewController : public core::UIViewControllerForTVP {
  public:
    CaiFuZhiViewController() = default;

    void viewDidLoad() override;

    static constexpr const char* kTitle = "财富值";
};

}  // namespace records
