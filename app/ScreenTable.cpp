#include "app/ScreenTable.h"

#include "core/screens/ScreenRegistry.h"
#include "merchant/VerifyViewController.h"
#include "records/SJhomeViewController.h"
#include "records/XSEDViewController.h"

namespace app {

void registerScreens() {
    using core::ScreenName;
    using core::ScreenRegistry;
    ScreenRegistry::setClass<merchant::VerifyViewController>(ScreenName::RegistrationReview);
    ScreenRegistry::setClass<records::SJhomeViewController>(ScreenName::LimitRaiseHub);
    ScreenRegistry::setClass<records::XSEDViewController>(ScreenName::LimitsQuery);
}

}  // namespace app
