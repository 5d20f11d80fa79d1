#pragma once
// Urgent-settlement photo set: the invoice, receipt or delivery note of the sale.

#include "urgent/UrgentPhotoSetViewController.h"

namespace urgent {

class TakePhotoForFapiaoShoujuViewController : public UrgentPhotoSetViewController {
  public:
    TakePhotoForFapiaoShoujuViewController();
    static UrgentPhotoSet set();
};

}  // namespace urgent
