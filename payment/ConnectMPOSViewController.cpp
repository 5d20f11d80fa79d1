#include "payment/ConnectMPOSViewController.h"

#include <cinttypes>
#include <cstdio>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "core/request/ResponseCode.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "core/util/CryptUtil.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "payment/TradeViewController.h"
#include "platform/bluetooth/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/system/Device.h"
#include "platform/uikit/Image.h"
#include "reader/bt/ReaderProtocol.h"

using namespace core;
using reader::Message;

namespace payment {

namespace {

constexpr const char* kCardCheck = "KPOS_小蜂鸟_刷卡联网";
constexpr const char* kPayment = "KPOS_小蜂鸟_收款";
constexpr const char* kBalance = "KPOS_查询余额";
constexpr const char* kSignature = "订单签名";
constexpr const char* kReceipt = "电子签购单短信";
constexpr const char* kBusy = "处理中，请稍候";
constexpr const char* kServerFault = "服务器异常，请稍候再试";
constexpr const char* kNetworkFault = "网络连接失败，请检查您的网络";
constexpr const char* kTransfer = "接口_转账";
constexpr const char* kRepayment = "接口_还款";

std::string fmt(const char* f, const std::string& a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a.c_str());
    return buf;
}

std::string fixed6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

bool isHex(const std::string& s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<long> hexNumber(const std::string& s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) return std::nullopt;
    const std::string part = s.substr(at, n);
    if (part.empty() || !isHex(part)) return std::nullopt;
    return std::stol(part, nullptr, 16);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool succeeded(const std::string& code) { return code == response::kSuccess || code == "1"; }

// The interface of a posted request, read from the JSON text inside its posted form.
std::string sentType(const std::string& reqData) {
    static const std::string key = "\"type\":\"";
    const auto at = reqData.find(key);
    if (at == std::string::npos) return "";
    const auto from = at + key.size();
    const auto end = reqData.find('"', from);
    return end == std::string::npos ? "" : reqData.substr(from, end - from);
}

ConnectMPOSViewController::Runner& runner() {
    static ConnectMPOSViewController::Runner r;
    return r;
}

void inBackground(std::function<void()> fn) {
    if (runner()) return runner()(std::move(fn));
    // Under a simulated reader clock the handed work holds time still until it runs, so a
    // scan's seconds are counted from its start however long the thread takes to come up.
    auto clock = cb::SimClock::active();
    if (clock) clock->acquireWork();
    ns::globalQueue().async([clock, fn = std::move(fn)] {
        if (clock) clock->adoptWork();
        fn();
        if (clock) clock->releaseWork();
    });
}

using Receiver = core::ScreenReceiver<ConnectMPOSViewController>;

}  // namespace

void ConnectMPOSViewController::setBackgroundRunner(Runner r) { runner() = std::move(r); }

void ConnectMPOSViewController::runInBackground(std::function<void()> fn) {
    inBackground(std::move(fn));
}

ConnectMPOSViewController::ConnectMPOSViewController(MPOS mpos) : mPOS_(std::move(mpos)) {}

ConnectMPOSViewController::~ConnectMPOSViewController() {
    if (device_) {
        device_->BTstop();
        device_->setDelegate(nullptr);  // waits for an event being delivered
    }
}

// ---- card data ----

std::optional<ConnectMPOSViewController::CardRead> ConnectMPOSViewController::parseCardData(
    const std::string& hex) {
    CardRead r;
    if (hex.size() < 8) return std::nullopt;
    r.isIC = upper(hex.substr(0, 4)) == "FFFF";
    auto n = hexNumber(hex, 4, 4);
    if (!n || hex.size() < 8 + 2 * static_cast<std::size_t>(*n)) return std::nullopt;
    r.track = hex.substr(8, 2 * static_cast<std::size_t>(*n));
    const std::size_t chipAt = 8 + r.track.size();
    if (auto m = hexNumber(hex, chipAt, 2)) {
        const std::string chip = hex.substr(chipAt + 2, 2 * static_cast<std::size_t>(*m));
        if (upper(chip.substr(0, 4)) == "9F02") {
            if (auto k = hexNumber(chip, 4, 2)) {
                const std::string digits = chip.substr(6, 2 * static_cast<std::size_t>(*k));
                // The amount is BCD: its hex digits are the decimal digits of the fen.
                bool decimal = !digits.empty();
                for (char c : digits)
                    decimal = decimal && std::isdigit(static_cast<unsigned char>(c));
                if (decimal && digits.size() <= 18) r.cents = std::stoll(digits);
            }
        }
    }
    return r;
}

std::string ConnectMPOSViewController::cardSequenceNumber(const std::string& track) {
    const std::string up = upper(track);
    const auto at = up.find("5F34");
    if (at == std::string::npos) return "";
    auto k = hexNumber(up, at + 4, 2);
    if (!k) return "";
    const std::size_t from = at + 6, len = 2 * static_cast<std::size_t>(*k);
    if (from + len > up.size()) return "";
    std::string seq = track.substr(from, len);
    return seq.size() == 2 ? "00" + seq : seq;
}

std::string ConnectMPOSViewController::amountText(long long cents) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%012lld", cents);
    return buf;
}

