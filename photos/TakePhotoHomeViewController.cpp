/*
 * Maps the tapped tag to one of two photo sets, gives it the business details held here and pushes
 * it.
 */
#include "photos/TakePhotoHomeViewController.h"

#include "photos/TakePhotoForBusinessViewController.h"
#include "photos/TakePhotoForLeasViewController.h"
#include "platform/uikit/NavigationController.h"

namespace photos {

TakePhotoHomeViewController::TakePhotoHomeViewController()
    : PhotoChoiceViewController(
          kTitle, {{kWithLicenceTag, "有营业执照"}, {kWithoutLicenceTag, "无营业执照"}}) {}

void TakePhotoHomeViewController::choose(int tag) {
    std::shared_ptr<PhotoSetViewController> set;
    if (tag == kWithLicenceTag)
        set = std::make_shared<TakePhotoForBusinessViewController>();
    else if (tag == kWithoutLicenceTag)
        set = std::make_shared<TakePhotoForLeasViewController>();
    // A tag that is neither of the two leaves set null, and nothing happens.
    if (!set) return;
    // The details are handed over before the push, so the set has them by the time it is shown.
    set->setInfoDict(infoDict_);
    if (auto* nav = navigationController()) nav->pushViewController(set, true);
}

}  // namespace photos
