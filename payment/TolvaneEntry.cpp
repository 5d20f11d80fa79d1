#include "payment/TolvaneEntry.h"

#include <map>
#include <utility>

#include "core/json/JSONParser.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/PluginState.h"
#include "core/store/Db.h"
#include "core/util/GetIpAddress.h"
#include "payment/AmountViewController.h"
#include "payment/ConnectMPOSViewController.h"
#include "payment/EnterNumberViewController.h"
#include "payment/HeadsetRoad.h"
#include "payment/PluginShared.h"
#include "payment/ScanAndBindMPOSViewController.h"
#include "payment/SwipeViewController.h"
#include "payment/TradeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Device.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "reader/sim/ScriptedHeadset.h"

using namespace core;

namespace payment {

namespace {

// The bar's title colour.
const ui::Color kTitleColor = ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1);
// Above every screen: the notice covers the plug-in.
constexpr double kAlertWindowLevel = 2000;

std::map<std::string, TolvaneEntry::ScreenFactory>& factories() {
    static std::map<std::string, TolvaneEntry::ScreenFactory> f;
    return f;
}

ui::ViewControllerPtr made(const std::string& className, const TolvaneEntry::ScreenArgs& args) {
    auto it = factories().find(className);
    return it == factories().end() ? nullptr : it->second(args);
}

}  // namespace

TolvaneEntry::TolvaneEntry() {
    ns::NotificationCenter::defaultCenter().addObserver(
        this, kExitPluginNotification, [this](const ns::Notification&) { hideLocationWindow(); });
}

TolvaneEntry::~TolvaneEntry() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    if (locationManager_) locationManager_->setDelegate(nullptr);
    if (locationWindow_) locationWindow_->setHidden(true);
}

// ---- shared state ----

std::shared_ptr<TolvaneDelegate> TolvaneEntry::pluginDelegate() {
    return PluginShared::shared().pluginDelegate.lock();
}

void TolvaneEntry::setPluginDelegate(std::weak_ptr<TolvaneDelegate> delegate) {
    PluginShared::shared().pluginDelegate = std::move(delegate);
}

ns::Dictionary& TolvaneEntry::pluginParamDict() { return PluginShared::shared().pluginParamDict; }

void TolvaneEntry::start(ns::Dictionary request, std::weak_ptr<TolvaneDelegate> delegate,
                         int type) {
    PluginShared& s = PluginShared::shared();
    s.pluginParamDict = std::move(request);
    s.pluginDelegate = std::move(delegate);
    PluginState::gapiType() = type;
}

void TolvaneEntry::setScreenFactory(const std::string& className, ScreenFactory factory) {
    if (factory)
        factories()[className] = std::move(factory);
    else
        factories().erase(className);
}

ui::ViewControllerPtr TolvaneEntry::makeScreen(const std::string& className) {
    return made(className, ScreenArgs{});
}

ui::ViewControllerPtr TolvaneEntry::makeScreen(const std::string& className,
                                               const ScreenArgs& args) {
    return made(className, args);
}

std::vector<Device> TolvaneEntry::savedReaders(bool checkDriverTable,
                                               std::optional<Device>* current) {
    Db db;
    std::vector<Device> list;
    if (current) current->reset();
    if (!db.open()) return list;
    if (checkDriverTable && ns::UserDefaults::standard().stringForKey(
                                BaseViewController::kDriverLastUpdateKey) != kDriverTableVersion) {
        db.removeAllDriver();
        db.removeAllDevice();
    }
    list = db.getDeviceList().value_or(std::vector<Device>{});
    for (Device& d : list) {
        d.setIsDb(true);
        if (d.currFlag() == 1 && current) *current = d;
    }
    return list;
}

// ---- the common sequence ----

void TolvaneEntry::clearRunState() {
    PluginShared& s = PluginShared::shared();
    s.currTransfer.reset();
    s.routeChangeAction = nullptr;
    // The outcome, receipt lines and order number of the last card transaction.
    HeadsetRoad::clearPending();
    // The last track read, and a read of the live reader still waiting for a card.
    HeadsetRoad::wipeTrack();
    HeadsetRoad::stopAdxThread();
    PluginState::pluginOrderType().clear();
    BaseViewController::setTempGapiType("");
}

