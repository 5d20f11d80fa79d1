#include "payment/ResultScreens.h"

#include "core/screens/ScreenRegistry.h"
#include "payment/AmountViewController.h"
#include "payment/BankPwdViewController.h"
#include "payment/ConfimViewController.h"
#include "payment/EnterNumberViewController.h"
#include "payment/ResultViewController.h"
#include "payment/SwipeViewController.h"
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
            if (!args.tableViewInfoDict.empty())
                confirm->setTableViewInfoDict(args.tableViewInfoDict);
            return confirm;
        });
    // The PIN pad's answers end on the result page.
    using core::ScreenName;
    using core::ScreenRegistry;
    ScreenRegistry::setWith<CardResult>(ScreenName::CardResultPage,
                                        [](const CardResult& r) -> ui::ViewControllerPtr {
                                            auto page = std::make_shared<ResultViewController>();
                                            page->setResultType(r.resultType);
                                            page->setResmsg(r.resmsg);
                                            page->setMsg(r.msg);
                                            page->setItemArray(r.itemArray);
                                            page->setKeyArray(r.keyArray);
                                            page->setValueArray(r.valueArray);
                                            page->setReq(r.req);
                                            page->setApporderid(r.apporderid);
                                            page->setPayOrderId(r.payOrderId);
                                            if (!r.takePhotoInfoArray.empty()) {
                                                ns::Array info;
                                                for (const auto& group : r.takePhotoInfoArray) {
                                                    ns::Array items;
                                                    for (const auto& item : group)
                                                        items.push_back(ns::Value(item));
                                                    info.push_back(ns::Value(items));
                                                }
                                                page->setTakePhotoInfoArray(info);
                                            }
                                            return page;
                                        });
    // "Pay again" of a balance query goes back to the amount entry.
    ScreenRegistry::set(ScreenName::AmountEntry, nullptr, [](const ui::ViewController& vc) {
        return dynamic_cast<const AmountViewController*>(&vc) != nullptr;
    });
    // The confirmation reads the card on the swipe screen, or first asks for the reader number.
    using SwipeArgs = ConfimViewController::SwipeArgs;
    ScreenRegistry::setWith<SwipeArgs>(
        ScreenName::PaymentSwipe, [](const SwipeArgs& a) -> ui::ViewControllerPtr {
            auto swipe = std::make_shared<SwipeViewController>();
            swipe->setAmount(a.amount);
            swipe->setPayOrderId(a.payOrderId);
            if (a.forWardType) swipe->setForWardType(*a.forWardType);
            swipe->setDeviceList(a.deviceList);
            if (a.currDevice) swipe->setCurrDevice(std::make_shared<core::Device>(*a.currDevice));
            return swipe;
        });
    ScreenRegistry::setWith<SwipeArgs>(
        ScreenName::PaymentNumberEntry, [](const SwipeArgs& a) -> ui::ViewControllerPtr {
            auto entry = std::make_shared<EnterNumberViewController>();
            entry->setAmount(a.amount);
            entry->setPayOrderId(a.payOrderId);
            return entry;
        });
    // The result page's photo button opens the photo page, which tells the page when done.
    using PhotoArgs = ResultViewController::PhotoArgs;
    ScreenRegistry::setWith<PhotoArgs>(ScreenName::SalePhotos,
                                       [](const PhotoArgs& a) -> ui::ViewControllerPtr {
                                           auto photos = std::make_shared<photos::TakePhotoView>();
                                           photos->setInfoTakeTypeArray(a.takeTypes);
                                           photos->setInfoLeftArray(a.leftImages);
                                           photos->setInfoTitleArray(a.titles);
                                           photos->setPayOrderId(a.payOrderId);
                                           photos->setTakeForSaleFlag(a.takeForSaleFlag);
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
