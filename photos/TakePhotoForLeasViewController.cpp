/*
 * Supplies the shared photo screen with the lease contract's four slots, and loads and saves their
 * state in a file that TakePhotoViewController uses too.
 */
#include "photos/TakePhotoForLeasViewController.h"

#include "photos/PhotoBook.h"

namespace photos {

TakePhotoForLeasViewController::TakePhotoForLeasViewController(const std::string&,
                                                               const std::string&)
    : PhotoSetViewController(
          kTitle, {
                      {"leaseAgreement_leaseAgreement", "leaseAgreement", "租赁合同",
                       "leaseAgreement_leaseAgreement.jpg"},
                      {"leaseAgreement_scence", "scence", "经营场所", "leaseAgreement_scence.jpg"},
                      {"leaseAgreement_i_scence", "i_scence", "经营场所内景",
                       "leaseAgreement_i_scence.jpg"},
                      {"leaseAgreement_merchandise", "merchandise", "经营商品",
                       "leaseAgreement_merchandise.jpg"},
                  }) {}

ns::Dictionary TakePhotoForLeasViewController::readSlots() const {
    // The dictionary is not filtered, so it can also hold the store photos' marks, which lie under
    // image names such as "store_scence.jpg".
    return PhotoBook::load(PhotoBook::kLicenceFreeListFile);
}

bool TakePhotoForLeasViewController::saveSlots(const ns::Dictionary& slots) const {
    // Written as given, without re-reading the file; the store photos' marks stay only if slots
    // still carries them.
    return PhotoBook::save(PhotoBook::kLicenceFreeListFile, slots);
}

}  // namespace photos
