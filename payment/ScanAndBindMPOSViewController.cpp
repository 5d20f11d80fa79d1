/*
 * Runs one bind from scan to result. The first appearance starts a background scan whose results
 * fill the list of new readers on the main thread. Tapping one connects to it and presents a
 * confirmation screen; the reader's messages then supply its serial number and the cardholder's
 * choice, and a yes sends the bind request. A successful answer moves the reader to the bound list
 * and ends the screen through the plug-in's caller. selected_ carries the chosen reader through
 * all these steps, and device_ is shared with the background work.
 */
#include "payment/ScanAndBindMPOSViewController.h"

#include <algorithm>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "core/request/ResponseCode.h"
#include "core/request/TolvaneApi.h"
#include "core/session/Global.h"
#include "payment/ConnectMPOSViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/system/Device.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;
using reader::Message;

namespace payment {

namespace {

using Receiver = core::ScreenReceiver<ScanAndBindMPOSViewController>;

// The reader number in an advertised name: the text between its first and second "_".
std::string serialOf(const std::string& name) {
    // For "AB_1234_X", first is 2 and second is 7, so substr(3, 4) gives "1234". With no second
    // "_" the rest of the name is taken, and with no "_" at all the result is empty.
    const auto first = name.find('_');
    if (first == std::string::npos) return "";
    const auto second = name.find('_', first + 1);
    return name.substr(first + 1,
                       second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

// The notification can come before viewDidLoad has made the device, so the stop is counted even
// when there is no link to stop. The handler holds a plain this, which is why the destructor has
// to remove the observer.
ScanAndBindMPOSViewController::ScanAndBindMPOSViewController() {
    ns::NotificationCenter::defaultCenter().addObserver(this, kDismissModalNotification,
                                                        [this](const ns::Notification&) {
                                                            ++linkStops_;
                                                            if (device_) device_->BTstop();
                                                        });
}

ScanAndBindMPOSViewController::~ScanAndBindMPOSViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    // Background tasks hold their own reference to the device, so it can outlive this screen.
    // Clearing the delegate keeps it from calling into a destroyed object.
    if (device_) {
        device_->BTstop();
        device_->setDelegate(nullptr);
    }
}

void ScanAndBindMPOSViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    device_ = reader::BTDevice::make(ns::Settings::shared().string("bluetoothBackend"));
    device_->setDelegate(this);
    // The reader given through setMPOS is read here once, so it must be set before the view loads.
    // One without a serial number is not listed.
    if (!mPOS_.SN.empty()) bound_.push_back(mPOS_);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    // The handlers hold a weak pointer because the screen itself keeps the rescan button through
    // rightBarButtonItem_; a strong one would close a cycle and the screen would not be freed.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto backBtn = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
    backBtn->setBackgroundImage(ui::Image::imageNamed("导航栏返回"));
    backBtn->setTitle("返回");
    backBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    backBtn->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) back();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backBtn));
    auto rescan = std::make_shared<ui::Button>(ui::Rect(0, 0, 76, 30));
    rescan->setBackgroundImage(ui::Image::imageNamed("bar_btn_black"));
    rescan->setTitle("重新扫描");
    rescan->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    rescan->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) scanning();
        },
        ui::ControlEventTouchUpInside);
    // Kept in a member but not shown yet: scanning() takes it off the bar while a scan runs and
    // puts it back when the results arrive.
    rightBarButtonItem_ = std::make_shared<ui::BarButtonItem>(rescan);

    const double width = view()->frame().size.width;
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 200));
    scanStateImageView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, 180));
    scanStateImageView_->setContentMode(ui::ContentMode::Center);
    scanStateImageView_->setImage(ui::Image::imageNamed("mpos_connecting1"));
    header->addSubview(scanStateImageView_);
    connectStateLbl_ = std::make_shared<ui::Label>(ui::Rect(0, 180, width, 20));
    connectStateLbl_->setFont(ui::Font::systemFontOfSize(16));
    connectStateLbl_->setTextAlignment(ui::TextAlignment::Center);
    connectStateLbl_->setBackgroundColor(ui::Color::clearColor());
    header->addSubview(connectStateLbl_);
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableHeaderView(header);
    view()->addSubview(tableView_);
    // Needs the label and image view made above; before they exist this call returns without
    // recording a state.
    updateUIWithScanState(0, "");
}

void ScanAndBindMPOSViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The screen can appear again after another one has covered it. Without the flag that would
    // start a new scan and empty the list the user was choosing from.
    if (isInitScanned_) return;
    isInitScanned_ = true;
    scanning();
}

// State 0 is idle, 1 is scanning and 2 is a failed or empty scan. The text is used in state 2
// alone, where an empty one falls back to the "no device found" wording.
void ScanAndBindMPOSViewController::updateUIWithScanState(int state, const std::string& text) {
    if (!connectStateLbl_) return;
    scanState_ = state;
    if (state == 1) {
        // An overlay already held is reused, so two calls with state 1 do not stack two of them.
        // Leaving state 1 drops the pointer as well, so that the next scan makes a new one.
        if (!HUD()) setHUD(widgets::ProgressHUD::showHUDAddedTo(view().get(), true));
    } else if (HUD()) {
        HUD()->hide(true);
        setHUD(nullptr);
    }
    scanStateImageView_->setImage(
        ui::Image::imageNamed(state == 2 ? "mpos_scannfail" : "mpos_scanning"));
    if (state == 0) connectStateLbl_->setText("");
    if (state == 1) {
        connectStateLbl_->setText("正在扫描设备...");
        connectStateLbl_->setTextColor(ui::Color::grayColor());
    }
    if (state == 2) {
        connectStateLbl_->setText(text.empty() ? "没有发现可绑定的设备" : text);
        connectStateLbl_->setTextColor(ui::Color::redColor());
    }
}

// Needs a loaded view, since device_ and tableView_ are made in viewDidLoad. The old rows go
// before the scan starts, and the rescan button is taken away so that a second scan cannot be
// started from it meanwhile.
void ScanAndBindMPOSViewController::scanning() {
    scanned_.clear();
    tableView_->reloadData();
    navigationItem().setRightBarButtonItem(nullptr);
    updateUIWithScanState(1, "");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // A copy of the shared pointer keeps the device alive for the scan even if the screen goes
    // away first.
    auto device = device_;
    ConnectMPOSViewController::runInBackground([this, weak, device] {
        // The array is shared between the two lambdas: the background one fills it, and the
        // main-thread one is queued after the scan has returned, so they do not use it at the same
        // time.
        auto found = std::make_shared<ns::Array>();
        const bool ok = device->BTscan(5, *found);
        // The list changes on the main thread only; the scan hands its results over.
        ns::mainQueue().async([this, weak, ok, found] {
            // The raw this may be used only after this check; if the screen has gone, the results
            // are dropped.
            if (!weak.lock()) return;
            navigationItem().setRightBarButtonItem(rightBarButtonItem_);
            // A scan that failed and a scan that found nothing both end in state 2, but with
            // different texts. The rescan button is already back by then, so the user can try
            // again.
            if (!ok) return updateUIWithScanState(2, "手机蓝牙异常，请重启蓝牙");
            if (found->empty()) return updateUIWithScanState(2, "没有发现可绑定的设备");
            for (const ns::Value& d : *found) {
                MPOS m;
                m.name = d["Name"].stringValue();
                m.UUID = d["Identify"].stringValue();
                m.SN = serialOf(m.name);
                // Readers are matched by serial number, so one that is already bound, or that is
                // reported twice in a scan, does not get a second row.
                auto same = [&](const MPOS& o) { return o.SN == m.SN; };
                if (std::any_of(bound_.begin(), bound_.end(), same) ||
                    std::any_of(scanned_.begin(), scanned_.end(), same))
                    continue;
                scanned_.push_back(m);
            }
            updateUIWithScanState(0, "");
            tableView_->reloadData();
        });
    });
}

// Reached from the back button and after a successful bind; the caller hears the same values in
// both cases. The link is stopped before the caller is told, and without a caller nothing is
// reported.
void ScanAndBindMPOSViewController::back() {
    if (device_) device_->BTstop();
    if (auto caller = TolvaneEntry::pluginDelegate())
        caller->payDidFinishWithRescode(0, "", 0.0, "");
}

