#include "payment/SwipeViewController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "core/session/Global.h"
#include "core/util/NewUUID.h"
#include "payment/BankPwdViewController.h"
#include "payment/HeadsetRoad.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/system/Device.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

SwipeViewController::Runner& runner() {
    static SwipeViewController::Runner r;
    return r;
}

SwipeViewController::Hooks& hooks() {
    static SwipeViewController::Hooks h;
    return h;
}

// Hands the plug-in road's outcome to the screen while it is there.
using Receiver = core::ScreenReceiver<SwipeViewController>;

std::string param(const char* key) {
    return PluginShared::shared().pluginParamDict.get(key).stringValue();
}

}  // namespace

void SwipeViewController::setBackgroundRunner(Runner r) { runner() = std::move(r); }
void SwipeViewController::setHooks(Hooks h) { hooks() = std::move(h); }
SwipeViewController::Hooks& SwipeViewController::hooksFor() { return hooks(); }

std::shared_ptr<HttpConnDelegate> SwipeViewController::makeReceiver() {
    return std::make_shared<Receiver>(weak_from_this(), this);
}

SwipeViewController::SwipeViewController() { swipeCell_ = std::make_shared<SwipeCell>(); }

SwipeViewController::~SwipeViewController() {
    for (const auto& a : ui::AlertView::visibleAlerts()) {
        if (a->delegate() == this) a->setDelegate(nullptr);
        if (ui::TextField* field = a->textFieldAtIndex(0); field && field->delegate() == this)
            field->setDelegate(nullptr);
    }
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
    if (numberField_) numberField_->setDelegate(nullptr);
    if (oemSender_) oemSender_->setHttpResponse_Delegate(nullptr);
    std::fill(trackInfo_.begin(), trackInfo_.end(), '\0');
}

void SwipeViewController::setDeviceList(std::vector<std::shared_ptr<Device>> list) {
    deviceList_ = std::move(list);
}

void SwipeViewController::setDeviceList(const std::vector<Device>& list) {
    deviceList_.clear();
    for (const auto& d : list) {
        auto shared = std::make_shared<Device>(d);
        // The opener's current reader is the list's entry of the same number.
        if (currDevice_ && currDevice_->number() == d.number() && d.number()) shared = currDevice_;
        deviceList_.push_back(shared);
    }
}

// ---- views ----

void SwipeViewController::loadView() {
    BaseViewController::loadView();
    const ui::Rect b = view()->bounds();
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    if (PluginState::operation() == PluginOperation::ReadReaderNo) {
        auto hint = std::make_shared<ui::Label>(ui::Rect(20, 20, 280, 24));
        hint->setText("请插入刷卡器");
        view()->addSubview(hint);
        swipeCell_->setFrame(ui::Rect(0, 50, b.width(), SwipeCell::kHeight));
        view()->addSubview(swipeCell_);
        auto label = std::make_shared<ui::Label>(ui::Rect(20, 290, 90, 30));
        label->setText("设备编号:");
        view()->addSubview(label);
        numberLbl_ = std::make_shared<ui::Label>(ui::Rect(110, 290, 190, 30));
        view()->addSubview(numberLbl_);
        bindBtn_ = std::make_shared<ui::Button>(ui::Rect(20, 340, 280, 46));
        bindBtn_->setTitle("确认绑定", ui::ControlStateNormal);
        bindBtn_->setBackgroundColor(ui::Color::colorWithRed(0.85, 0.1, 0.1, 1));
        bindBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        bindBtn_->setEnabled(false);
        bindBtn_->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) confirmBindClicked();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(bindBtn_);
        return;
    }
    table_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, b.width(), b.height()),
                                             ui::TableViewStyle::Grouped);
    table_->setDataSource(this);
    table_->setDelegate(this);
    // The table makes its footer as wide as itself: the label keeps its margins in a holder.
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, b.width(), 60));
    auto footerLabel = std::make_shared<ui::Label>(ui::Rect(10, 0, b.width() - 20, 60));
    footerLabel->setNumberOfLines(0);
    footerLabel->setFont(ui::Font::systemFontOfSize(13));
    footerLabel->setText(kFooter);
    footerLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    footer->addSubview(footerLabel);
    table_->setTableFooterView(footer);
    view()->addSubview(table_);
    numberField_ = std::make_shared<ui::TextField>(ui::Rect(10, 5, 180, 30));
    numberField_->setPlaceholder("输入10-12位刷卡器编号");
    numberField_->setKeyboardType(ui::KeyboardType::NumberPad);
    numberField_->setDelegate(this);
}

void SwipeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarDelegate(this);
    std::string hint;
    if (SwipeCell::hintFor(PluginState::gapiType(), hint)) swipeCell_->setHintTxt(hint);
}

void SwipeViewController::viewDidLayoutSubviews() {
    if (const double guide = topLayoutGuideLength(); guide > 0) {
        ui::Rect b = view()->bounds();
        b.origin.y = -guide;
        view()->setBounds(b);
    }
}

void SwipeViewController::viewWillAppear(bool) {
    cardNo_.clear();
    if (table_) table_->reloadData();
}

void SwipeViewController::viewDidAppear(bool) {
    backClicked_ = false;
    startDetection(0);
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    PluginShared::shared().routeChangeAction = [weak, this](const std::string& plugged) {
        if (auto alive = weak.lock()) headphoneMethod(plugged);
    };
}

void SwipeViewController::viewWillDisappear(bool) {
    backClicked_ = true;
    HeadsetRoad::stopAdxThread();
    waitForDetectionThread();
    PluginShared::shared().routeChangeAction = nullptr;
}

// ---- helpers ----

void SwipeViewController::onMain(std::function<void()> fn) {
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    ns::mainQueue().async([weak, fn = std::move(fn)] {
        if (auto alive = weak.lock()) fn();
    });
}

void SwipeViewController::setCellState(int state) {
    std::string style;
    {
        std::lock_guard<std::mutex> g(deviceMutex_);
        if (currDevice_) style = currDevice_->eqStyle().value_or("");
    }
    swipeCell_->setState(state, style);
}

void SwipeViewController::showOverlay(const std::string& text) {
    auto* nav = navigationController();
    ui::View* host = nav ? nav->view().get() : view().get();
    if (!HUD() || HUD()->isHidden()) setHUD(widgets::ProgressHUD::showHUDAddedTo(host, true));
    if (HUD()) HUD()->setLabelText(text);
    processing_ = true;
}

void SwipeViewController::hideOverlay() {
    if (HUD()) HUD()->hide(true);
    processing_ = false;
}

void SwipeViewController::alert(const std::string& title, const std::string& message,
                                std::vector<std::string> buttons, int tag) {
    const std::string first = buttons.empty() ? std::string("确定") : buttons.front();
    std::vector<std::string> others;
    if (buttons.size() > 1) others.assign(buttons.begin() + 1, buttons.end());
    auto a = std::make_shared<ui::AlertView>(title, message, this, first, others);
    a->setTag(tag);
    a->show();
}

void SwipeViewController::showDetectFailure() {
    if (backClicked_) return;
    auto a = std::make_shared<ui::AlertView>(kDetectFailTitle, kDetectFailMessage, nullptr, "确定");
    if (a->messageLabel()) a->messageLabel()->setTextAlignment(ui::TextAlignment::Left);
    a->show();
}

std::string SwipeViewController::readerNumber() const {
    return currDevice_ ? currDevice_->number().value_or("") : "";
}

bool SwipeViewController::detectionRunning() {
    if (!detectDeviceLock_.try_lock()) return true;
    detectDeviceLock_.unlock();
    return false;
}

// ---- detection and read ----

void SwipeViewController::startDetection(int action) {
    auto self = std::static_pointer_cast<SwipeViewController>(shared_from_this());
    auto job = [self, action] { self->detectDeviceThread(action); };
    if (runner())
        runner()(job);
    else
        std::thread(job).detach();
}

