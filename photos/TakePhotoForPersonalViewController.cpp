/*
 * Shows a single document slot whose key, caption, image file and upload type all follow from one
 * kind number. Choosing a kind swaps the slot, while loading and saving go through the current
 * user's entry in a file shared by all users.
 */
#include "photos/TakePhotoForPersonalViewController.h"

#include "core/session/Global.h"
#include "photos/PhotoBook.h"

using namespace core;

namespace photos {

namespace {
// A kind out of range falls back to the first one, not to the nearest end: 9 gives 1, not 7.
int clampKind(int kind) {
    return kind < TakePhotoForPersonalViewController::kFirstKind ||
                   kind > TakePhotoForPersonalViewController::kLastKind
               ? TakePhotoForPersonalViewController::kFirstKind
               : kind;
}

// Kind 3 gives "personal_improve_3" with the caption "行驶证" and the image "personal_improve_3.jpg".
PhotoSetViewController::Slot slotOf(int kind) {
    const std::string type = "personal_improve_" + std::to_string(kind);
    return {type, type, TakePhotoForPersonalViewController::captionOf(kind), type + ".jpg"};
}
}  // namespace

TakePhotoForPersonalViewController::TakePhotoForPersonalViewController(const std::string&,
                                                                       const std::string&)
    : PhotoSetViewController(kTitle, {slotOf(kFirstKind)}) {}

void TakePhotoForPersonalViewController::setTakePhotoType(int kind) {
    // The clamped kind is stored before the slot is built from it, so uploadType and the slot
    // agree.
    takePhotoType_ = clampKind(kind);
    replaceSlots({slotOf(takePhotoType_)});
}

std::string TakePhotoForPersonalViewController::uploadType() const {
    return "personal_improve_" + std::to_string(takePhotoType_);
}

std::string TakePhotoForPersonalViewController::captionOf(int kind) {
    static const char* const captions[] = {"身份证",   "房产证",   "行驶证",      "工作证明",
                                           "收入证明", "银行流水", "其他资产证明"};
    // Clamping keeps the index within 0 to 6; kind 7 reads the last caption.
    return captions[clampKind(kind) - 1];
}

ns::Dictionary TakePhotoForPersonalViewController::readSlots() const {
    const ns::Dictionary all = PhotoBook::load(PhotoBook::kPersonalListFile);
    // A user without an entry, or with one that is no dictionary, starts with an empty set.
    const auto* mine = all[Global::getUserGid()].dictionary();
    return mine ? *mine : ns::Dictionary();
}

bool TakePhotoForPersonalViewController::saveSlots(const ns::Dictionary& slots) const {
    const std::string user = Global::getUserGid();
    // Without a user number there is no key to file the set under, so nothing is written.
    if (user.empty()) return false;
    // Other merchants' sets in the same file stay as they are.
    ns::Dictionary all = PhotoBook::load(PhotoBook::kPersonalListFile);
    all.set(user, slots);
    return PhotoBook::save(PhotoBook::kPersonalListFile, all);
}

}  // namespace photos