// ---- view ----

void ConnectMPOSViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    device_ = reader::BTDevice::make(ns::Settings::shared().string("bluetoothBackend"));
    device_->setDelegate(this);
    isBTOn_ = true;
    const int type = PluginState::gapiType();
    const char* title = type == PluginOperation::Pay        ? "收单"
                        : type == PluginOperation::Balance  ? "查询余额"
                        : type == PluginOperation::Transfer ? "转账余额"
                        : type == PluginOperation::Repay    ? "还款"
                                                            : nullptr;
    if (title)
        customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                         ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                         ns::Array{ns::Value(title)});
    navigationItem().setRightBarButtonItem(nullptr);
    auto backBtn = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
    if (auto img = ui::Image::imageNamed("导航栏返回")) {
        backBtn->setBackgroundImage(img);
        backBtn->setFrame(ui::Rect(0, 0, img->size().width, img->size().height));
    }
    backBtn->setTitle("返回");
    backBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    backBtn->setTitleColor(ui::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    backBtn->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) back();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backBtn));

    const double width = view()->frame().size.width;
    connectStateImageView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, 200));
    connectStateImageView_->setContentMode(ui::ContentMode::Center);
    view()->addSubview(connectStateImageView_);
    connectStateLbl_ = std::make_shared<ui::Label>(ui::Rect(0, 220, width, 21));
    connectStateLbl_->setTextAlignment(ui::TextAlignment::Center);
    connectStateLbl_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(connectStateLbl_);
    connectBtn_ = std::make_shared<ui::Button>(ui::Rect((width - 209) / 2, 251, 209, 42));
    connectBtn_->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(16));
    connectBtn_->setTitleColor(ui::Color::whiteColor());
    connectBtn_->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) connectBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(connectBtn_);
    updateUIWithConnectState(kConnecting, std::nullopt);
}

void ConnectMPOSViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    connecting();
}

void ConnectMPOSViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (device_) device_->BTstop();
    isExit_ = true;
}

void ConnectMPOSViewController::updateUIWithConnectState(int state,
                                                         const std::optional<std::string>& text) {
    if (state < kConnecting || state > kFailed || !connectStateLbl_) return;
    connectState_ = state;
    const std::string& sn = mPOS_.SN;
    static const char* pictures[] = {"mpos_connectting", "mpos_connect_failue", "mpos_connect_suc",
                                     "mpos_connect_failue"};
    connectStateImageView_->setImage(ui::Image::imageNamed(pictures[state]));
    connectStateLbl_->setTextColor(state == kFailed ? ui::Color::redColor()
                                                    : ui::Color::blackColor());
    switch (state) {
        case kConnecting:
            connectStateLbl_->setText(fmt("%s 连接中...", sn));
            connectBtn_->setHidden(true);
            break;
        case kDisconnected:
            connectStateLbl_->setText(fmt("%s 断开连接...", sn));
            connectBtn_->setHidden(true);
            break;
        case kConnected:
            connectStateLbl_->setText(fmt("%s 连接成功", sn));
            connectBtn_->setBackgroundImage(ui::Image::imageNamed("mpos_btn_red"));
            connectBtn_->setTitle("断开MPOS");
            connectBtn_->setHidden(false);
            break;
        default:
            connectStateLbl_->setText(text && !text->empty() ? *text : fmt("%s 连接失败", sn));
            connectBtn_->setBackgroundImage(ui::Image::imageNamed("mpos_btn_green"));
            connectBtn_->setTitle("连接MPOS");
            connectBtn_->setHidden(false);
            break;
    }
}