void SwipeViewController::waitForDetectionThread() {
    HeadsetRoad::stopAdxThread();
    while (!detectDeviceLock_.try_lock()) {
        HeadsetRoad::stopAdxThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    detectDeviceLock_.unlock();
}

std::shared_ptr<TVLink> SwipeViewController::chooseDriver() {
    std::lock_guard<std::mutex> g(deviceMutex_);
    if (!currDevice_) return nullptr;
    const auto& type = currDevice_->driverType();
    const auto& version = currDevice_->driverVersion();
    if (type && !type->empty() && version && !version->empty())
        return HeadsetRoad::getCurrentDriver(*type, std::atoi(version->c_str()));
    for (const Driver& d : currDevice_->driverList()) {
        auto link = HeadsetRoad::getCurrentDriver(
            d.driverType().value_or(""), std::atoi(d.driverVersion().value_or("").c_str()));
        if (!link) continue;
        currDevice_->setDriverType(d.driverType());
        currDevice_->setDriverVersion(d.driverVersion());
        currDevice_->setDriverName(d.driverName());
        currDevice_->setEqStyle(d.eqStyle());
        return link;
    }
    return nullptr;
}

void SwipeViewController::detectDeviceThread(int action) {
    std::unique_lock<std::mutex> lock(detectDeviceLock_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    onMain([this] {
        setCellState(0);
        // The reader is powered from the audio output.
        if (sys::outputVolume() < 1.0f) sys::setOutputVolume(1.0f);
    });
    auto driver = chooseDriver();
    if (!driver) {
        onMain([this] {
            alert("提示", "该刷卡器编号暂不支持", {"确定"});
            setCellState(2);
        });
        return;
    }
    driver->setAction(action);
    driver->start();
    const int result = detectDevice(nullptr, driver.get());
    {
        std::lock_guard<std::mutex> g(deviceMutex_);
        if (currDevice_) currDevice_->setDetectResult(result);
    }
    if (result == 1) {
        onMain([this] { setCellState(3); });
        swipe(driver);
    } else if (result == 2) {
        onMain([this] { setCellState(1); });
    } else {
        onMain([this] {
            setCellState(2);
            showDetectFailure();
        });
    }
}

void SwipeViewController::swipe(const std::shared_ptr<TVLink>& driver) {
    for (;;) {
        isRecvData_ = false;
        std::vector<unsigned char> buf(std::size_t(HeadsetRoad::kTrackCapacity), 0);
        driver->setOnRecvDataCallback(this, "onAdxRecvDataNotify:");
        const int len = driver->getTrackData(unsigned(-1), buf.data(), int(buf.size()));
        driver->setOnRecvDataCallback(nullptr, "");
        if (len <= 0) return;
        if (len < 5) {
            onMain([this] { hideOverlay(); });
            {
                std::lock_guard<std::mutex> g(deviceMutex_);
                if (!currDevice_ || currDevice_->detectResult() != 1) return;
            }
            if (isRecvData_) onMain([this] { setCellState(4); });
            continue;
        }
        HeadsetRoad::setTrack(buf.data(), len);
        std::fill(buf.begin(), buf.end(), 0);
        std::vector<unsigned char> track = HeadsetRoad::track();
        char sid[32] = {0};
        std::string serial;
        if (driver->getSID(track.data(), sid, int(sizeof sid)) > 0)
            serial.assign(sid, strnlen(sid, sizeof sid));
        std::fill(track.begin(), track.end(), 0);
        onMain([this, serial] { afterTrack(serial); });
        return;
    }
}

void SwipeViewController::onAdxRecvDataNotify(const ns::Value& data) {
    const int state = data["STATE"].intValue();
    if (state == 1) {
        isRecvData_ = true;
        onMain([this] { showOverlay("正在处理，请稍候"); });
    } else if (state == 0 && PluginState::operation() == PluginOperation::ReadReaderNo &&
               data["STATE"].isNumber()) {
        const std::string sn = data["SN"].stringValue();
        onMain([this, sn] {
            setCellState(5);
            if (numberLbl_) numberLbl_->setText(sn);
            if (bindBtn_) bindBtn_->setEnabled(true);
        });
    }
}

void SwipeViewController::afterTrack(const std::string& serial) {
    const int op = PluginState::gapiType();
    if (op == PluginOperation::ReadReaderNo) {
        hideOverlay();
        setCellState(5);
        if (serial.empty()) {
            alert("提示", "不支持该设备", {"确定"});
            return;
        }
        if (numberLbl_) numberLbl_->setText(serial);
        if (bindBtn_) bindBtn_->setEnabled(true);
        return;
    }
    if (!serial.empty() && serial != readerNumber()) {
        for (const auto& d : deviceList_) {
            if (d->number().value_or("") != serial) continue;
            makeCurrent(d);
            {
                std::lock_guard<std::mutex> g(deviceMutex_);
                d->setDetectResult(1);
            }
            if (table_) table_->reloadData();
            dlKeyAndDecryptCardNo();
            return;
        }
        verifyWithNumber(serial, 1);
        return;
    }
    dlKeyAndDecryptCardNo();
}

void SwipeViewController::dlKeyAndDecryptCardNo() {
    if (!currDevice_) return;
    const bool needKeys = currDevice_->driverType().value_or("") == "O" &&
                          (!currDevice_->keyN() || currDevice_->keyN()->empty() ||
                           !currDevice_->keyC() || currDevice_->keyC()->empty());
    if (needKeys) {
        showOverlay("下载设备密钥，请稍候");
        const auto track = HeadsetRoad::track();
        if (!receiver_) receiver_ = makeReceiver();
        api_.setHttpConnDelegate(receiver_);
        api_.downloadkey(param("appSign"), readerNumber(), std::string(track.begin(), track.end()),
                         "", currDevice_->driverType().value_or(""));
        return;
    }
    decryptCardNo();
}

void SwipeViewController::decryptCardNo() {
    auto driver = HeadsetRoad::currentDriver();
    if (!driver || !currDevice_) return;
    std::vector<unsigned char> track = HeadsetRoad::track();
    char out[32] = {0};
    const std::string keyN = currDevice_->keyN().value_or("");
    const std::string keyC = currDevice_->keyC().value_or("");
    const int r = driver->getCardNumber(
        track.data(), int(track.size()), currDevice_->keyN() ? keyN.c_str() : nullptr,
        currDevice_->keyC() ? keyC.c_str() : nullptr, out, int(sizeof out));
    if (r < 1) {
        std::fill(track.begin(), track.end(), 0);
        return;
    }
    cardNo_.assign(out, strnlen(out, sizeof out));
    trackInfo_.assign(track.begin(), track.end());
    std::fill(track.begin(), track.end(), 0);
    if (table_) table_->reloadData();
    if (db()) {
        if (!currDevice_->isDb()) {
            // The table wants every driver column; a driver list without one still saves.
            Device row = *currDevice_;
            if (!row.driverName()) row.setDriverName("");
            if (!row.driverType()) row.setDriverType("");
            if (!row.driverVersion()) row.setDriverVersion("");
            currDevice_->setIsDb(db()->addDevice(row));
        }
        db()->resetDeviceCurrentFlag();
        db()->updateDeviceCurrentByNumber(readerNumber());
    }
    hideOverlay();
    swipeThreadCallback();
}

void SwipeViewController::headphoneMethod(const std::string& plugged) {
    if (plugged == "1") {
        startDetection(1);
        return;
    }
    {
        std::lock_guard<std::mutex> g(deviceMutex_);
        if (currDevice_) currDevice_->setDetectResult(2);
    }
    HeadsetRoad::stopAdxThread();
    setCellState(1);
    if (PluginState::operation() == PluginOperation::ReadReaderNo) {
        if (numberLbl_) numberLbl_->setText("");
        if (bindBtn_) bindBtn_->setEnabled(false);
    }
}

void SwipeViewController::restartDetection() {
    HeadsetRoad::stopAdxThread();
    waitForDetectionThread();
    startDetection(0);
}

// ---- reader numbers ----

void SwipeViewController::makeCurrent(const std::shared_ptr<Device>& device) {
    std::lock_guard<std::mutex> g(deviceMutex_);
    for (const auto& d : deviceList_) d->setCurrFlag(d == device ? 1 : 0);
    device->setCurrFlag(1);
    currDevice_ = device;
}

void SwipeViewController::toggleDeviceList() {
    deviceDropDown_ = !deviceDropDown_;
    if (table_) table_->reloadData();
}

void SwipeViewController::chooseReader(std::size_t index) {
    if (index < deviceList_.size() && deviceList_[index] != currDevice_ &&
        deviceList_[index]->number() != currDevice_->number()) {
        {
            std::lock_guard<std::mutex> g(deviceMutex_);
            for (const auto& d : deviceList_) d->setDetectResult(0);
        }
        makeCurrent(deviceList_[index]);
        deviceDropDown_ = false;
        if (table_) table_->reloadData();
        restartDetection();
        return;
    }
    deviceDropDown_ = false;
    if (table_) table_->reloadData();
}

void SwipeViewController::addClicked() {
    const std::string text = numberField_ ? numberField_->text() : "";
    if (text.empty()) {
        alert("错误提示", "刷卡器编号不能为空，请填写后再进行操作", {"确定"});
        return;
    }
    if (ns::utf16Length(text) <= 9) {
        alert("错误提示", "您输入的刷卡器编号格式有误，请确认后再次输入", {"确定"});
        return;
    }
    verifyWithNumber(text, 0);
}

void SwipeViewController::verifyWithNumber(const std::string& number, int type) {
    verifyNum_ = number;
    verifyType_ = type;
    const VerifyResult check = verifyNumber(number);
    if (check.ret != "1") return;
    for (const auto& d : deviceList_)
        if (d->number().value_or("") == number) {
            alert("提示", "该刷卡器编号已经存在，不能重复添加", {"确定"});
            return;
        }
    if (check.driverList.empty()) {
        if (numberField_) numberField_->resignFirstResponder();
        refreshDrivers();
        return;
    }
    verifySucc(check.driverList);
}

void SwipeViewController::refreshDrivers() {
    showOverlay("正在处理，请稍候");
    if (!receiver_) receiver_ = makeReceiver();
    api_.setHttpConnDelegate(receiver_);
    api_.drivers(param("appSign"));
}

void SwipeViewController::verifySucc(std::vector<Driver> drivers) {
    auto device = std::make_shared<Device>();
    device->setNumber(verifyNum_);
    device->setCurrFlag(1);
    device->setDetectResult(0);
    device->setIsDb(false);
    if (verifyType_ == 1 && currDevice_) {
        device->setDriverType(currDevice_->driverType());
        device->setDriverVersion(currDevice_->driverVersion());
        device->setDriverName(currDevice_->driverName());
        if (!drivers.empty()) device->setEqStyle(drivers.front().eqStyle());
    }
    device->setDriverList(std::move(drivers));
    deviceList_.push_back(device);
    makeCurrent(device);
    deviceDropDown_ = false;
    if (numberField_) numberField_->setText("");
    if (table_) table_->reloadData();
    if (verifyType_ == 1) {
        device->setDetectResult(1);
        dlKeyAndDecryptCardNo();
    } else {
        restartDetection();
    }
}

void SwipeViewController::clearSavedClicked() {
    alert("提示", "是否确定清空已保存的刷卡器编号？清空后可重新添加", {"确定", "取消"}, 1);
}

void SwipeViewController::confirmBindClicked() {
    const std::string number = numberLbl_ ? numberLbl_->text() : "";
    clearAdx();
    if (auto caller = TolvaneEntry::pluginDelegate())
        caller->getDeviceNumberDidFinishWithRescode(1, "", number);
}

// ---- table ----

long SwipeViewController::tableViewNumberOfRowsInSection(ui::TableView*, long section) {
    switch (section) {
        case 1:
            return 1;
        case 2:
            return deviceDropDown_ ? long(deviceList_.size()) + 2 : 1;
        case 3:
            return 1;
        default:
            return 0;
    }
}

std::optional<double> SwipeViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                            ui::IndexPath p) {
    // The cell holds its whole hint: the three numbered lines of the card binding outgrow it.
    if (p.section == 3)
        return std::max(SwipeCell::kHeight,
                        swipeCell_ ? swipeCell_->hintTxtView()->frame().maxY() + 4 : 0.0);
    if (p.section == 2 && deviceDropDown_ && p.row == long(deviceList_.size()) + 1) return 65;
    return 40;
}

ui::TableViewCellPtr SwipeViewController::tableViewCellForRowAtIndexPath(ui::TableView*,
                                                                         ui::IndexPath p) {
    if (p.section == 3) return swipeCell_;
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "");
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    if (p.section == 1) {
        cell->textLabel()->setText("银行卡号");
        cell->detailTextLabel()->setText(getMaskCardNo(cardNo_));
        return cell;
    }
    if (p.row == 0) {
        cell->textLabel()->setText("刷卡器编号");
        cell->detailTextLabel()->setText(readerNumber());
        auto change = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
        change->setTitle(deviceDropDown_ ? "收起" : "更改", ui::ControlStateNormal);
        change->setTitleColor(ui::Color::blueColor(), ui::ControlStateNormal);
        change->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) toggleDeviceList();
            },
            ui::ControlEventTouchUpInside);
        cell->setAccessoryView(change);
        return cell;
    }
    const std::size_t i = std::size_t(p.row - 1);
    if (i < deviceList_.size()) {
        cell->textLabel()->setText(deviceList_[i]->number().value_or(""));
        if (deviceList_[i]->currFlag() == 1)
            cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
        return cell;
    }
    cell->contentView()->addSubview(numberField_);
    auto button = [&](const ui::Rect& frame, const std::string& title,
                      void (SwipeViewController::*action)()) {
        auto b = std::make_shared<ui::Button>(frame);
        b->setTitle(title, ui::ControlStateNormal);
        b->setTitleColor(ui::Color::blueColor(), ui::ControlStateNormal);
        b->addTarget(
            [weak, this, action](ui::Control*) {
                if (auto alive = weak.lock()) (this->*action)();
            },
            ui::ControlEventTouchUpInside);
        cell->contentView()->addSubview(b);
    };
    button(ui::Rect(200, 5, 60, 30), "添加", &SwipeViewController::addClicked);
    button(ui::Rect(10, 36, 130, 26), "刷卡器编号位置?", &SwipeViewController::showImg);
    button(ui::Rect(170, 36, 130, 26), "清空已存编号", &SwipeViewController::clearSavedClicked);
    return cell;
}

