#include "merchant/BussinessForGeTiViewController.h"

#include "photos/TakePhotoForLeasViewController.h"

namespace merchant {

ui::ViewControllerPtr BussinessForGeTiViewController::photoSet(ns::Dictionary infoDict) const {
    auto set = std::make_shared<photos::TakePhotoForLeasViewController>();
    set->setInfoDict(std::move(infoDict));
    return set;
}

}  // namespace merchant
