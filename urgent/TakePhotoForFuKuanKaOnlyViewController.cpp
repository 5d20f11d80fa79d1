/*
 * Describes a single paying-card group with a cancel button and no type level in its book; the
 * base controller does the work from this description.
 */
#include "urgent/TakePhotoForFuKuanKaOnlyViewController.h"

namespace urgent {

UrgentPhotoSet TakePhotoForFuKuanKaOnlyViewController::set() {
    return UrgentPhotoSet{
        "FuKuanKaOnly",
        "urgentPicture_1",
        "加急结算_提交拍照",
        false,
        true,
        10,
        {{2, "paycard", "scece", "请拍摄卡号为（**** **** **** %@）的付款卡照片【1张】",
          "请拍摄至少1张付款卡照片!"}}};
}

TakePhotoForFuKuanKaOnlyViewController::TakePhotoForFuKuanKaOnlyViewController()
    : UrgentPhotoSetViewController(set()) {}

}  // namespace urgent