// ---- connecting ----

void ConnectMPOSViewController::connecting() {
    updateUIWithConnectState(kConnecting, std::nullopt);
    cardReadsEnded_ = false;  // a new connect is the merchant starting again
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto device = device_;
    const std::string sn = mPOS_.SN;
    inBackground([this, weak, device, sn] {
        ns::Array found;
        device->BTscan(5, found);
        // The reader answers to its own name only: another device whose name merely holds the
        // number never gets the amount or the card.
        std::optional<std::pair<std::string, std::string>> match;
        for (const ns::Value& d : found) {
            if (!sn.empty() && d["Name"].stringValue() == kReaderPrefix + sn) {
                match.emplace(d["Name"].stringValue(), d["Identify"].stringValue());
                break;
            }
        }
        ns::mainQueue().async([this, weak, device, match] {
            if (!weak.lock()) return;
            if (!isBTOn_) return updateUIWithConnectState(kFailed, std::string(kBluetoothFault));
            if (isExit_) return;
            if (!match) return updateUIWithConnectState(kFailed, std::nullopt);
            mPOS_.name = match->first;
            mPOS_.UUID = match->second;
            updateUIWithConnectState(kConnected, std::nullopt);
            isConnected_ = true;
            // The connect loop keeps its thread for the whole session.
            inBackground([device, id = match->second] { device->BTconnect(id); });
        });
    });
}

void ConnectMPOSViewController::connectBtnClicked() {
    if (isConnected_ && awaitingSignature_) {
        // The link is still up: the merchant hears of the unsigned sale before it goes.
        alert("提示", kUnsignedOnDisconnect, kUnsignedDisconnectAlert, {"断开"}, "取消");
        return;
    }
    if (isConnected_)
        disconnect();
    else {
        connectBtn_->setHidden(true);
        connecting();
    }
}

void ConnectMPOSViewController::disconnect() {
    connectBtn_->setHidden(true);
    isConnected_ = false;
    updateUIWithConnectState(kDisconnected, std::nullopt);
    device_->BTstop();
}

void ConnectMPOSViewController::back() {
    if (isConnected_ && awaitingSignature_) {
        alert("提示", kUnsignedOnBack, kUnsignedBackAlert, {"返回"}, "取消");
        return;
    }
    if (auto caller = TolvaneEntry::pluginDelegate())
        caller->payDidFinishWithRescode(0, "", 0.0, "");
}

void ConnectMPOSViewController::alert(const std::string& title, const std::string& message, int tag,
                                      std::vector<std::string> more, const std::string& cancel) {
    auto a = std::make_shared<ui::AlertView>(title, message, this, cancel, std::move(more));
    a->setTag(tag);
    a->show();
}

void ConnectMPOSViewController::alertView(ui::AlertView* a, long index) {
    if (!a) return;
    switch (a->tag()) {
        case kRefusedCheckAlert:
            // The merchant starts the card reads again.
            if (cardReadsEnded_) {
                cardReadsEnded_ = false;
                startCardRead();
            }
            break;
        case kSessionExpiredAlert:
            if (auto* nav = navigationController())
                if (auto login = core::ScreenRegistry::make(core::ScreenName::Login))
                    nav->pushViewController(login, true);
            break;
        case kOutcomeUnknownAlert:
            if (index == 1)
                if (auto* nav = navigationController())
                    nav->pushViewController(std::make_shared<TradeViewController>(), true);
            break;
        case kUnsignedDisconnectAlert:
            if (index == 1 && isConnected_) disconnect();
            break;
        case kUnsignedBackAlert:
            if (index == 1)
                if (auto caller = TolvaneEntry::pluginDelegate())
                    caller->payDidFinishWithRescode(0, "", 0.0, "");
            break;
        default:
            break;
    }
}

