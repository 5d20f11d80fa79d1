#include "transfer/plugin/PluginScreens.h"

#include <cstdio>
#include <typeinfo>

#include "core/json/JSONWriter.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/LocationManager.h"
#include "core/screens/ScreenRegistry.h"
#include "core/util/NewUUID.h"
#include "payment/ConfimViewController.h"
#include "payment/EnterNumberViewController.h"
#include "payment/PluginShared.h"
#include "payment/ResultViewController.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Strings.h"
#include "platform/system/Device.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "records/WebViewViewController.h"
#include "transfer/AccountListViewController.h"
#include "transfer/AgreementRoad.h"
#include "transfer/plugin/AuthResultViewController.h"
#include "transfer/plugin/AuthTakeResultViewController.h"
#include "transfer/plugin/IdCardAuthViewController.h"
#include "transfer/plugin/TransferFormViewController.h"

using namespace core;

namespace transfer {

namespace {

// Lets taps on buttons and fields through to them.
class OutsideControls : public ui::GestureRecognizerDelegate {
  public:
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override {
        for (ui::View* v = touch.view; v; v = v->superview())
            if (dynamic_cast<ui::Control*>(v)) return false;
        return true;
    }
};

std::string fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

}  // namespace

ui::ViewControllerPtr PluginScreens::confimScreen(const ConfimOrder& order) {
    return ScreenRegistry::makeWith(ScreenName::PluginConfirm, order);
}

ui::ViewControllerPtr PluginScreens::enterNumberScreen(const std::string& from,
                                                       const std::string& orderId) {
    return ScreenRegistry::makeWith(ScreenName::PluginNumberEntry, NumberArgs{from, orderId});
}

ui::ViewControllerPtr PluginScreens::resultScreen(const ResultOrder& order) {
    return ScreenRegistry::makeWith(ScreenName::PluginResult, order);
}

void PluginScreens::push(ui::ViewController& opener, const ui::ViewControllerPtr& screen) {
    if (!screen) {
        alert("提示", kMissingScreen);
        return;
    }
    if (auto* nav = opener.navigationController()) nav->pushViewController(screen, true);
}

void PluginScreens::openSwipe(BaseViewController& opener, const std::string& from,
                              const std::optional<std::string>& payOrderId) {
    std::optional<Device> current;
    const std::vector<Device> list = payment::TolvaneEntry::savedReaders(true, &current);
    if (list.empty()) {
        // With no saved reader the number is typed first; the entry opens the swipe screen.
        push(opener, enterNumberScreen(from, payOrderId.value_or("")));
        return;
    }
    auto swipe = std::make_shared<payment::SwipeViewController>();
    swipe->setDeviceList(list);
    if (current) swipe->setCurrDevice(std::make_shared<Device>(*current));
    swipe->setFrom(from);
    if (payOrderId) swipe->setPayOrderId(*payOrderId);
    push(opener, swipe);
}

void PluginScreens::customLeftButton(BaseViewController& screen, std::function<void()> action) {
    const std::string title =
        payment::PluginShared::shared().pluginParamDict.get("navBtns")["leftBtn"].stringValue();
    if (title.empty()) return;
    auto probe = std::make_shared<ui::Label>();
    probe->setFont(ui::Font::systemFontOfSize(14));
    probe->setText(title);
    const double width = probe->sizeThatFits(ui::Size{1000, 30}).width + 27;
    auto btn = std::make_shared<ui::Button>(ui::Rect(0, 0, width, 30));
    btn->setBackgroundImage(ui::Image::imageNamed("bar_btn_back"));
    btn->setTitle(title);
    btn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    btn->setTitleColor(ui::Color::whiteColor());
    btn->setTitleEdgeInsets(ui::EdgeInsets{0, 19, 0, 8});
    std::weak_ptr<ui::ViewController> weak = screen.shared_from_this();
    btn->addTarget(
        [weak, action = std::move(action)](ui::Control*) {
            if (weak.lock()) action();
        },
        ui::ControlEventTouchUpInside);
    screen.navigationItem().setHidesBackButton(true);
    screen.navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(btn));
}

void PluginScreens::installSingleTap(ui::ViewController& screen, std::function<void()> action) {
    static OutsideControls outside;
    std::weak_ptr<ui::ViewController> weak = screen.shared_from_this();
    auto tap = std::make_shared<ui::TapGestureRecognizer>(
        [weak, action = std::move(action)](ui::GestureRecognizer*) {
            if (weak.lock()) action();
        });
    tap->setDelegate(&outside);
    screen.view()->addGestureRecognizer(tap);
}

bool PluginScreens::filter(BaseViewController& screen, ui::TextField* field, ns::Range range,
                           const std::string& string, int maxLength, bool ch, bool numbers,
                           bool letters, bool money) {
    const std::size_t n = ns::utf16Length(string);
    for (std::size_t i = 0; n > 1 && i < n; ++i) {
        const std::string c = ns::substringWithRange(string, ns::Range{i, 1});
        if (!screen.Custom_textField(field, ns::Range{range.location, 0}, c, maxLength, ch, numbers,
                                     letters, money))
            return false;
    }
    return screen.Custom_textField(field, range, string, maxLength, ch, numbers, letters, money);
}

std::shared_ptr<ui::AlertView> PluginScreens::alert(const std::string& title,
                                                    const std::string& msg) {
    auto a = std::make_shared<ui::AlertView>(title, msg, nullptr, "确定");
    a->show();
    return a;
}

void PluginScreens::send(const ns::Dictionary& fields, const std::string& queryType,
                         const std::shared_ptr<HttpConnDelegate>& receiver) {
    JSONWriter writer;
    const std::string text = writer.stringWithObject(ns::Value(fields)).value_or("");
    TolvaneApi api;
    api.setHttpConnDelegate(receiver);
    api.requestConn(ns::Dictionary{
        {"req", text},
        {"encryptData", text},
        {"queryType", queryType},
        {"merchantNo",
         payment::PluginShared::shared().pluginParamDict.get("partner").stringValue()}});
}

void PluginScreens::addDeviceFields(ns::Dictionary& fields) {
    const sys::DeviceFacts facts = sys::Device::facts();
    fields.set("@IP地址", payment::PluginShared::shared().pluginIpAddress);
    fields.set("@手机设备编号", NewUUID::identifier());
    fields.set("@手机类型", facts.model);
    fields.set("@手机系统版本号", facts.systemVersion);
    fields.set("@经度", fixed(gCurrentLocation ? gCurrentLocation->longitude : 0));
    fields.set("@纬度", fixed(gCurrentLocation ? gCurrentLocation->latitude : 0));
    fields.set("@插件版本号", "0.0.1");
}

ui::ViewControllerPtr PluginScreens::firstOnStack(
    const ui::ViewController& screen, const std::function<bool(ui::ViewController*)>& is) {
    auto* nav = screen.navigationController();
    if (!nav) return nullptr;
    for (const auto& vc : nav->viewControllers())
        if (is(vc.get())) return vc;
    return nullptr;
}

std::string PluginScreens::nowText() {
    return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(ns::clock().wallTime());
}

namespace {

// Rows of [title, content] as the check's result table takes them.
ns::Value titledRows(const ns::Value& rows) {
    ns::Array out;
    if (const ns::Array* list = rows.array())
        for (const ns::Value& row : *list)
            out.push_back(
                ns::Dictionary{{"title", row[0].stringValue()}, {"content", row[1].stringValue()}});
    return ns::Value(out);
}

// The swipe screen's card and reader lookups land on this folder's screens.
void installSwipeHooks() {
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

void installTransferScreens() {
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

}  // namespace transfer
