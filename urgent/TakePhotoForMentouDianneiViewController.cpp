/*
 * Describes three photo groups for the base controller to run; the paying-card caption takes the
 * card number at its %@, while the other two captions have no placeholder and appear unchanged.
 */
#include "urgent/TakePhotoForMentouDianneiViewController.h"

namespace urgent {

UrgentPhotoSet TakePhotoForMentouDianneiViewController::set() {
    return UrgentPhotoSet{
        "MentouDiannei",
        "urgentPicture_3",
        "BPOS_商户_销售提额",
        true,
        false,
        0,
        {{1, "paycard", "paycard", "请拍摄卡号为（**** **** **** %@）的付款卡照片【1张】",
          "请拍摄至少1张付款卡照片!"},
         {2, "mentou", "mentou", "请拍摄门头照或摊位照片", "请拍摄至少1张门头照或摊位照片!"},
         {3, "diannei", "diannei", "请拍摄本人在店内照片", "请拍摄至少1张本人在店内照片!"}}};
}

TakePhotoForMentouDianneiViewController::TakePhotoForMentouDianneiViewController()
    : UrgentPhotoSetViewController(set()) {}

}  // namespace urgent