// ---- reader events ----

void ConnectMPOSViewController::BTReceiveMessage(const std::shared_ptr<Message>& message) {
    // Every event is handled on the main thread, where the screen's state lives.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ns::mainQueue().async([this, weak, message] {
        if (weak.lock()) handle(message);
    });
}

void ConnectMPOSViewController::handle(const std::shared_ptr<Message>& m) {
    switch (m->what()) {
        case reader::BTReceiveVersion:
            // After a refused check the reads stay ended until the merchant starts them.
            if (!cardReadsEnded_) startCardRead();
            break;
        case reader::BTReceiveTrackData: {
            auto read = parseCardData(m->obj().stringValue());
            if (!read || checkPending_ || paymentPending_) break;
            isIC_ = read->isIC;
            trackData_ = read->track;
            // Each read stands alone: an amount missing from this card's data is never taken
            // from the previous sale.
            moneyCents_ = read->cents;
            readPaid_ = false;
            // A new card session: no order number of an earlier check carries over.
            payOrderId_.clear();
            awaitingSignature_ = false;
            pbcclientgid_ = generateUuidString();
            verifyTransactionWithAnswerData("");
            break;
        }
        case reader::BTReceivePin:
            if (paymentPending_ || readPaid_) break;  // one payment per card read
            if (payOrderId_.empty()) {
                // Only an order number this card's check gave may carry a payment.
                display(reader::BTSendTradeResult, false, 5, kNoOrder);
                break;
            }
            pinData_ = m->obj().stringValue();
            sendPayment();
            break;
        case reader::BTReceiveSecondCipher:
            if (resultAfterIssuer_) {
                auto [seconds, text] = *resultAfterIssuer_;
                resultAfterIssuer_.reset();
                display(reader::BTSendTradeResult, true, seconds, text);
            }
            break;
        case reader::BTReceiveWriteResultFail:
        case reader::BTReceiveTradeEnd:
            if (resultAfterIssuer_) {
                // The platform has the money: the card's trouble with the issuer's answer does
                // not undo the sale, and neither the reader nor the window says otherwise.
                auto [seconds, text] = *resultAfterIssuer_;
                resultAfterIssuer_.reset();
                display(reader::BTSendTradeResult, true, seconds, text);
                CommonUtil::commonAlert("", kPaidCardNotWritten);
            }
            break;
        case reader::BTReceiveSign:
            if (m->arg1() == 1 && m->arg2() == 1) {
                if (const ns::Data* image = m->obj().data()) sendSignature(*image);
            } else if (m->arg1() == 2 && m->arg2() == 1) {
                sendReceipt(m->obj().stringValue());
                command(reader::BTSendTelResult, 1, 10,
                        ns::Dictionary{{"Title", "该笔交易已完成按确认后开启新交易"},
                                       {"AlerTimes", "1"}});
            }
            break;
        case reader::BTReceiveConnectFail:
            if (m->arg1() == 0 || m->arg1() == 2) {
                isConnected_ = false;
                device_->BTstop();
                updateUIWithConnectState(kFailed, paymentPending_
                                                      ? std::optional<std::string>(kOutcomeUnknown)
                                                      : std::nullopt);
            }
            break;
        case reader::BTReceiveBTState:
            if (m->arg1() == 1) isBTOn_ = true;
            if (m->arg1() == 2) {
                device_->BTstop();
                isBTOn_ = false;
                isConnected_ = false;
                updateUIWithConnectState(kFailed, std::string(kBluetoothFault));
            }
            break;
        default:
            break;
    }
}

void ConnectMPOSViewController::startCardRead() {
    const int type = PluginState::gapiType();
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    int trackType = 0;
    std::optional<std::string> amount, title;
    if (type == PluginOperation::Balance) {
        trackType = 1;
        title = "";
    } else if (type == PluginOperation::Pay && p.get("isInputMoney").boolValue()) {
        trackType = 2;
        title = "";
    } else if (type == PluginOperation::Pay) {
        trackType = 5;
        amount = amountText(std::llround(p.get("payMoney").doubleValue() * 100));
        title = "付款金额：";
    } else {
        return;
    }
    trackType_ = trackType;
    auto device = device_;
    inBackground([device, trackType, amount, title] {
        device->BTstartTrackThread(0, trackType, amount, std::nullopt, title);
    });
}