TolvaneEntry::NavPtr TolvaneEntry::run(
    const std::string& request, int type, Env env,
    const std::function<ui::ViewControllerPtr(const ns::Dictionary&)>& first, bool styled) {
    // A request that is not a JSON object changes nothing: an earlier run's screens keep
    // reporting to their own caller.
    JSONParser parser;
    ns::Value parsed = parser.objectWithString(request);
    const ns::Dictionary* dict = parsed.dictionary();
    if (!dict) {
        newTransfer_.reset();
        return nullptr;
    }
    clearRunState();
    PluginShared& s = PluginShared::shared();
    if (newTransfer_) s.currTransfer = *std::exchange(newTransfer_, std::nullopt);
    s.pluginDelegate = tolvaneDelegate_;
    s.runKeeper = tolvaneDelegate_.lock();
    if (env != Env::None) initAdxDriver();
    s.pluginParamDict = *dict;
    PluginState::gapiType() = type;
    if (env == Env::DriverAndIp) getIpAddressInfo();
    ui::ViewControllerPtr screen = first(s.pluginParamDict);
    if (!screen) return nullptr;
    auto nav = std::make_shared<ui::NavigationController>(screen);
    if (styled) setNavigationStyle(*nav);
    return nav;
}

TolvaneEntry::NavPtr TolvaneEntry::readerChoice(const std::string& request, int type, Env env,
                                                bool checkTable, bool newList,
                                                const std::string& from) {
    return run(request, type, env, [&](const ns::Dictionary& dict) -> ui::ViewControllerPtr {
        ScreenArgs args;
        args.from = from;
        if (type == PluginOperation::Pay) args.amount = dict.get("payMoney").doubleValue();
        if (type == PluginOperation::Pay) args.payOrderId = dict.get("appOrderid").stringValue();
        const auto& transfer = PluginShared::shared().currTransfer;
        if ((type == PluginOperation::Transfer || type == PluginOperation::Repay) && newList &&
            transfer)
            args.amount = transfer->totalAmount();
        args.deviceList = savedReaders(checkTable, &args.currDevice);
        if (args.deviceList.empty()) {
            if (auto custom = made("EnterNumberViewController", args)) return custom;
            auto entry = std::make_shared<EnterNumberViewController>();
            entry->setAmount(args.amount.value_or(0));
            entry->setPayOrderId(args.payOrderId.value_or(""));
            entry->setFrom(args.from);
            return entry;
        }
        if (auto custom = made("SwipeViewController", args)) return custom;
        auto swipe = std::make_shared<SwipeViewController>();
        if (args.currDevice) swipe->setCurrDevice(std::make_shared<Device>(*args.currDevice));
        swipe->setDeviceList(args.deviceList);
        swipe->setAmount(args.amount.value_or(0));
        swipe->setPayOrderId(args.payOrderId.value_or(""));
        swipe->setFrom(args.from);
        return swipe;
    });
}

TolvaneEntry::NavPtr TolvaneEntry::pay(const std::string& request) {
    JSONParser parser;
    const ns::Value parsed = parser.objectWithString(request);
    if (parsed.dictionary() && parsed["isInputMoney"].boolValue()) {
        return run(
            request, 0, Env::Driver,
            [](const ns::Dictionary&) -> ui::ViewControllerPtr {
                if (auto custom = made("AmountViewController", ScreenArgs{})) return custom;
                return std::make_shared<AmountViewController>();
            },
            false);
    }
    return readerChoice(request, 0, Env::Driver, false, true);
}

TolvaneEntry::NavPtr TolvaneEntry::balance(const std::string& request) {
    return readerChoice(request, 1, Env::DriverAndIp, true, false);
}

TolvaneEntry::NavPtr TolvaneEntry::bindBankCard(const std::string& request) {
    return readerChoice(request, 2, Env::Driver, true, false);
}

TolvaneEntry::NavPtr TolvaneEntry::transfer(const std::string& request) {
    return run(request, 3, Env::DriverAndIp, [](const ns::Dictionary&) {
        return made("TransferFormViewController", ScreenArgs{});
    });
}

TolvaneEntry::NavPtr TolvaneEntry::transferWithOrder(const std::string& request, int type,
                                                     Env env) {
    JSONParser parser;
    const ns::Value parsed = parser.objectWithString(request);
    if (!parsed.dictionary()) return nullptr;
    Transfer t;
    t.setPayeeName(parsed["transferPayeeName"].stringValue());
    t.setPayeeAccount(parsed["payeeCardno"].stringValue());
    t.setPayeeOpenBank(parsed["payeeBankname"].stringValue());
    t.setAmount(parsed["transferMoney"].doubleValue());
    t.setTotalAmount(parsed["payMoney"].doubleValue());
    t.setPayerName(parsed["payerName"].stringValue());
    t.setPayerPhone(parsed["payerPhone"].stringValue());
    t.setTransferSpeed(parsed["transferSpeed"].stringValue());
    newTransfer_ = t;
    return readerChoice(request, type, env, true, true);
}

