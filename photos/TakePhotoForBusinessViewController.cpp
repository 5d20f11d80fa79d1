/*
 * Supplies the shared photo screen with four fixed slots and with the file that keeps their state.
 * The screen logic is inherited; the two overrides only choose where slots are loaded from and
 * saved to.
 */
#include "photos/TakePhotoForBusinessViewController.h"

#include "photos/PhotoBook.h"

namespace photos {

// Short names such as "scence" recur in the lease set, so the businessLicence_ prefix of the image
// files is what keeps the two sets' photos apart.
TakePhotoForBusinessViewController::TakePhotoForBusinessViewController(const std::string&,
                                                                       const std::string&)
    : PhotoSetViewController(kTitle, {
                                         {"businessLicence_businessLicence", "businessLicence",
                                          "营业执照", "businessLicence_businessLicence.jpg"},
                                         {"businessLicence_scence", "scence", "经营场所",
                                          "businessLicence_scence.jpg"},
                                         {"businessLicence_i_scence", "i_scence", "经营场所内景",
                                          "businessLicence_i_scence.jpg"},
                                         {"businessLicence_merchandise", "merchandise", "经营商品",
                                          "businessLicence_merchandise.jpg"},
                                     }) {}

ns::Dictionary TakePhotoForBusinessViewController::readSlots() const {
    return PhotoBook::load(PhotoBook::kBusinessListFile);
}

bool TakePhotoForBusinessViewController::saveSlots(const ns::Dictionary& slots) const {
    // Nothing is merged here: slots is passed on as the file's whole dictionary, so it must hold
    // all entries that are to be kept.
    return PhotoBook::save(PhotoBook::kBusinessListFile, slots);
}

}  // namespace photos
