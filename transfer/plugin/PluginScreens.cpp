#include "transfer/plugin/PluginScreens.h"

#include <cstdio>

#include "core/json/JSONWriter.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/LocationManager.h"
#include "core/screens/ScreenRegistry.h"
#include "core/util/NewUUID.h"
#include "payment/PluginShared.h"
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

}  // namespace transfer