TolvaneEntry::NavPtr TolvaneEntry::transferv2(const std::string& request) {
    return transferWithOrder(request, 3, Env::DriverAndIp);
}

TolvaneEntry::NavPtr TolvaneEntry::repayment(const std::string& request) {
    return run(request, 4, Env::DriverAndIp, [](const ns::Dictionary&) {
        return made("TransferFormViewController", ScreenArgs{});
    });
}

TolvaneEntry::NavPtr TolvaneEntry::repaymentv2(const std::string& request) {
    return transferWithOrder(request, 4, Env::Driver);
}

TolvaneEntry::NavPtr TolvaneEntry::getCardNo(const std::string& request) {
    return readerChoice(request, 5, Env::Driver, true, false);
}

TolvaneEntry::NavPtr TolvaneEntry::getDeviceNumber(const std::string& request) {
    return run(request, 6, Env::Driver, [](const ns::Dictionary&) {
        return made("ChoiceNumberViewController", ScreenArgs{});
    });
}

TolvaneEntry::NavPtr TolvaneEntry::idCardAuth(const std::string& request) {
    return readerChoice(request, 8, Env::DriverAndIp, true, false, "TN_SEARCH_IDCARD");
}

TolvaneEntry::NavPtr TolvaneEntry::tradeRecord(const std::string& request) {
    return run(request, 9, Env::Driver, [](const ns::Dictionary&) -> ui::ViewControllerPtr {
        if (auto custom = made("TradeViewController", ScreenArgs{})) return custom;
        return std::make_shared<TradeViewController>();
    });
}

TolvaneEntry::NavPtr TolvaneEntry::confirmed(const std::string& request, int type,
                                             const ns::Dictionary* infoDict) {
    return run(request, type, Env::DriverAndIp,
               [&](const ns::Dictionary& dict) -> ui::ViewControllerPtr {
                   ScreenArgs args;
                   if (dict.get("isInputMoney").boolValue()) {
                       if (auto custom = made("AmountViewController", args)) return custom;
                       return std::make_shared<AmountViewController>();
                   }
                   args.amount = dict.get("payMoney").doubleValue();
                   args.isUpdateCodeSign = true;
                   if (infoDict) args.infoDict = *infoDict;
                   return made("ConfimViewController", args);
               });
}

TolvaneEntry::NavPtr TolvaneEntry::confimPay(const std::string& request) {
    return confirmed(request, 7, nullptr);
}

TolvaneEntry::NavPtr TolvaneEntry::WECconfimPay(const std::string& request,
                                                const ns::Dictionary& infoDict) {
    return confirmed(request, 10, &infoDict);
}

TolvaneEntry::NavPtr TolvaneEntry::bluetooth(const std::string& request, int type,
                                             const char* screen) {
    return run(request, type, Env::None, [&](const ns::Dictionary& dict) -> ui::ViewControllerPtr {
        ScreenArgs args;
        args.mPOS = MPOS::fromListSn(dict.get("listSn"));
        if (auto custom = made(screen, args)) return custom;
        return std::make_shared<ConnectMPOSViewController>(args.mPOS);
    });
}

TolvaneEntry::NavPtr TolvaneEntry::scanAndBindMPOS(const std::string& request) {
    return run(request, 6, Env::None, [](const ns::Dictionary& dict) -> ui::ViewControllerPtr {
        ScreenArgs args;
        args.mPOS = MPOS::fromListSn(dict.get("listSn"));
        if (auto custom = made("ScanAndBindMPOSViewController", args)) return custom;
        auto scan = std::make_shared<ScanAndBindMPOSViewController>();
        scan->setMPOS(args.mPOS);
        return scan;
    });
}

TolvaneEntry::NavPtr TolvaneEntry::mPOSPay(const std::string& request) {
    return bluetooth(request, 0, "ConnectMPOSViewController");
}

TolvaneEntry::NavPtr TolvaneEntry::mPOSBalance(const std::string& request) {
    return bluetooth(request, 1, "ConnectMPOSViewController");
}

// ---- device environment ----

