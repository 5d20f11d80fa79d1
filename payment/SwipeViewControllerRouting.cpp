// What the swipe screen does with a card number: forms that asked for it, the plug-in's
// caller, the white lists, the online card check and its answers, and the PIN pad.

#include <algorithm>
#include <cstdio>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "core/request/ResponseCode.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "core/session/Global.h"
#include "core/util/NewUUID.h"
#include "payment/BankPwdViewController.h"
#include "payment/EnterNumberViewController.h"
#include "payment/PluginShared.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/system/Device.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

const ns::Dictionary& params() { return PluginShared::shared().pluginParamDict; }
std::string param(const char* key) { return params().get(key).stringValue(); }

std::string f6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

std::string locationText() {
    if (!gCurrentLocation) return "";
    char buf[160];
    std::snprintf(buf, sizeof buf, "altitude:%f,longitude:%f,latitude:%f",
                  gCurrentLocation->altitude, gCurrentLocation->longitude,
                  gCurrentLocation->latitude);
    return buf;
}

bool listHolds(const ns::Value& list, const std::string& text) {
    if (const ns::Array* a = list.array())
        for (const auto& v : *a)
            if (v.stringValue() == text) return true;
    return false;
}

bool listEmpty(const ns::Value& list) {
    const ns::Array* a = list.array();
    return !a || a->empty();
}

}  // namespace

void SwipeViewController::swipeThreadCallback() {
    const int op = PluginState::gapiType();
    const std::string number = readerNumber();
    auto& center = ns::NotificationCenter::defaultCenter();
    if (op == PluginOperation::ReadCardNo) {
        clearAdx();
        if (auto caller = TolvaneEntry::pluginDelegate())
            caller->getCardNoAndEQDeviceNoDidFinishWithRescode(1, "", cardNo_, number);
        return;
    }
    if (op == PluginOperation::Pay || op == PluginOperation::Transfer ||
        op == PluginOperation::Repay || op == PluginOperation::ConfirmedPay ||
        op == PluginOperation::IdentityAuth) {
        const std::string purpose = from();
        auto* nav = navigationController();
        if (purpose == "T") {
            center.postNotification(kCardNoNotification,
                                    ns::Value(ns::Dictionary{{"CARD_NO", cardNo_}}));
            setFrom("");
            if (nav) nav->popViewControllerAnimated(true);
            return;
        }
        if (purpose == "TT") {
            center.postNotification(kCardNoNotification,
                                    ns::Value(ns::Dictionary{{"CARD_NO", cardNo_}}));
            setFrom("");
            if (nav && hooksFor().isTransferForm)
                for (const auto& vc : nav->viewControllers())
                    if (hooksFor().isTransferForm(*vc)) {
                        nav->popToViewController(vc.get(), true);
                        break;
                    }
            return;
        }
        if (purpose == "TN") {
            center.postNotification(kCardNoNotification,
                                    ns::Value(ns::Dictionary{{"DEVICE_NUMBER", number}}));
            setFrom("");
            if (!nav) return;
            if (hooksFor().isIdCardAuthForm)
                for (const auto& vc : nav->viewControllers())
                    if (hooksFor().isIdCardAuthForm(*vc)) {
                        nav->popToViewController(vc.get(), true);
                        return;
                    }
            if (hooksFor().makeIdCardAuthForm)
                if (auto form = hooksFor().makeIdCardAuthForm())
                    nav->pushViewController(form, true);
            return;
        }
        if (purpose == "TN_SEARCH_IDCARD" || purpose == "TN_SEARCH_IMPROVE" ||
            purpose == "TN_SEARCH_AGREEMENT") {
            if (purpose == "TN_SEARCH_IDCARD")
                center.postNotification(kCardNoNotification,
                                        ns::Value(ns::Dictionary{{"DEVICE_NUMBER", number}}));
            searchIdcardStatu(purpose);
            return;
        }
        const ns::Value cards = params().get("availableBankCardList");
        if (!listEmpty(cards) && !listHolds(cards, cardNo_)) {
            std::string msg = param("bankCardUnavailableMsg");
            alert("提示", msg.empty() ? "不支持该银行卡号" : msg, {"重新刷卡"}, 3);
            return;
        }
        const ns::Value readers = params().get("eqDeviceNumberList");
        if (!listEmpty(readers) && !listHolds(readers, number)) {
            std::string msg = param("eqNumberUnavailableMsg");
            alert("提示", msg.empty() ? "不支持该刷卡器编号" : msg, {"更改编号"}, 3);
            return;
        }
    }
    if (op == PluginOperation::Transfer || op == PluginOperation::Repay)
        verifyTransactionWithAnswerData("0");
    else if (op == PluginOperation::Pay || op == PluginOperation::Balance ||
             op == PluginOperation::ConfirmedPay || op == PluginOperation::ConfirmedPayWithInfo)
        req_payOrder("0", "0");
}