void SwipeViewController::tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath p) {
    if (p.section != 2 || !deviceDropDown_ || p.row < 1) return;
    if (std::size_t(p.row - 1) < deviceList_.size()) chooseReader(std::size_t(p.row - 1));
}

bool SwipeViewController::textField(ui::TextField* field, ns::Range range,
                                    const std::string& text) {
    // The holder's name: Chinese characters and letters, no digits.
    if (field && field->tag() == kHolderNameFieldTag)
        return Custom_textField(field, range, text, kHolderNameMaxLength, true, false, true, false);
    return range.location < 12;
}

// ---- leaving ----

void SwipeViewController::navBarLeftBtnForTVPAction() {
    backClicked_ = true;
    auto* nav = navigationController();
    if (forWardType_ == 1 && nav) {
        nav->popViewControllerAnimated(true);
        return;
    }
    leave();
}

void SwipeViewController::back() {
    if (processing_) return;
    backClicked_ = true;
    auto* nav = navigationController();
    const std::string purpose = from();
    if (purpose == "TN" || purpose == "T" || purpose == "TT") {
        setFrom("");
        if (nav) nav->popViewControllerAnimated(true);
        return;
    }
    auto caller = TolvaneEntry::pluginDelegate();
    int& op = PluginState::gapiType();
    switch (static_cast<PluginOperation>(op)) {
        case PluginOperation::Pay:
        case PluginOperation::ConfirmedPay: {
            if (PluginState::pluginOrderType() == "实名认证")
                PluginState::setOperation(PluginOperation::IdentityAuth);
            const std::string saved = getTempGapiType();
            if (!saved.empty()) {
                op = std::atoi(saved.c_str());
                PluginState::pluginOrderType() = "";
            }
            if (forWardType_ == 1 && nav)
                nav->popViewControllerAnimated(true);
            else
                leave();
            return;
        }
        case PluginOperation::Balance:
            clearAdx();
            if (caller) caller->balanceDidFinishWithRescode(0, "", 0);
            return;
        case PluginOperation::BindCard:
            clearAdx();
            if (caller) caller->bindBankCardDidFinishWithRescode(-1, "");
            return;
        case PluginOperation::Transfer:
        case PluginOperation::Repay:
        case PluginOperation::ReadReaderNo:
            if (nav) nav->popViewControllerAnimated(true);
            return;
        case PluginOperation::ReadCardNo:
            clearAdx();
            if (caller) caller->getCardNoAndEQDeviceNoDidFinishWithRescode(0, "", "", "");
            return;
        case PluginOperation::IdentityAuth:
            clearAdx();
            if (caller) caller->getIdCardAuthDidFinishWithRescode(0, "");
            return;
        default:
            return;
    }
}

void SwipeViewController::leave() {
    if (auto* nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

}  // namespace payment