// ---- requests ----

ns::Dictionary ConnectMPOSViewController::commonFields(const std::string& type, bool osVersion,
                                                       bool location) const {
    const sys::DeviceFacts facts = sys::Device::facts();
    const auto& fix = gCurrentLocation;
    ns::Dictionary d{{"type", type},
                     {"schema", "oem_personal"},
                     {"@用户编号", Global::getUserGid()},
                     {"@访问凭证", Global::getLoginFlag()},
                     {"@商户编号", ns::Settings::shared().string("merchantNo", "64531471774")},
                     {"@终端类型", facts.systemName},
                     {"@终端系统", facts.systemVersion},
                     {"@手机串号", ""},
                     {"@版本名", ""},
                     {"@版本号", osVersion ? facts.systemVersion
                                           : ns::Settings::shared().string("requestVersionNo",
                                                                           "AppStoreCps.0.0.2")},
                     {"@渠道", "ZoriziZAD"}};
    std::string where;
    if (location && fix) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "altitude:%f,longitude:%f,latitude:%f", fix->altitude,
                      fix->longitude, fix->latitude);
        where = buf;
    }
    d.set("@位置信息", where);
    d.set("@IP地址", "");
    d.set("@经度", fixed6(fix ? fix->longitude : 0));
    d.set("@纬度", fixed6(fix ? fix->latitude : 0));
    for (const char* k : {"@备注2", "@备注3", "@备注4"}) d.set(k, "");
    for (const char* k : {"@返回接口类型", "@请求响应码", "@请求响应描述"}) d.set(k, "?");
    return d;
}

void ConnectMPOSViewController::send(const ns::Dictionary& request) {
    if (auto nav = navigationController()) {
        if (auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true)) {
            hud->setLabelText(kBusy);
            setHUD(hud);
        }
    }
    JSONWriter writer;
    const std::string text = writer.stringWithObject(ns::Value(request)).value_or("");
    TolvaneApi api;
    if (!receiver_) receiver_ = std::make_shared<Receiver>(shared_from_this(), this);
    api.setHttpConnDelegate(receiver_);
    const ns::Dictionary envelope{
        {"req", text},
        {"encryptData", text},
        {"queryType", request.get("type")},
        {"merchantNo", ns::Settings::shared().string("merchantNo", "64531471774")}};
    ++inFlight_;
    if (!api.requestConn(envelope)) --inFlight_;
}

