/*
 * Turns the chosen user type into the next form, which the screen registry builds from a name and
 * parameters, and pushes it. The way back jumps to the limits screen if it is on the stack,
 * passing over whatever lies between, unless the review marker asks for a single step.
 */
#include "photos/TakePhotoHomeNewViewController.h"

#include "core/screens/ScreenRegistry.h"
#include "platform/uikit/NavigationController.h"

namespace photos {

TakePhotoHomeNewViewController::TakePhotoHomeNewViewController()
    : PhotoChoiceViewController(kTitle, {{kLicenceTag, "个体工商户（有营业执照）"},
                                         {kEnterpriseTag, "企业商户"},
                                         {kPersonalTag, "个人"}}) {}

void TakePhotoHomeNewViewController::choose(int tag) {
    using core::ScreenName;
    ns::Dictionary params;
    // This default serves the personal tag, which sends no takeType; an unknown tag returns before
    // a form is made.
    ScreenName name = ScreenName::PersonalInfoForm;
    if (tag == kLicenceTag) {
        params.set("takeType", "k1");
        name = ScreenName::LicenceInfoForm;
    } else if (tag == kEnterpriseTag) {
        params.set("takeType", "k2");
        name = ScreenName::EnterpriseInfoForm;
    } else if (tag != kPersonalTag) {
        return;
    }
    auto form = core::ScreenRegistry::make(name, params);
    if (auto* nav = navigationController(); nav && form) nav->pushViewController(form, true);
}

void TakePhotoHomeNewViewController::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    if (!nav) return;
    // The marker must be set before back is tapped, since it is read only here.
    if (myPopViewController_ != kReviewMarker) {
        for (const auto& vc : nav->viewControllers()) {
            if (vc && core::ScreenRegistry::is(core::ScreenName::LimitsQuery, *vc)) {
                nav->popToViewController(vc.get(), true);
                return;
            }
        }
    }
    // Reached with the marker, and also without it when the stack holds no limits screen.
    nav->popViewControllerAnimated(true);
}

}  // namespace photos
