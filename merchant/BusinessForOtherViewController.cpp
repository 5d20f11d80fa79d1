#include "merchant/BusinessForOtherViewController.h"

#include "photos/TakePhotoForBusinessViewController.h"

namespace merchant {

ui::ViewControllerPtr BusinessForOtherViewController::photoSet(ns::Dictionary infoDict) const {
    auto set = std::make_shared<photos::TakePhotoForBusinessViewController>();
    set->setInfoDict(std::move(infoDict));
    return set;
}

}  // namespace merchant
