#pragma once
// Urgent-settlement photo set: the paying card only; its entries are keyed by tag alone and its
// commit is its own.

#include "urgent/UrgentPhotoSetViewController.h"

namespace urgent {

class TakePhotoForFuKuanKaOnlyViewController : public UrgentPhotoSetViewController {
  public:
    TakePhotoForFuKuanKaOnlyViewController();
    static UrgentPhotoSet set();
};

}  // namespace urgent