std::string SwipeViewController::orderNumberForCheck() const {
    const ns::Value given = params().get("appOrderid");
    if (params().contains("appOrderid")) {
        const std::string s = given.stringValue();
        if (!s.empty() || given.isNull()) return s;
    }
    return payOrderId_;
}

void SwipeViewController::req_payOrder(const std::string& bindFlag, const std::string& settleFlag) {
    if (payOrderId_.empty()) payOrderId_ = "888888";
    const int op = PluginState::gapiType();
    const sys::DeviceFacts facts = sys::Device::facts();
    ns::Dictionary d{{"type", "KPOS_小蜂鸟_刷卡联网"},
                     {"schema", "oem_personal"},
                     {"@用户编号", Global::getUserGid()},
                     {"@访问凭证", Global::getLoginFlag()},
                     {"@订单号", orderNumberForCheck()},
                     {"@小蜂鸟编号", readerNumber()},
                     {"@付款卡号", cardNo_},
                     {"@付款人姓名", ""},
                     {"@付款人电话", ""},
                     {"@绑定标识", bindFlag},
                     {"@延迟结算标识", settleFlag},
                     {"@商户编号", param("partner")},
                     {"@终端类型", facts.systemVersion},
                     {"@终端系统", facts.systemName},
                     {"@手机串号", ""},
                     {"@版本名", ""},
                     {"@版本号", facts.systemVersion},
                     {"@渠道", "ZoriziZAD"},
                     {"@位置信息", locationText()},
                     {"@IP地址", ""},
                     {"@经度", f6(gCurrentLocation ? gCurrentLocation->longitude : 0)},
                     {"@纬度", f6(gCurrentLocation ? gCurrentLocation->latitude : 0)},
                     {"@备注1", op == PluginOperation::Balance ? "查询余额"
                                : op == PluginOperation::Pay   ? "消费"
                                                               : ""},
                     {"@备注2", ""},
                     {"@备注3", ""},
                     {"@备注4", ""}};
    for (const char* k : {"@返回接口类型", "@请求响应码", "@请求响应描述", "@返回备注1",
                          "@返回备注2", "@返回备注3", "@返回备注4"})
        d.set(k, "?");
    showOverlay("数据加载中，请稍候...");
    if (oemSender_) oemSender_->setHttpResponse_Delegate(nullptr);
    oemSender_ = std::make_shared<UIViewControllerForTVP>();
    oemSender_->setHttpResponse_Delegate(this);
    oemSender_->HUDHideWithHTTPReq(oemSender_->requestConnForReturnDict(d, "KPOS_小蜂鸟_刷卡联网"));
}

void SwipeViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    hideOverlay();
    const ns::Value a(answer);
    const std::string code = response::code(a);
    const std::string desc = response::description(a);
    if (code == response::kSuccess && response::type(a) == "KPOS_小蜂鸟_刷卡联网") {
        const int op = PluginState::gapiType();
        if (op != PluginOperation::ConfirmedPayWithInfo)
            payOrderId_ = op == PluginOperation::Balance ? a["@返回备注1"].stringValue()
                                                         : param("appOrderid");
        pushPinPad(amount_, payOrderId_, false);
    } else if (code == "0002") {
        alert("提示", desc, {"继续交易", "取消交易"}, 5);
    } else if (code == "0003") {
        alert("提示", desc, {"确定", "取消"}, 6);
    } else {
        alert("提示", desc, {"确定"}, 2);
    }
}

void SwipeViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    hideOverlay();
    alert("提示", "网络请求失败", {"确定"});
}

