#include "payment/ResultScreens.h"

#include "payment/ConfimViewController.h"
#include "payment/ResultViewController.h"
#include "payment/TolvaneEntry.h"
#include "photos/TakePhotoView.h"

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
    // The result page's photo button opens the photo page, which tells the page when done.
    ResultViewController::setTakePhotoScreenFactory(
        [](const ns::Array& takeTypes, const ns::Array& leftImages, const ns::Array& titles,
           const std::string& payOrderId,
           const std::string& takeForSaleFlag) -> ui::ViewControllerPtr {
            auto photos = std::make_shared<photos::TakePhotoView>();
            photos->setInfoTakeTypeArray(takeTypes);
            photos->setInfoLeftArray(leftImages);
            photos->setInfoTitleArray(titles);
            photos->setPayOrderId(payOrderId);
            photos->setTakeForSaleFlag(takeForSaleFlag);
            return photos;
        });
    photos::TakePhotoView::setResultScreenFinisher([](ui::ViewController& screen) {
        auto* result = dynamic_cast<ResultViewController*>(&screen);
        if (!result) return false;
        result->setIsTakeFinish(true);
        return true;
    });
}

}  // namespace payment