long ScanAndBindMPOSViewController::tableViewNumberOfRowsInSection(ui::TableView*, long section) {
    return static_cast<long>(section == 0 ? bound_.size() : scanned_.size());
}

ui::TableViewCellPtr ScanAndBindMPOSViewController::tableViewCellForRowAtIndexPath(
    ui::TableView*, ui::IndexPath p) {
    auto cell = std::make_shared<ui::TableViewCell>();
    // Section 0 shows bound readers by serial number with a checkmark, section 1 new ones by their
    // advertised name. The row count must come from the same list, or the index below would run
    // past its end.
    const auto& list = p.section == 0 ? bound_ : scanned_;
    const MPOS& m = list[static_cast<std::size_t>(p.row)];
    cell->textLabel()->setText(p.section == 0 ? m.SN : m.name);
    cell->setAccessoryType(p.section == 0 ? ui::TableViewCellAccessoryType::Checkmark
                                          : ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<std::string> ScanAndBindMPOSViewController::tableViewTitleForHeaderInSection(
    ui::TableView*, long s) {
    // An empty section returns no title, so its heading appears only once it has rows.
    if (s == 0 && !bound_.empty()) return std::string("已绑定设备");
    if (s == 1 && !scanned_.empty()) return std::string("新设备");
    return std::nullopt;
}

void ScanAndBindMPOSViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* t,
                                                                     ui::IndexPath p) {
    t->deselectRowAtIndexPath(p, true);
    // Rows of bound readers do nothing when tapped. The range check covers a tap on a row whose
    // list has since been emptied by a new scan.
    if (p.section != 1 || p.row >= static_cast<long>(scanned_.size())) return;
    // This is a copy, so the choice survives when a later scan clears scanned_.
    selected_ = scanned_[static_cast<std::size_t>(p.row)];
    auto device = device_;
    // Connecting runs off the main thread so that the confirmation can come up at once. The task
    // holds the device and the identifier by value and does not touch the screen.
    ConnectMPOSViewController::runInBackground(
        [device, id = selected_->UUID] { device->BTconnect(id); });
    if (auto confirm = TolvaneEntry::makeScreen("ConfirmBindViewController"))
        presentViewController(std::make_shared<ui::NavigationController>(confirm), true);
}

void ScanAndBindMPOSViewController::BTReceiveMessage(const std::shared_ptr<Message>& message) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The hop to the main thread matters because handle() changes selected_ and presents or closes
    // screens. The captured message stays alive until it is handled.
    ns::mainQueue().async([this, weak, message] {
        if (weak.lock()) handle(message);
    });
}

void ScanAndBindMPOSViewController::handle(const std::shared_ptr<Message>& m) {
    if (m->what() == reader::BTReceiveVersion && selected_) {
        // The number the reader reports replaces the one cut from its advertised name, and it is
        // the one req_bind sends. A version message with no reader chosen is ignored.
        selected_->SN = m->obj()["SN"].stringValue();
        auto device = device_;
        ConnectMPOSViewController::runInBackground([device] {
            device->BTstartTrackThread(1, 4, std::nullopt, std::nullopt, std::nullopt);
        });
    } else if (m->what() == reader::BTReceiveBindConfirm) {
        // The link is stopped whatever the answer. Then 0 closes the confirmation and 1 sends the
        // bind request, leaving the confirmation up until the server answers; other values do
        // nothing more.
        device_->BTstop();
        if (m->arg1() == 0) dismissConfirm();
        if (m->arg1() == 1) req_bind();
    }
}

void ScanAndBindMPOSViewController::dismissConfirm() {
    // The confirmation is presented by the screen's outermost container.
    ui::ViewController* host = this;
    while (host->parentViewController()) host = host->parentViewController();
    // Does nothing when no screen is presented, so the reader's answer, the server's answer and
    // the alert can each call it without knowing whether another already has.
    if (host->presentedViewController()) host->dismissViewControllerAnimated(true);
}

