/*
 * Describes two photo groups, the signed receipt and the transaction voucher, for the base
 * controller to run; each needs at least one photo before the upload starts, and there is no
 * cancel button.
 */
#include "urgent/TakePhotoForJiaoyipingzhengViewController.h"

namespace urgent {

UrgentPhotoSet TakePhotoForJiaoyipingzhengViewController::set() {
    return UrgentPhotoSet{
        "Jiaoyipingzheng",
        "urgentPicture_4",
        "BPOS_商户_销售提额",
        true,
        false,
        0,
        {{1, "qiangoudan", "qiangoudan", "请拍摄卡号为（**** **** **** %@）的交易签购单【1-2张】",
          "请拍摄至少1张交易签购单照片!"},
         {2, "jiaoyipingzheng", "jiaoyipingzheng",
          "请拍摄卡号为（**** **** **** %@）的交易凭证（收据或发票）【1-2张】",
          "请拍摄至少1张交易凭证（收据或发票）照片!"}}};
}

TakePhotoForJiaoyipingzhengViewController::TakePhotoForJiaoyipingzhengViewController()
    : UrgentPhotoSetViewController(set()) {}

}  // namespace urgent
