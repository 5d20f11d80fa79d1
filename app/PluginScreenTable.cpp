#include "app/PluginScreenTable.h"

#include <typeinfo>

#include "core/screens/ScreenRegistry.h"
#include "payment/AmountViewController.h"
#include "payment/BankPwdViewController.h"
#include "payment/ConfimViewController.h"
#include "payment/EnterNumberViewController.h"
#include "payment/ResultViewController.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "photos/TakePhotoView.h"
#include "reader/screens/ChoiceNumberViewController.h"
#include "reader/screens/ConfirmBindViewController.h"
#include "records/WebViewViewController.h"
#include "transfer/AccountListViewController.h"
#include "transfer/AgreementRoad.h"
#include "transfer/plugin/AuthResultViewController.h"
#include "transfer/plugin/AuthTakeResultViewController.h"
#include "transfer/plugin/IdCardAuthViewController.h"
#include "transfer/plugin/PluginScreens.h"
#include "transfer/plugin/TransferFormViewController.h"

namespace app {

namespace {

using core::ScreenName;
using core::ScreenRegistry;

// Rows of [title, content] as the check's result table takes them.
ns::Value titledRows(const ns::Value& rows) {
    ns::Array out;
    if (const ns::Array* list = rows.array())
        for (const ns::Value& row : *list)
            out.push_back(
                ns::Dictionary{{"title", row[0].stringValue()}, {"content", row[1].stringValue()}});
    return ns::Value(out);
}

// The swipe screen's card and reader lookups land on the plug-in's identity and agreement
// screens.
void installSwipeHooks() {
    using namespace transfer;
    payment::SwipeViewController::Hooks hooks;
    hooks.isTransferForm = [](const ui::ViewController& vc) {
        return dynamic_cast<const TransferFormViewController*>(&vc) != nullptr;
    };
    hooks.isIdCardAuthForm = [](const ui::ViewController& vc) {
        return typeid(vc) == typeid(IdCardAuthViewController);
    };
    hooks.makeIdCardAuthForm = []() -> ui::ViewControllerPtr {
        return std::make_shared<IdCardAuthViewController>();
    };
    hooks.updateStatusScreen = [](ui::ViewController& vc, const std::string& kind,
                                  const ns::Dictionary& values) {
        const ns::Value v(values);
        if (kind != "authForm") return false;
        auto* form = dynamic_cast<IdCardAuthViewController*>(&vc);
        if (!form) return false;
        form->setNumber(v["deviceNumber"].stringValue());
        form->setTempCardNo(v["cardNo"].stringValue());
        return true;
    };
    hooks.makeStatusScreen = [](const std::string& kind,
                                const ns::Dictionary& values) -> ui::ViewControllerPtr {
        const ns::Value v(values);
        if (kind == "authResult") {
            auto result = std::make_shared<AuthResultViewController>();
            result->setDisplayInfoArray(titledRows(v["rows"]));
            result->setDeviceNumber(v["deviceNumber"].stringValue());
            result->setTempCardNo(v["cardNo"].stringValue());
            result->setIsImprove(v["improveFlag"].stringValue());
            return result;
        }
        if (kind == "authForm") {
            auto form = std::make_shared<IdCardAuthViewController>();
            form->setNumber(v["deviceNumber"].stringValue());
            form->setTempCardNo(v["cardNo"].stringValue());
            return form;
        }
        if (kind == "limitResult") {
            auto result = std::make_shared<AuthTakeResultViewController>();
            if (const ns::Array* labels = v["labels"].array()) result->setLeftArray(*labels);
            if (const ns::Array* amounts = v["values"].array()) result->setRightArray(*amounts);
            result->setImproveStatu(v["improveStatus"].stringValue());
            result->setIdCardStatu(v["idCardStatus"].stringValue());
            result->setDeviceNumber(v["deviceNumber"].stringValue());
            result->setTempCardNo(v["cardNo"].stringValue());
            return result;
        }
        if (kind == "agreementList") {
            auto list = std::make_shared<AccountListViewController>();
            if (const ns::Dictionary* device = v["device"].dictionary())
                list->setDInfoDict(*device);
            if (const ns::Array* rows = v["rows"].array()) list->setRequestListArray(*rows);
            return list;
        }
        if (kind == "agreementWeb") {
            auto page = std::make_shared<records::WebViewViewController>(v["title"].stringValue(),
                                                                         v["pageType"].intValue());
            if (const ns::Dictionary* device = v["device"].dictionary())
                page->setDInfoDict(*device);
            return page;
        }
        return nullptr;
    };
    payment::SwipeViewController::setHooks(hooks);
}

}  // namespace

void registerCardResultScreens() {
    using namespace payment;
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

void registerReaderChoiceScreens() {
    using namespace payment;
    using namespace reader;
    TolvaneEntry::setScreenFactory("ChoiceNumberViewController",
                                   [](const TolvaneEntry::ScreenArgs&) {
                                       return std::make_shared<ChoiceNumberViewController>();
                                   });
    TolvaneEntry::setScreenFactory("ConfirmBindViewController",
                                   [](const TolvaneEntry::ScreenArgs&) {
                                       return std::make_shared<ConfirmBindViewController>();
                                   });
}

void registerPluginTransferScreens() {
    using namespace transfer;
    using core::Device;
    installSwipeHooks();
    // The agreement form reads the payer's card on the swipe screen, or first asks for the
    // reader number when none is saved.
    ScreenRegistry::setWith<AgreementRoad::ReaderArgs>(
        ScreenName::AgreementCardReader,
        [](const AgreementRoad::ReaderArgs& a) -> ui::ViewControllerPtr {
            if (a.devices.empty()) return std::make_shared<payment::EnterNumberViewController>();
            auto swipe = std::make_shared<payment::SwipeViewController>();
            swipe->setDeviceList(a.devices);
            if (a.current) swipe->setCurrDevice(std::make_shared<Device>(*a.current));
            swipe->setFrom(a.from);
            return swipe;
        });
    // With no reader saved the number is typed first; the entry then opens the swipe screen.
    ScreenRegistry::setWith<PluginScreens::NumberArgs>(
        ScreenName::PluginNumberEntry,
        [](const PluginScreens::NumberArgs& a) -> ui::ViewControllerPtr {
            auto entry = std::make_shared<payment::EnterNumberViewController>();
            entry->setPayOrderId(a.orderId);
            return entry;
        });
    payment::TolvaneEntry::setScreenFactory(
        "TransferFormViewController",
        [](const payment::TolvaneEntry::ScreenArgs&) -> ui::ViewControllerPtr {
            return std::make_shared<TransferFormViewController>();
        });
    ScreenRegistry::setWith<ConfimOrder>(
        ScreenName::PluginConfirm, [](const ConfimOrder& order) -> ui::ViewControllerPtr {
            auto screen = std::make_shared<payment::ConfimViewController>();
            if (order.amount) screen->setAmount(*order.amount);
            if (order.transfer) screen->setTransfer(order.transfer);
            if (order.payOrderId) screen->setPayOrderId(*order.payOrderId);
            screen->setIsUpdateCodeSign(order.isUpdateCodeSign);
            if (order.tableViewInfoDict) screen->setTableViewInfoDict(*order.tableViewInfoDict);
            if (order.codeSignStr) screen->setCodeSignStr(*order.codeSignStr);
            return screen;
        });
    ScreenRegistry::setWith<ResultOrder>(
        ScreenName::PluginResult, [](const ResultOrder& order) -> ui::ViewControllerPtr {
            auto texts = [](const ns::Array& values) {
                std::vector<std::string> out;
                for (const ns::Value& v : values) out.push_back(v.stringValue());
                return out;
            };
            auto screen = std::make_shared<payment::ResultViewController>();
            screen->setResultType(order.resultType);
            screen->setItemArray(texts(order.itemArray));
            screen->setKeyArray(texts(order.keyArray));
            screen->setValueArray(texts(order.valueArray));
            screen->setApporderid(order.apporderid);
            if (order.req) screen->setReq(*order.req);
            return screen;
        });
}

void registerPluginScreens() {
    registerReaderChoiceScreens();
    registerCardResultScreens();
    registerPluginTransferScreens();
}

}  // namespace app
