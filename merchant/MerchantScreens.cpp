#include "merchant/MerchantScreens.h"

#include "merchant/BusinessListenForQiYeViewController.h"
#include "merchant/BusinessListenNewViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"

namespace merchant {

ui::ViewControllerPtr MerchantScreens::businessForm(int tag, const ns::Dictionary& params) {
    using photos::TakePhotoHomeNewViewController;
    std::shared_ptr<BusinessFormViewController> form;
    if (tag == TakePhotoHomeNewViewController::kLicenceTag)
        form = std::make_shared<BusinessListenNewViewController>();
    else if (tag == TakePhotoHomeNewViewController::kEnterpriseTag)
        form = std::make_shared<BusinessListenForQiYeViewController>();
    if (form) form->setParamDict(params);
    return form;
}

void MerchantScreens::install() {
    photos::TakePhotoHomeNewViewController::setFormFactory(&MerchantScreens::businessForm);
}

}  // namespace merchant
