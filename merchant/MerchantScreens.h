#pragma once
// Puts this folder's screens where other folders' screens open them: the limit-raise user-type
// choice opens the two business-information forms.

#include "platform/foundation/Value.h"
#include "platform/uikit/ViewController.h"

namespace merchant {

class MerchantScreens {
  public:
    // Installs businessForm as the user-type choice's form factory.
    static void install();
    // The business-information form the choice's tag opens (licence or enterprise), with the
    // choice's parameters; null for any other tag.
    static ui::ViewControllerPtr businessForm(int tag, const ns::Dictionary& params);
};

}  // namespace merchant
