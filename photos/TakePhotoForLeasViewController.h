#pragma once
// The licence-free photo set of the limit raise: lease contract, premises outside and in, goods.

#include <string>

#include "photos/PhotoSetViewController.h"

namespace photos {

class TakePhotoForLeasViewController : public PhotoSetViewController {
  public:
    static constexpr const char* kTitle = "租赁合同拍照";
    static constexpr const char* kUploadType = "update_improve_salePersonal";

    // Built from the layout named "TakePhotoForLeasViewController".
    TakePhotoForLeasViewController(const std::string& nibName = "TakePhotoForLeasViewController",
                                   const std::string& bundle = "");

    std::string uploadType() const override { return kUploadType; }

  protected:
    ns::Dictionary readSlots() const override;
    bool saveSlots(const ns::Dictionary& slots) const override;
};

}  // namespace photos