void ScanAndBindMPOSViewController::req_bind() {
    if (!selected_) return;
    if (auto nav = navigationController()) {
        if (auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true)) {
            hud->setLabelText("处理中，请稍候");
            setHUD(hud);
        }
    }
    const sys::DeviceFacts facts = sys::Device::facts();
    // When the location is an array, element 1 is sent as the longitude and element 2 as the
    // latitude; otherwise both fields go out empty.
    const ns::Value where = Global::getLocationInfoArray();
    const std::string merchant = ns::Settings::shared().string("merchantNo", "64531471774");
    ns::Dictionary d{{"type", kBind},
                     {"schema", "oem_personal"},
                     {"@用户编号", Global::getUserGid()},
                     {"@访问凭证", Global::getLoginFlag()},
                     {"@小蜂鸟编号", selected_->SN},
                     {"@商户编号", merchant},
                     {"@终端类型", facts.model + "-" + facts.systemVersion},
                     {"@终端系统", facts.systemName},
                     {"@手机串号", ""},
                     {"@版本号", ""},
                     {"@版本名", "ios商户版"},
                     {"@渠道", "ZoriziZAD"},
                     {"@位置信息", ""},
                     {"@经度", where.array() ? where[1].stringValue() : ""},
                     {"@纬度", where.array() ? where[2].stringValue() : ""},
                     {"@IP地址", ""},
                     {"@备注1", "MPOS"}};
    for (const char* k : {"@备注2", "@备注3", "@备注4"}) d.set(k, "");
    // The answer's fields are part of the request too, each holding "?" as its value.
    for (const char* k : {"@返回接口类型", "@请求响应码", "@请求响应描述", "@返回备注1",
                          "@返回备注2", "@返回备注3", "@返回备注4"})
        d.set(k, "?");
    JSONWriter writer;
    const std::string text = writer.stringWithObject(ns::Value(d)).value_or("");
    TolvaneApi api;
    // Made on first use and kept for later requests. shared_from_this needs a shared pointer that
    // already owns the screen, so this could not be done in the constructor.
    if (!receiver_) receiver_ = std::make_shared<Receiver>(shared_from_this(), this);
    api.setHttpConnDelegate(receiver_);
    api.requestConn(ns::Dictionary{
        {"req", text}, {"encryptData", text}, {"queryType", kBind}, {"merchantNo", merchant}});
}

// The tag decides what follows: closing an alert with tag 1 also closes the confirmation screen,
// while tag 0 leaves it up. The member keeps the alert alive while it is shown.
void ScanAndBindMPOSViewController::showAlert(const std::string& title, const std::string& msg,
                                              int tag) {
    alert_ = std::make_shared<ui::AlertView>(title, msg, this, "确定");
    alert_->setTag(tag);
    alert_->show();
}

void ScanAndBindMPOSViewController::didHttpSucc(const std::string&,
                                                const std::string& responseData) {
    if (HUD()) HUD()->hide(true);
    JSONParser parser;
    const ns::Value answer = parser.objectWithString(responseData);
    // The checks run from the outside in: an answer that is not a dictionary, then a code other
    // than success, then a success that belongs to another request type. Each one returns, so the
    // lists change only for a confirmed bind.
    if (!answer.dictionary()) return showAlert("网络连接", "服务器异常，请稍候再试", 0);
    const std::string code = response::code(answer);
    const std::string desc = response::description(answer);
    if (code != response::kSuccess) return showAlert("", desc, 0);
    if (answer["@请求类型"].stringValue() != kBind) return showAlert("提示", desc, 1);
    dismissConfirm();
    if (selected_) {
        const std::string sn = selected_->SN;
        // Matched by UUID because the serial number in selected_ may have been replaced by the
        // reader's own, while the scanned entry still holds the one from its name.
        std::erase_if(scanned_, [&](const MPOS& m) { return m.UUID == selected_->UUID; });
        bound_.push_back(*selected_);
    }
    tableView_->reloadData();
    back();
}

void ScanAndBindMPOSViewController::didHttpFail(const std::string&) {
    if (HUD()) HUD()->hide(true);
    // Tag 1 makes closing this alert close the confirmation too, so the user lands back on the
    // list and can choose again.
    showAlert("网络连接", "网络连接失败，请检查您的网络，并稍候再试", 1);
}

void ScanAndBindMPOSViewController::alertView(ui::AlertView* alert, long) {
    if (alert && alert->tag() == 1) dismissConfirm();
}

}  // namespace payment
