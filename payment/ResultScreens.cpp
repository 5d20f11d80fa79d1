#include "payment/ResultScreens.h"

#include "payment/ConfimViewController.h"
#include "payment/TolvaneEntry.h"

namespace payment {

void installResultScreens() {
    TolvaneEntry::setScreenFactory(
        "ConfimViewController", [](const TolvaneEntry::ScreenArgs& args) -> ui::ViewControllerPtr {
            auto confirm = std::make_shared<ConfimViewController>();
            if (args.amount) confirm->setAmount(*args.amount);
            if (args.payOrderId) confirm->setPayOrderId(*args.payOrderId);
            confirm->setIsUpdateCodeSign(args.isUpdateCodeSign);
            if (!args.infoDict.empty()) confirm->setInfoDict(args.infoDict);
            return confirm;
        });
}

}  // namespace payment