void SwipeViewController::verifyTransactionWithAnswerData(const std::string& bindFlag) {
    const int op = PluginState::gapiType();
    const auto& transfer = PluginShared::shared().currTransfer;
    const std::string payee = transfer ? transfer->payeeAccount().value_or("") : "";
    if ((op == PluginOperation::Transfer || op == PluginOperation::Repay) && !payee.empty() &&
        payee == cardNo_) {
        hideOverlay();
        alert("错误提示",
              op == PluginOperation::Transfer ? "付款卡与收款卡一致，请重新刷卡"
                                              : "付款卡与还款卡一致，请重新刷卡",
              {"确定"}, 3);
        return;
    }
    const sys::DeviceFacts facts = sys::Device::facts();
    ns::Dictionary d{{"type", "转账还款_刷卡联网验证"},
                     {"schema", "oem_personal"},
                     {"prefix", "interface"},
                     {"@用户编号", Global::getUserGid()},
                     {"@访问凭证", Global::getLoginFlag()},
                     {"@订单号", transfer ? transfer->orderId().value_or("") : ""},
                     {"@订单号类型", transfer ? transfer->transtype().value_or("") : ""},
                     {"@商户编号", param("partner")},
                     {"@商户名称", "ZoriziZAD"},
                     {"@小蜂鸟编号", readerNumber()},
                     {"@付款卡号", cardNo_},
                     {"@磁道信息", trackInfo_},
                     {"@加密类型", currDevice_ ? currDevice_->driverType().value_or("") : ""},
                     {"@绑定标识", bindFlag},
                     {"@商户流水号", param("appOrderid")},
                     {"@IP地址", ""},
                     {"@经度", f6(gCurrentLocation ? gCurrentLocation->longitude : 0)},
                     {"@纬度", f6(gCurrentLocation ? gCurrentLocation->latitude : 0)},
                     {"@位置信息", ""},
                     {"@手机设备编号", NewUUID::identifier()},
                     {"@手机类型", facts.model},
                     {"@手机系统版本号", facts.systemVersion},
                     {"@插件版本号", "0.0.1"}};
    for (const char* k : {"@请求类型", "@请求响应码", "@请求响应描述", "@限额提示内容",
                          "@限额提示标题", "@@结果集1", "@实名认证订单号", "@实名认证消费金额"})
        d.set(k, "?");
    showOverlay("交易验证中，请稍候");
    sendPluginRoad(d);
}

void SwipeViewController::sendPluginRoad(const ns::Dictionary& fields) {
    JSONWriter writer;
    const std::string text = writer.stringWithObject(ns::Value(fields)).value_or("");
    if (!receiver_) receiver_ = makeReceiver();
    api_.setHttpConnDelegate(receiver_);
    api_.requestConn(ns::Dictionary{{"req", text},
                                    {"encryptData", text},
                                    {"queryType", fields.get("type").stringValue()},
                                    {"merchantNo", param("partner")}});
}

