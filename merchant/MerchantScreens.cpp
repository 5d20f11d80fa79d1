#include "merchant/MerchantScreens.h"

#include "merchant/BusinessListenForQiYeViewController.h"
#include "merchant/BusinessListenNewViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"

namespace merchant {

void MerchantScreens::install() {
    using photos::TakePhotoHomeNewViewController;
    TakePhotoHomeNewViewController::setFormFactory(
        [](int tag, const ns::Dictionary& params) -> ui::ViewControllerPtr {
            std::shared_ptr<BusinessFormViewController> form;
            if (tag == TakePhotoHomeNewViewController::kLicenceTag)
                form = std::make_shared<BusinessListenNewViewController>();
            else if (tag == TakePhotoHomeNewViewController::kEnterpriseTag)
                form = std::make_shared<BusinessListenForQiYeViewController>();
            if (form) form->setParamDict(params);
            return form;
        });
}

}  // namespace merchant