void TolvaneEntry::initAdxDriver() {
    PluginState::savedVolume() = sys::outputVolume();
    reader::ScriptedHeadset::installIfAsked();
    if (locationManager_) locationManager_->setDelegate(nullptr);
    locationManager_ = std::make_shared<LocationManager>();
    locationManager_->setDelegate(this);
    locationManager_->startUpdatingLocation();
}

void TolvaneEntry::getIpAddressInfo() {
    std::string ip = BaseViewController::getGlobalIp();
    if (ip.empty()) {
        ip = GetIpAddress::deviceIPAdress();
        BaseViewController::setGlobalIp(ip);
    }
    PluginShared::shared().pluginIpAddress = ip;
}

void TolvaneEntry::audioInterruption(int state) {
    auto driver = HeadsetRoad::currentDriver();
    if (!driver) return;
    if (state == 1) driver->haltAudio();
    if (state == 0) driver->resumeAudio();
}

void TolvaneEntry::audioRouteChanged(int reason) {
    const auto& action = PluginShared::shared().routeChangeAction;
    if (!action) return;
    if (reason == 1) action("1");
    if (reason == 2) action("0");
}

void TolvaneEntry::locationManager(LocationManager*, const Location* newFix, const Location*) {
    if (newFix) gCurrentLocation = *newFix;
}

void TolvaneEntry::locationManagerDidFailWithError(LocationManager* m, int code) {
    if (code != kLocationErrorDenied) return;
    if (m) m->stopUpdatingLocation();
    showLocationWindow();
}

void TolvaneEntry::locationManagerDidChangeAuthorizationStatus(LocationManager* m, int status) {
    if (status == kAuthorizationStatusAuthorized || status == kAuthorizationStatusNotDetermined) {
        if (m) m->startUpdatingLocation();
        hideLocationWindow();
    } else if (status == kAuthorizationStatusDenied) {
        if (m) m->stopUpdatingLocation();
        showLocationWindow();
    }
}

void TolvaneEntry::showLocationWindow() {
    if (locationWindow_) {
        locationWindow_->setHidden(false);
        locationWindow_->makeKeyAndVisible();
        return;
    }
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    auto cover = std::make_shared<ui::View>(ui::Rect(0, 0, screen.size.width, screen.size.height));
    cover->setBackgroundColor(
        ui::Color::colorWithPatternImage(ui::Image::imageNamed("location_service")));
    auto picture = std::make_shared<ui::ImageView>(ui::Image::imageNamed(
        PluginState::operation() == PluginOperation::BindCard ? "location_setting_extend"
                                                              : "location_setting_pro"));
    ui::Rect f = picture->frame();
    f.origin = ui::Point{(screen.size.width - f.size.width) / 2, 20};
    picture->setFrame(f);
    cover->addSubview(picture);
    auto label = std::make_shared<ui::Label>(ui::Rect((screen.size.width - 280) / 2, 230, 280, 0));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setNumberOfLines(0);
    label->setText(
        "为了保障您的交易安全，刷卡器需要获取您每笔交易时的位置信息，您的信息不会被共享给任何第三"
        "方机构，在未经您同意的情况下，也不会应用在任何其他地方。\n\n请您进入移动设备的“设置”，在"
        "“定位服务”中打开刷卡器的定位服务，然后重新进入刷卡器客户端。");
    ui::Rect lf = label->frame();
    lf.size.height = label->sizeThatFits(ui::Size{280, 10000}).height;
    label->setFrame(lf);
    cover->addSubview(label);
    locationWindow_ =
        std::make_shared<ui::Window>(ui::Rect(0, 64, screen.size.width, screen.size.height));
    locationWindow_->setWindowLevel(kAlertWindowLevel);
    locationWindow_->setTag(kLocationWindowTag);
    locationWindow_->addSubview(cover);
    locationWindow_->makeKeyAndVisible();
}

void TolvaneEntry::hideLocationWindow() {
    if (!locationWindow_ || !locationWindow_->isKeyWindow()) return;
    const auto& windows = ui::Application::sharedApplication().windows();
    if (!windows.empty() && windows.front() != locationWindow_.get())
        windows.front()->makeKeyAndVisible();
    locationWindow_->setHidden(true);
}

void TolvaneEntry::setNavigationStyle(ui::NavigationController& nav) {
    ui::NavigationBar* bar = nav.navigationBar();
    if (!bar) return;
    bar->setBackgroundImage(ui::Image::imageNamed("导航栏背景128"));
    bar->setTitleTextAttributes(ui::Font::boldSystemFontOfSize(18), kTitleColor);
}

}  // namespace payment
