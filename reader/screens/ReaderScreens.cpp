#include "reader/screens/ReaderScreens.h"

#include "payment/TolvaneEntry.h"
#include "reader/screens/ChoiceNumberViewController.h"
#include "reader/screens/ConfirmBindViewController.h"

using namespace payment;

namespace reader {

void installReaderScreens() {
    TolvaneEntry::setScreenFactory("ChoiceNumberViewController",
                                   [](const TolvaneEntry::ScreenArgs&) {
                                       return std::make_shared<ChoiceNumberViewController>();
                                   });
    TolvaneEntry::setScreenFactory("ConfirmBindViewController",
                                   [](const TolvaneEntry::ScreenArgs&) {
                                       return std::make_shared<ConfirmBindViewController>();
                                   });
}

}  // namespace reader