void SwipeViewController::didHttpSucc(const std::string& reqData, const std::string& responseData) {
    hideOverlay();
    JSONParser parser;
    const ns::Value a = parser.objectWithString(responseData);
    // The POS centre's answers are told apart by the request they answer.
    if (reqData.find("type=\"drivers\"") != std::string::npos) {
        if (a["rescode"].stringValue() != "1") return;
        updateDriverDb(a["adx"]);
        std::vector<Driver> found;
        if (db())
            found = db()->getDriverListByNumberPrefix(ns::substringToIndex(verifyNum_, 5))
                        .value_or(std::vector<Driver>{});
        if (found.empty()) {
            alert("提示", "该型号刷卡器暂不支持", {"确定"});
            return;
        }
        verifySucc(std::move(found));
        return;
    }
    if (reqData.find("type=\"downloadkey\"") != std::string::npos) {
        if (a["rescode"].stringValue() != "1") {
            alert("提示", "密钥下载失败，请确认刷卡器编号是否正确", {"确定"});
            return;
        }
        if (currDevice_) {
            currDevice_->setKeyN(a["publickey"].stringValue());
            currDevice_->setKeyC(a["privatekey"].stringValue());
        }
        decryptCardNo();
        return;
    }
    const std::string answered = a["@请求类型"].stringValue();
    if (answered == "KPOS_小蜂鸟_刷卡联网") {
        if (!response::succeeded(a)) alert("提示", response::description(a), {"确定"}, 2);
        return;
    }
    const auto& transfer = PluginShared::shared().currTransfer;
    const int op = PluginState::gapiType();
    const std::string order = (op == PluginOperation::Pay || op == PluginOperation::ConfirmedPay)
                                  ? payOrderId_
                                  : (transfer ? transfer->orderId().value_or("") : "");
    if (answered == "消费验证付款人姓名") {
        pushPinPad(amount_, order, true);
        return;
    }
    if (answered == "实名认证" || answered == "查询提额状态" || answered == "查询协议账户") {
        statusAnswer(answered, a);
        return;
    }
    if (answered != "转账还款_刷卡联网验证") return;
    if (PluginState::pluginOrderType() == "实名认证")
        payOrderId_ = a["@实名认证订单号"].stringValue();
    const std::string code = response::code(a);
    const std::string title = a["@限额提示标题"].stringValue();
    const std::string content = a["@限额提示内容"].stringValue();
    const std::string desc = response::description(a);
    static const std::vector<std::string> stored{"-1", "-15", "-16", "-17", "-3",
                                                 "-4", "-20", "-21", "-200"};
    if (std::find(stored.begin(), stored.end(), code) != stored.end()) answerData_ = code;
    if (code == "1") {
        const double fee = a["@实名认证消费金额"].doubleValue();
        pushPinPad(fee > 0 ? fee : amount_, transfer ? transfer->orderId().value_or("") : "",
                   false);
    } else if (code == "-15") {
        alert(title, content, {"确定"}, 4);
    } else if (code == "-16") {
        takePhotoInfoArray_.assign(3, {});
        if (const ns::Array* rows = a["@@结果集1"].array())
            for (const auto& row : *rows) {
                const std::string kind = row["phoneType"].stringValue();
                const char* k = kind == "idCardPhoto"        ? "0"
                                : kind == "selfiePhoto"      ? "1"
                                : kind == "paymentCardPhoto" ? "2"
                                                             : nullptr;
                if (!k) continue;
                takePhotoInfoArray_[0].push_back(k);
                takePhotoInfoArray_[1].push_back(k[0] == '0'   ? "tvp_idcard"
                                                 : k[0] == '1' ? "tvp_photo"
                                                               : "tvp_paybankcard");
                takePhotoInfoArray_[2].push_back(k[0] == '0' ? "点此开始拍摄二代身份证（正面）"
                                                 : k[0] == '1' ? "点此开始拍摄真实头像"
                                                               : "点此开始拍摄付款卡（正面）");
            }
        alert(title, content, {"同意拍照", "结束交易"}, 4);
    } else if (code == "-17") {
        alert(title, content, {"确定，并继续", "结束交易"}, 4);
    } else if (code == "-3" || code == "-4") {
        if (code == "-4") PluginState::pluginOrderType() = "实名认证";
        alert(title, content, {"立即绑定", "结束交易"}, 4);
    } else if (code == "-20" || code == "-21") {
        reqAnswerData_ = code;
        if (code == "-21")
            takePhotoInfoArray_ = {{"2"}, {"tvp_paybankcard"}, {"点此开始拍摄付款卡（正面）"}};
        if (code == "-20")
            showNameAlert();
        else
            alert("付款额度过高",
                  "您当前的交易额度过高，为保证资金安全，避免纠纷，您需要在付款完成之后拍摄照片并且"
                  "上传",
                  {"同意拍照", "结束交易"}, 4);
    } else if (code == "-200") {
        const ns::Array* rows = a["@@结果集1"].array();
        const bool eight =
            rows && !rows->empty() && (*rows)[0]["problem_number"].stringValue() == "8";
        if (eight)
            alert("提示信息", desc, {"确定"});
        else
            alert("提示信息", desc, {"取消", "确定"}, 7);
    } else {
        alert("错误提示", desc, {"确定"}, 3);
    }
}

void SwipeViewController::showNameAlert() {
    auto a = std::make_shared<ui::AlertView>(
        "请输入持卡人姓名", "为了确保您的卡不存在丢失，被盗取的情况，请您输入持卡人姓名", this,
        "确定", std::vector<std::string>{"结束交易"});
    a->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    if (ui::TextField* field = a->textFieldAtIndex(0)) {
        field->setTag(kHolderNameFieldTag);
        field->setDelegate(this);
    }
    a->setTag(4);
    a->show();
}

