/*
 * Supplies the one-group photo set for an invoice, receipt or delivery note; the constructor hands
 * set() to the base controller, which runs capture, upload and commit from it.
 */
#include "urgent/TakePhotoForFapiaoShoujuViewController.h"

namespace urgent {

UrgentPhotoSet TakePhotoForFapiaoShoujuViewController::set() {
    return UrgentPhotoSet{
        "FapiaoShouju",
        "urgentPicture_2",
        "BPOS_商户_销售提额",
        true,
        true,
        0,
        {{2, "fapiao", "scece", "请拍摄卡号为（**** **** **** %@）交易的发票/收据/出库单【1-2张】",
          "请拍摄至少1张发票/收据/出库单照片!"}}};
}

TakePhotoForFapiaoShoujuViewController::TakePhotoForFapiaoShoujuViewController()
    : UrgentPhotoSetViewController(set()) {}

}  // namespace urgent
