#pragma once
// The enterprise photo set of the limit raise: licence, premises outside and in, goods.

#include <string>

#include "photos/PhotoSetViewController.h"

namespace photos {

class TakePhotoForBusinessViewController : public PhotoSetViewController {
  public:
    static constexpr const char* kTitle = "企业资料拍照";
    static constexpr const char* kUploadType = "update_improve_saleBusiness";

    // Built from the layout named "TakePhotoForBusinessViewController".
    TakePhotoForBusinessViewController(
        const std::string& nibName = "TakePhotoForBusinessViewController",
        const std::string& bundle = "");

    std::string uploadType() const override { return kUploadType; }

  protected:
    ns::Dictionary readSlots() const override;
    bool saveSlots(const ns::Dictionary& slots) const override;
};

}  // namespace photos