void SwipeViewController::didHttpFail(const std::string&) {
    hideOverlay();
    alert("网络连接", "网络连接失败，请检查您的网络，并稍候再试", {"确定"}, 2);
}

void SwipeViewController::pushPinPad(double payMoney, const std::string& orderId, bool withPhotos) {
    auto pad = std::make_shared<BankPwdViewController>();
    pad->setCardNo(cardNo_);
    pad->setTrackInfo(trackInfo_);
    pad->setPayMoney(payMoney);
    pad->setPbcclientgid(generateUuidString());
    pad->setDevice(currDevice_);
    pad->setPayOrderId(orderId);
    if (withPhotos) pad->setTakePhotoInfoArray(takePhotoInfoArray_);
    if (auto* nav = navigationController()) nav->pushViewController(pad, true);
}

void SwipeViewController::existA() {
    const int op = PluginState::gapiType();
    auto caller = TolvaneEntry::pluginDelegate();
    if (op != PluginOperation::Transfer && op != PluginOperation::Repay &&
        op != PluginOperation::ConfirmedPay)
        return;
    clearAdx();
    if (!caller) return;
    if (op == PluginOperation::ConfirmedPay) caller->payDidFinishWithRescode(0, "", 0, "");
    if (op == PluginOperation::Transfer)
        caller->transferDidFinishWithRescode(0, "", "", "", "", "0", "0", "0", "");
    if (op == PluginOperation::Repay)
        caller->repaymentDidFinishWithRescode(0, "", "", "", "", "0", "0", "0", "");
}

void SwipeViewController::alertView(ui::AlertView* a, long index) {
    if (!a) return;
    const int op = PluginState::gapiType();
    const auto& transfer = PluginShared::shared().currTransfer;
    const std::string order = (op == PluginOperation::Pay || op == PluginOperation::ConfirmedPay)
                                  ? payOrderId_
                                  : (transfer ? transfer->orderId().value_or("") : "");
    switch (a->tag()) {
        case 1:
            if (a->buttonTitleAtIndex(index) == "确定") clearSaved();
            return;
        case 2:
        case 3:
            restartDetection();
            return;
        case 4:
            if (answerData_ == "-15") return;
            if (answerData_ == "-16" || answerData_ == "-17") {
                if (index == 0)
                    pushPinPad(amount_, order, true);
                else
                    existA();
            } else if (answerData_ == "-3" || answerData_ == "-4") {
                if (index == 0) {
                    openStatusScreen(
                        "authForm",
                        ns::Dictionary{{"cardNo", cardNo_}, {"deviceNumber", readerNumber()}},
                        false);
                } else {
                    existA();
                }
            } else if (answerData_ == "-20") {
                if (index != 0) return existA();
                ui::TextField* field = a->textFieldAtIndex(0);
                const std::string name = field ? field->text() : "";
                if (name.empty()) {
                    alert("错误提示", "持卡人姓名不能为空，请填写后再进行操作", {"确定"});
                    return;
                }
                uploadPayCardInfo(name);
            } else if (answerData_ == "-21") {
                if (index != 0) return existA();
                answerData_ = "-20";
                showNameAlert();
            }
            return;
        case 5:
            if (index == 0)
                req_payOrder("1", "0");
            else
                restartDetection();
            return;
        case 6:
            if (index == 0)
                req_payOrder("1", "1");
            else
                restartDetection();
            return;
        case 7:
            if (a->buttonTitleAtIndex(index) == "确定") verifyTransactionWithAnswerData("1");
            return;
        default:
            return;
    }
}

