#include "reader/screens/ReaderScreens.h"

#include "payment/TolvaneEntry.h"
#include "reader/screens/ChoiceNumberViewController.h"

using namespace payment;

namespace reader {

void installReaderScreens() {
    TolvaneEntry::setChoiceNumberScreenFactory(
        [] { return std::make_shared<ChoiceNumberViewController>(); });
}

}  // namespace reader
