#pragma once
// Urgent-settlement photo set: the paying card, the shop front or stall, and the merchant inside
// the shop.

#include "urgent/UrgentPhotoSetViewController.h"

namespace urgent {

class TakePhotoForMentouDianneiViewController : public UrgentPhotoSetViewController {
  public:
    TakePhotoForMentouDianneiViewController();
    static UrgentPhotoSet set();
};

}  // namespace urgent