void ConnectMPOSViewController::verifyTransactionWithAnswerData(const std::string&) {
    const int type = PluginState::gapiType();
    if (type != PluginOperation::Pay && type != PluginOperation::Balance) return;
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    std::string money = "0";
    if (type == PluginOperation::Pay) {
        // The amount is the one the reader put into the card data. A read with the caller's
        // amount may fall back on it; an amount keyed on the reader has no other source, and a
        // read without any is refused on the reader rather than sent as a stale or zero sale.
        std::optional<long long> cents = moneyCents_;
        if (!cents && !p.get("isInputMoney").boolValue() && p.get("payMoney").doubleValue() > 0)
            cents = std::llround(p.get("payMoney").doubleValue() * 100);
        if (!cents) {
            display(reader::BTSendVerifyResult, false, 5, "交易金额有误");
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld.%02lld", *cents / 100, *cents % 100);
        money = buf;
    }
    ns::Dictionary d = commonFields(kCardCheck, false, true);
    const ns::Value order = p.get("appOrderid");
    d.set("@订单号", order.isNil() ? ns::Value("8888") : ns::Value(order.stringValue()));
    d.set("@小蜂鸟编号", mPOS_.SN);
    d.set("@付款卡号", "DDDD");
    d.set("@付款人姓名", "");
    d.set("@付款人电话", "");
    d.set("@绑定标识", "0");
    d.set("@延迟结算标识", "0");
    d.set("@是否IC卡", isIC_ ? "1" : "0");
    d.set("@磁道信息", trackData_);
    d.set("@付款金额", money);
    d.set("@备注1", type == PluginOperation::Pay ? "MPOS" : "查询余额MPOS");
    for (const char* k : {"@返回备注1", "@返回备注2", "@返回备注3", "@返回备注4"}) d.set(k, "?");
    checkPending_ = true;
    send(d);
}

void ConnectMPOSViewController::sendPayment() {
    const int type = PluginState::gapiType();
    if (type != PluginOperation::Pay && type != PluginOperation::Balance) return;
    const std::string enc = isIC_ ? "mpos_ic" : "mpos_td";
    ns::Dictionary d = commonFields(type == PluginOperation::Pay ? kPayment : kBalance, true,
                                    type == PluginOperation::Balance);
    d.set("@订单号", payOrderId_);
    d.set("@磁道信息", trackData_);
    d.set("@密码密文", pinData_);
    if (type == PluginOperation::Pay) {
        d.set("@付款人手机号", "");
        d.set("@加密类型", enc);
        d.set("@IC卡数据信息", trackData_);
        d.set("@IC降级标识信息", isIC_ ? "22000000000510" : "22000000000500");
        d.set("@输入方式信息", "051");
        d.set("@卡片序列号", isIC_ ? cardSequenceNumber(trackData_) : "");
        d.set("@备注1", "");
        for (const char* k :
             {"@返回备注1", "@返回备注2", "@返回备注3", "@返回备注4", "@返回订单号",
              "@返回银行卡号", "@银行卡类型", "@开户行名称", "@修改时间", "@返回消费金额"})
            d.set(k, "?");
    } else {
        d.set("@加密类型", enc);
        d.set("@备注1", payOrderId_);
        for (const char* k : {"@返回银行卡号", "@银行卡余额", "@银行卡类型", "@查询时间",
                              "@开户行名称", "@请求类型"})
            d.set(k, "?");
    }
    paymentPending_ = true;
    readPaid_ = true;
    send(d);
    // The PIN block and the card data go with the request only.
    pinData_.clear();
    trackData_.clear();
}

void ConnectMPOSViewController::sendSignature(const ns::Data& image) {
    ns::Dictionary d = commonFields(kSignature, false, false);
    d.set("@订单号", payOrderId_);
    d.set("@订单签名", CryptUtil::tobase64(image).value_or(""));
    d.set("@备注1", "MPOS");
    for (const char* k : {"@返回备注1", "@返回备注2", "@返回备注3", "@返回备注4"}) d.set(k, "?");
    send(d);
}

void ConnectMPOSViewController::sendReceipt(const std::string& phone) {
    ns::Dictionary d = commonFields(kReceipt, false, false);
    d.set("@订单号", payOrderId_);
    d.set("@付款人手机号", phone);
    d.set("@备注1", "");
    for (const char* k : {"@返回备注1", "@返回备注2", "@返回备注3", "@返回备注4"}) d.set(k, "?");
    send(d);
}

// ---- answers ----

void ConnectMPOSViewController::command(std::int32_t what, int arg1, int arg2, ns::Value obj) {
    auto msg = Message::make(what, arg1, arg2, std::move(obj));
    if (onCommand) onCommand(msg);
    queued([msg](reader::BTDevice& device) { device.BTsendMessage(msg); });
}

void ConnectMPOSViewController::queued(std::function<void(reader::BTDevice&)> step) {
    if (!device_) return;
    // One sender at a time, so that the reader gets the commands in the order they were made.
    auto queue = commands_;
    std::lock_guard<std::mutex> g(queue->m);
    queue->pending.push_back(std::move(step));
    if (queue->draining) return;
    queue->draining = true;
    inBackground([queue, device = device_] {
        for (;;) {
            std::function<void(reader::BTDevice&)> next;
            {
                std::lock_guard<std::mutex> lock(queue->m);
                if (queue->pending.empty()) {
                    queue->draining = false;
                    return;
                }
                next = std::move(queue->pending.front());
                queue->pending.pop_front();
            }
            next(*device);
        }
    });
}

void ConnectMPOSViewController::display(std::int32_t what, bool ok, int seconds,
                                        const std::string& text) {
    command(what, ok ? 1 : 0, seconds,
            ns::Dictionary{{"Title", text}, {"AlerTimes", ok ? "1" : "2"}});
}

void ConnectMPOSViewController::refuseCheck(const std::string& code, const std::string& desc) {
    command(reader::BTSendVerifyResult, 0, 5, ns::Dictionary{{"Title", desc}, {"AlerTimes", "1"}});
    // The card reads end once the refusal is on the reader: the reader would otherwise offer
    // the next card straight away and the check would go out again, refused again.
    cardReadsEnded_ = true;
    queued([](reader::BTDevice& device) { device.BTCancelTrack(); });
    if (code == core::response::kSessionExpired)
        alert("提示", desc, kSessionExpiredAlert);  // as the other screens: a new login
    else
        alert("", desc, kRefusedCheckAlert);
}

void ConnectMPOSViewController::outcomeUnknown() {
    // Not a refusal: the reader says the outcome is unknown, and the merchant is offered the
    // trade query to settle it.
    command(reader::BTSendTradeResult, kResultUnknown, 30,
            ns::Dictionary{{"Title", kOutcomeUnknown}, {"AlerTimes", "1"}});
    alert("", kOutcomeUnknown, kOutcomeUnknownAlert, {kTradeQuery});
}

void ConnectMPOSViewController::didHttpSucc(const std::string& reqData,
                                            const std::string& responseData) {
    if (inFlight_ > 0) --inFlight_;
    if (HUD()) HUD()->hide(true);
    JSONParser parser;
    const ns::Value answer = parser.objectWithString(responseData);
    const std::string sent = sentType(reqData);
    if (sent == kCardCheck) checkPending_ = false;
    if (sent == kPayment || sent == kBalance) paymentPending_ = false;
    if (!answer.dictionary()) {
        // An answer nobody can read to a payment leaves its outcome open, as a lost one does.
        if (sent == kPayment) return outcomeUnknown();
        // The reader waiting on a card check takes only the check's result.
        display(sent == kCardCheck ? reader::BTSendVerifyResult : reader::BTSendTradeResult, false,
                sent == kCardCheck ? 5 : 0, kServerFault);
        return;
    }
    const std::string code = response::code(answer);
    const std::string desc = response::description(answer);
    const std::string type = response::type(answer);
    if (type == kSignature) {
        // Only an accepted upload lets the reader go on; any other answer asks again.
        if (succeeded(code)) awaitingSignature_ = false;
        command(reader::BTSendSignResult, succeeded(code) ? 1 : 2, 0);
        return;
    }
    if (!succeeded(code)) {
        if (type == kCardCheck)
            refuseCheck(code, desc);
        else
            display(reader::BTSendTradeResult, false, 0, desc);
        return;
    }
    if (type == kCardCheck) {
        // "1" leaves the reader waiting; only "0000" gives the order and asks for the PIN.
        if (code != response::kSuccess) return;
        payOrderId_ = answer["@返回备注1"].stringValue();
        if (payOrderId_.empty())
            command(reader::BTSendVerifyResult, 0, 5);  // nothing a payment could go under
        else
            command(reader::BTSendVerifyResult, 1, 0);
        return;
    }
    if (type == kPayment || type == kBalance || type == "接口_消费" || type == kTransfer ||
        type == kRepayment) {
        finishTransaction(PluginState::gapiType(), answer);
        return;
    }
    // The receipt: the reader has already moved on to its next sale, so nothing is shown.
}

ns::Dictionary ConnectMPOSViewController::transferResult(const ns::Value& answer) const {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> fields = {
        {"rescode", {"结果"}},
        {"resmsg", {"结果描述"}},
        {"transfermoney", {"转账金额_输出", "转账还款金额_输出"}},
        {"payeename", {"收款人名称_输出"}},
        {"payeecardno", {"收款人卡号_输出"}},
        {"payeebankname", {"收款卡名称_输出", "收款人卡别_输出"}},
        {"apporderid", {"订单号_输出"}},
        {"sucflag", {"订单状态"}},
        {"paymoney", {"支付金额_输出"}},
        {"payeecardtype", {"收款人卡类型_输出", "卡别_输出"}},
        {"cardtype", {"付款人卡类型_输出", "卡别_输出"}},
        {"cardno", {"付款人卡号_输出", "卡号_输出"}},
        {"bankname", {"付款人卡名称_输出", "卡名称_输出"}},
        {"handlingmoney", {"手续费_输出"}},
        {"inserttime", {"交易时间_输出"}},
        {"payername", {"付款人名称_输出"}},
        {"payerphone", {"付款人手机号_输出"}},
        {"msg", {"文字描述_输出"}},
        {"transagent", {"商户名称_输出"}},
        {"transagentno", {"商户编号_输出"}},
        {"remark", {"备注_输出"}},
    };
    ns::Dictionary result;
    for (const auto& [key, sources] : fields) {
        std::string value;
        for (const char* source : sources) {
            const ns::Value& v = answer[source];
            if (v.isNilOrNull()) continue;
            value = v.stringValue();
            break;
        }
        result.set(key, value);
    }
    return result;
}

void ConnectMPOSViewController::finishTransaction(int type, const ns::Value& answer) {
    std::string text;
    int seconds = 5;
    if (type == PluginOperation::Pay) {
        text = "交易成功，点击确认后持卡人签名";
    } else if (type == PluginOperation::Balance) {
        text = fmt(" 卡内余额：      %s元", answer["@银行卡余额"].stringValue());
        seconds = 30;
    } else if (type == PluginOperation::Transfer) {
        text = fmt("转账成功，金额%s元", answer["支付金额_输出"].stringValue());
    } else if (type == PluginOperation::Repay) {
        text = fmt("还款成功，金额%s元", answer["支付金额_输出"].stringValue());
    }
    if (type == PluginOperation::Transfer || type == PluginOperation::Repay) {
        display(reader::BTSendTradeResult, true, seconds, text);
        const ns::Dictionary result = transferResult(answer);
        if (auto caller = TolvaneEntry::pluginDelegate()) {
            if (type == PluginOperation::Transfer)
                caller->transferDidFinishWithResultDict(result);
            else
                caller->repaymentDidFinishWithResultDict(result);
        }
        return;
    }
    // Reads with the amount keyed on the reader, or with a title, go on to a signature.
    if (type == PluginOperation::Pay &&
        (trackType_ == reader::TrackKind::CardOnly || trackType_ == reader::TrackKind::Amount))
        awaitingSignature_ = true;
    const std::string f55 = answer["域55"].stringValue();
    const std::string f39 = answer["域39"].stringValue();
    if (isIC_ && !f55.empty()) {
        // The card hears the issuer first (the reader takes its data only while it waits for
        // the result); the result follows once the card has answered.
        // The response code goes as its two characters, so that they are the block's last two
        // bytes (the authorisation code the reader takes) and no byte of field 55 is mixed in.
        std::string code39;
        for (char c : f39.substr(0, 2)) {
            char hx[3];
            std::snprintf(hx, sizeof hx, "%02X", static_cast<unsigned char>(c));
            code39 += hx;
        }
        resultAfterIssuer_ = std::make_pair(seconds, text);
        command(reader::BTSendIssuerData, 1, 0, ns::Value(f55 + code39));
        return;
    }
    display(reader::BTSendTradeResult, true, seconds, text);
}

void ConnectMPOSViewController::didHttpFail(const std::string& reqData) {
    if (inFlight_ > 0) --inFlight_;
    if (HUD()) HUD()->hide(true);
    const std::string type = sentType(reqData);
    if (type == kCardCheck) {
        checkPending_ = false;
        display(reader::BTSendVerifyResult, false, 5, kNetworkFault);
    } else if (type == kPayment) {
        paymentPending_ = false;
        outcomeUnknown();
    } else if (type == kBalance) {
        paymentPending_ = false;
        display(reader::BTSendTradeResult, false, 0, kNetworkFault);
    } else if (type == kSignature) {
        command(reader::BTSendSignResult, 2, 0);
    }
}

}  // namespace payment