void SwipeViewController::searchIdcardStatu(const std::string& purpose) {
    const sys::DeviceFacts facts = sys::Device::facts();
    ns::Dictionary d{{"schema", "oem_personal"},          {"prefix", "interface"},
                     {"@用户编号", Global::getUserGid()}, {"@访问凭证", Global::getLoginFlag()},
                     {"@商户编号", param("partner")},     {"@小蜂鸟编号", readerNumber()}};
    const ns::Dictionary firstRow{{"@商户名称", param("partnerName")},
                                  {"@位置信息", ""},
                                  {"@IP地址", PluginShared::shared().pluginIpAddress},
                                  {"@手机设备编号", NewUUID::identifier()},
                                  {"@手机类型", facts.model},
                                  {"@手机系统版本号", facts.systemVersion},
                                  {"@经度", f6(gCurrentLocation ? gCurrentLocation->longitude : 0)},
                                  {"@纬度", f6(gCurrentLocation ? gCurrentLocation->latitude : 0)},
                                  {"@插件版本号", "0.0.1"}};
    std::vector<const char*> outputs;
    if (purpose == "TN_SEARCH_IMPROVE") {
        d.set("type", "查询提额状态");
        d.set("@卡号", cardNo_);
        for (const auto& [k, v] : firstRow) d.set(k, v);
        outputs = {"@提额状态",   "@日累计转账额度", "@当日已转出",       "@月累计转账额度",
                   "@当月已转出", "@实名认证标识",   "@实名认证收费标识", "@请求类型",
                   "@请求响应码", "@请求响应描述",   "@单笔转账限额",     "@单笔还账限额"};
    } else if (purpose == "TN_SEARCH_AGREEMENT") {
        d.set("type", "查询协议账户");
        outputs = {"@是否存在标识", "@请求类型", "@请求响应码", "@请求响应描述", "@@结果集"};
    } else {
        d.set("type", "实名认证");
        d.set("@认证类型", "1");
        d.set("@真实姓名", cardNo_);
        d.set("@身份证号", trackInfo_);
        for (const auto& [k, v] : firstRow) d.set(k, v);
        outputs = {"@实名认证标识", "@认证身份证号", "@认证人姓名", "@返回小蜂鸟编号",
                   "@提额标识",     "@请求类型",     "@请求响应码", "@请求响应描述"};
    }
    for (const char* k : outputs) d.set(k, "?");
    showOverlay("查询中，请稍候");
    sendPluginRoad(d);
}

void SwipeViewController::openStatusScreen(const std::string& kind, const ns::Dictionary& values,
                                           bool popToOld) {
    auto* nav = navigationController();
    if (!nav) return;
    if (popToOld && hooksFor().updateStatusScreen)
        for (const auto& vc : nav->viewControllers())
            if (vc.get() != this && hooksFor().updateStatusScreen(*vc, kind, values)) {
                nav->popToViewController(vc.get(), true);
                return;
            }
    if (!hooksFor().makeStatusScreen) return;
    if (auto screen = hooksFor().makeStatusScreen(kind, values))
        nav->pushViewController(screen, true);
}

void SwipeViewController::statusAnswer(const std::string& type, const ns::Value& a) {
    const std::string code = response::code(a);
    const std::string desc = response::description(a);
    const std::string number = readerNumber();
    if (type == "实名认证") {
        if (code == "1") {
            openStatusScreen(
                "authResult",
                ns::Dictionary{
                    {"rows",
                     ns::Array{
                         ns::Value(ns::Array{ns::Value("刷卡器编号："), ns::Value(number)}),
                         ns::Value(ns::Array{ns::Value("姓名："), a["@认证人姓名"]}),
                         ns::Value(ns::Array{ns::Value("身份证号码："), a["@认证身份证号"]})}},
                    {"deviceNumber", number},
                    {"cardNo", cardNo_},
                    {"improveFlag", a["@提额标识"].stringValue()}},
                false);
        } else if (code == "-1" || code == "-2") {
            openStatusScreen("authForm",
                             ns::Dictionary{{"cardNo", cardNo_},
                                            {"deviceNumber", number},
                                            {"improveFlag", a["@提额标识"].stringValue()}},
                             true);
        } else {
            alert("错误提示", desc, {"确定"});
        }
        return;
    }
    if (type == "查询提额状态") {
        if (code != "1") return alert("错误提示", desc, {"确定"});
        ns::Array values;
        for (const char* k : {"@日累计转账额度", "@当日已转出", "@月累计转账额度", "@当月已转出"})
            values.push_back(ns::Value(getCustomMoney(a[k].doubleValue()) + "元"));
        values.push_back(a["@单笔转账限额"]);
        values.push_back(a["@单笔还账限额"]);
        const bool fee =
            a["@实名认证标识"].stringValue() != "1" && a["@实名认证收费标识"].stringValue() == "1";
        openStatusScreen(
            "limitResult",
            ns::Dictionary{
                {"labels", ns::Array{ns::Value("日累计转账还款限额"), ns::Value("当日已使用"),
                                     ns::Value("月累计转账还款限额"), ns::Value("当月已使用"),
                                     ns::Value("单笔转账限额"), ns::Value("单笔还款限额")}},
                {"values", values},
                {"improveStatus", a["@提额状态"].stringValue()},
                {"idCardStatus", fee ? std::string("-1000") : a["@实名认证标识"].stringValue()},
                {"cardNo", cardNo_},
                {"deviceNumber", number}},
            true);
        return;
    }
    if (code == "1") {
        const ns::Dictionary device{{"number", number}};
        if (a["@是否存在标识"].stringValue() == "0")
            openStatusScreen(
                "agreementWeb",
                ns::Dictionary{{"title", "添加转账协议账户"}, {"pageType", 2}, {"device", device}},
                false);
        else
            openStatusScreen("agreementList",
                             ns::Dictionary{{"device", device}, {"rows", a["@@结果集"]}}, false);
    } else if (code == "-9" || code == "-3") {
        answerData_ = "-4";
        alert("错误提示", "当前设备需要与实名认证用户绑定后方可正常使用，是否立即绑定？",
              {"立即绑定", "结束"}, 4);
    } else {
        alert("错误提示", desc, {"确定"});
    }
}

