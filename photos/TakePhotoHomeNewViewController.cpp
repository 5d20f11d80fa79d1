#include "photos/TakePhotoHomeNewViewController.h"

#include "core/screens/ScreenRegistry.h"
#include "platform/uikit/NavigationController.h"

namespace photos {

namespace {
TakePhotoHomeNewViewController::FormFactory& formFactory() {
    static TakePhotoHomeNewViewController::FormFactory f;
    return f;
}
}  // namespace

void TakePhotoHomeNewViewController::setFormFactory(FormFactory factory) {
    formFactory() = std::move(factory);
}

TakePhotoHomeNewViewController::TakePhotoHomeNewViewController()
    : PhotoChoiceViewController(kTitle, {{kLicenceTag, "个体工商户（有营业执照）"},
                                         {kEnterpriseTag, "企业商户"},
                                         {kPersonalTag, "个人"}}) {}

void TakePhotoHomeNewViewController::choose(int tag) {
    ns::Dictionary params;
    if (tag == kLicenceTag)
        params.set("takeType", "k1");
    else if (tag == kEnterpriseTag)
        params.set("takeType", "k2");
    else if (tag != kPersonalTag)
        return;
    if (!formFactory()) return;
    auto form = formFactory()(tag, params);
    if (auto* nav = navigationController(); nav && form) nav->pushViewController(form, true);
}

void TakePhotoHomeNewViewController::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    if (!nav) return;
    if (myPopViewController_ != kReviewMarker) {
        for (const auto& vc : nav->viewControllers()) {
            if (vc && core::ScreenRegistry::is(core::ScreenName::LimitsQuery, *vc)) {
                nav->popToViewController(vc.get(), true);
                return;
            }
        }
    }
    nav->popViewControllerAnimated(true);
}

}  // namespace photos
