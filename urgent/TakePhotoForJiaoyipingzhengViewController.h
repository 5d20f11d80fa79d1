#pragma once
// Urgent-settlement photo set: the signed card receipt and the transaction voucher of the sale.

#include "urgent/UrgentPhotoSetViewController.h"

namespace urgent {

class TakePhotoForJiaoyipingzhengViewController : public UrgentPhotoSetViewController {
  public:
    TakePhotoForJiaoyipingzhengViewController();
    static UrgentPhotoSet set();
};

}  // namespace urgent