void SwipeViewController::uploadPayCardInfo(const std::string& name) {
    ns::Dictionary d{{"type", "消费验证付款人姓名"},
                     {"schema", "oem_personal"},
                     {"@用户编号", Global::getUserGid()},
                     {"@访问凭证", Global::getLoginFlag()},
                     {"@订单号", payOrderId_},
                     {"@验证类型", reqAnswerData_},
                     {"@付款人姓名", name},
                     {"@请求类型", "?"},
                     {"@请求响应码", "?"},
                     {"@请求响应描述", "?"}};
    showOverlay("处理中，请稍候");
    sendPluginRoad(d);
}

void SwipeViewController::clearSaved() {
    if (db()) db()->removeAllDevice();
    deviceList_.clear();
    auto* nav = navigationController();
    if (!nav) return;
    for (const auto& vc : nav->viewControllers())
        if (dynamic_cast<EnterNumberViewController*>(vc.get())) {
            nav->popToViewController(vc.get(), true);
            return;
        }
    auto entry = std::make_shared<EnterNumberViewController>();
    entry->setAmount(amount_);
    auto stack = nav->viewControllers();
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (stack[i].get() == this) {
            stack.insert(stack.begin() + long(i), entry);
            break;
        }
    nav->setViewControllers(stack, false);
    nav->popViewControllerAnimated(true);
}

}  // namespace payment

namespace payment {

void SwipeViewController::gotoIdCardConfimView() {
    PluginState::pluginOrderType() = "实名认证";
    PluginState::setOperation(PluginOperation::ConfirmedPay);
    // The calendar year: a week-based year would show the next one in the last days of December.
    const std::string now =
        ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(ns::clock().wallTime());
    ns::Array rows{ns::Dictionary{{"title", "交易类型："}, {"content", "实名认证收费"}},
                   ns::Dictionary{{"title", "订单金额："}, {"content", "5.00"}},
                   ns::Dictionary{{"title", "交易时间："}, {"content", now}}};
    TolvaneEntry::ScreenArgs args;
    args.amount = 5.0;
    args.tableViewInfoDict = ns::Dictionary{{"tableViewInfo", rows}};
    auto confim = TolvaneEntry::makeScreen("ConfimViewController", args);
    if (auto* nav = navigationController(); nav && confim) nav->pushViewController(confim, true);
}

std::string SwipeViewController::combineProblemAnswer(const std::string& answer,
                                                      int problemNumber) const {
    const std::size_t length = ns::utf16Length(answer);
    const std::size_t width = std::max<std::size_t>(length, problemNumber > 0 ? problemNumber : 0);
    std::string out = std::string(width - length, '0') + answer;
    if (problemNumber >= 1 && std::size_t(problemNumber) <= width)
        out = ns::replaceCharactersInRange(out, ns::Range{width - std::size_t(problemNumber), 1},
                                           "1");
    return out;
}

}  // namespace payment
