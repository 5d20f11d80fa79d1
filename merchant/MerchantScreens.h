#pragma once
// Puts this folder's screens where other folders' screens open them: the limit-raise user-type
// choice opens the two business-information forms.

namespace merchant {

class MerchantScreens {
  public:
    static void install();
};

}  // namespace merchant
