// The PIN screen's card transaction requests and the answers turned into result rows.

#include <cstdio>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "core/request/ResponseCode.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "core/session/Global.h"
#include "core/util/NewUUID.h"
#include "core/util/TVReachability.h"
#include "payment/BankPwdViewController.h"
#include "payment/CardTransactionRequest.h"
#include "payment/HeadsetRoad.h"
#include "payment/PluginShared.h"
#include "platform/system/Device.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

using Receiver = core::ScreenReceiver<BankPwdViewController>;

std::string fmt(const char* format, const std::string& a) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, a.c_str());
    return buf;
}

std::string fmt2(const char* format, const std::string& a, const std::string& b) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
    return buf;
}

std::string money2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string param(const char* key) {
    return PluginShared::shared().pluginParamDict.get(key).stringValue();
}

}  // namespace

void BankPwdViewController::req_inputmobile() {
    const auto& shared = PluginShared::shared();
    CardRequestInput in;
    in.facts = sys::Device::facts();
    in.location = gCurrentLocation;
    in.params = shared.pluginParamDict;
    in.transfer = shared.currTransfer;
    in.ipAddress = shared.pluginIpAddress;
    in.userGid = Global::getUserGid();
    in.loginFlag = Global::getLoginFlag();
    in.pbcclientgid = pbcclientgid_;
    in.eqno = device_ ? device_->number().value_or("") : "";
    in.driverType = device_ ? device_->driverType().value_or("") : "";
    in.phoneEqno = NewUUID::identifier();
    in.cardNo = cardNo_;
    in.trackInfo = trackInfo_;
    in.cipher = cipher_;
    in.phoneNumber = phoneNumber_;
    in.payOrderId = payOrderId_;
    in.payMoney = payMoney_;
    req_ = CardTransactionRequest::consumeReq(in);

    // Offline nothing goes out; the cipher is kept and confirming again retries.
    auto reach = TVReachability::reachabilityForInternetConnection();
    if (!reach || reach->currentReachabilityStatus() == TVReachability::NotReachable) {
        alert("网络连接", "网络连接失败，请检查您的网络，并稍候再试");
        return;
    }
    using Family = CardTransactionRequest::Family;
    const Family family = CardTransactionRequest::familyFor(PluginState::operation());
    if (family == Family::None) return;
    auto* nav = navigationController();
    if (auto hud =
            widgets::ProgressHUD::showHUDAddedTo(nav ? nav->view().get() : view().get(), true)) {
        hud->setLabelText("交易处理中，请稍候");
        setHUD(hud);
    }
    switch (family) {
        case Family::Payment:
            sendPayment(CardTransactionRequest::payment(req_, in));
            break;
        case Family::Balance:
            sendPluginRoad(CardTransactionRequest::balance(req_, in));
            break;
        case Family::Transfer:
            sendPluginRoad(CardTransactionRequest::transfer(req_, in));
            break;
        case Family::None:
            break;
    }
}

void BankPwdViewController::sendPayment(ns::Dictionary fields) {
    if (oemSender_) oemSender_->setHttpResponse_Delegate(nullptr);
    oemSender_ = std::make_shared<UIViewControllerForTVP>();
    oemSender_->setHttpResponse_Delegate(this);
    // A payment goes out once: an answer lost on the way leaves its outcome open.
    oemSender_->setSendsOnce(true);
    oemSender_->HUDHideWithHTTPReq(
        oemSender_->requestConnForReturnDict(fields, "KPOS_小蜂鸟_收款"));
}

void BankPwdViewController::sendPluginRoad(const ns::Dictionary& fields) {
    JSONWriter writer;
    const std::string text = writer.stringWithObject(ns::Value(fields)).value_or("");
    if (!receiver_)
        receiver_ =
            std::make_shared<Receiver>(std::weak_ptr<ui::ViewController>(weak_from_this()), this);
    api_.setHttpConnDelegate(receiver_);
    api_.requestConn(ns::Dictionary{{"req", text},
                                    {"encryptData", text},
                                    {"queryType", fields.get("type").stringValue()},
                                    {"merchantNo", param("partner")}});
}

void BankPwdViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    if (HUD()) HUD()->hide(true);
    const ns::Value a(answer);
    if (response::type(a) != "KPOS_小蜂鸟_收款") return;
    CardResult r;
    const std::string desc = response::description(a);
    if (response::succeeded(a)) {
        payOrderId_ = a["@返回订单号"].stringValue();
        PluginShared::shared().currOrderNo = payOrderId_;
        // The platform's card number is shown masked, as every card number on screen is.
        r.itemArray = {fmt("付款银行卡 : %s", getMaskCardNo(a["@返回银行卡号"].stringValue())),
                       fmt2("卡别 : %s(%s)", a["@开户行名称"].stringValue(),
                            a["@银行卡类型"].stringValue() == "1" ? "借记卡" : "贷记卡"),
                       fmt("订单编号 : %s", payOrderId_),
                       fmt("交易金额 : %s元", a["@返回消费金额"].stringValue()),
                       fmt("备注 :%s", desc)};
        r.resmsg = r.itemArray.back();
        r.resultType = 1;
    } else {
        r.itemArray = {fmt("失败原因: %s", desc)};
        r.resmsg = desc;
        r.resultType = 2;
    }
    PluginState::receiptItems().clear();
    for (const auto& row : r.itemArray) PluginState::receiptItems().push_back(ns::Value(row));
    HeadsetRoad::pendingResultType() = r.resultType;
    showResult(std::move(r));
}

void BankPwdViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    // The money may have moved: the merchant is shown an open outcome, not a failure.
    if (HUD()) HUD()->hide(true);
    CardResult r;
    r.resultType = 3;
    r.resmsg = "网络请求失败";
    r.itemArray = {"失败原因: 网络请求失败"};
    HeadsetRoad::pendingResultType() = 3;
    showResult(std::move(r));
}

void BankPwdViewController::didHttpSucc(const std::string&, const std::string& responseData) {
    if (HUD()) HUD()->hide(true);
    JSONParser parser;
    const ns::Value a = parser.objectWithString(responseData);
    const int op = PluginState::gapiType();
    const bool transfer = CardTransactionRequest::familyFor(PluginState::operation()) ==
                          CardTransactionRequest::Family::Transfer;
    const std::string code = response::code(a);
    const std::string desc = response::description(a);
    const std::string name = transfer ? a["@请求类型"].stringValue() : response::type(a);
    const std::string state = a["@订单状态"].stringValue();
    const std::string card = getMaskCardNo(a["@返回银行卡号"].stringValue());
    const std::string bank = a["@开户行名称"].stringValue();
    const std::string kindCode = a["@银行卡类型"].stringValue();
    const std::string kind = kindCode == "1" ? "借记卡" : kindCode == "2" ? "贷记卡" : "";
    CardResult r;
    r.resmsg = a["@订单描述"].stringValue();
    r.msg = a["msg"].stringValue();
    const std::string failed = fmt("失败原因: %s", desc);
    if (name == "KPOS_查询余额") {
        if (code == "1") {
            const std::string balance = a["@银行卡余额"].stringValue();
            const std::string remark = a["remark"].stringValue();
            if (!remark.empty())
                r.itemArray = {fmt("银行卡号 : %s", card), fmt("余额 : %s元", balance),
                               fmt("备注 : %s", remark)};
            else
                r.itemArray = {
                    fmt("银行卡类别 : %s", fmt2("%s(%s)", bank, kind)), fmt("银行卡号 : %s", card),
                    fmt("red4余额 : %s元", getCustomMoney(a["@银行卡余额"].doubleValue())),
                    fmt("查询时间 : %s", a["@查询时间"].stringValue())};
            r.resultType = 5;
        } else {
            r.itemArray = {failed};
            r.resultType = 6;
        }
    } else if (name == "转账还款_转账还款" || name == "creditrepayment") {
        const auto& t = PluginShared::shared().currTransfer;
        if (code == "1" && (state == "1" || state == "2" || state == "0") && t) {
            PluginShared::shared().currOrderNo = payOrderId_;
            r.itemArray = {fmt("订单编号 : %s", payOrderId_),
                           fmt("收款人姓名 : %s", t->payeeName().value_or("")),
                           fmt("收款人卡号 : %s", getMaskCardNo(t->payeeAccount().value_or(""))),
                           fmt("开户行名称 : %s", t->payeeOpenBank().value_or("")),
                           fmt("付款人姓名 : %s", t->payerName().value_or(""))};
            const std::string payer = getMaskCardNo(cardNo_);
            const std::string phone = t->payerPhone().value_or("");
            const std::string amount = getCustomMoney(t->amount());
            const std::string fee = getCustomMoney(t->fee());
            if (op == PluginOperation::Transfer) {
                r.itemArray.push_back(fmt("付款人卡号 : %s", payer));
                r.itemArray.push_back(fmt("付款人手机号码 : %s", phone));
                r.itemArray.push_back(fmt("red6转账金额 : %s元", amount));
                r.itemArray.push_back(fmt("red7转账手续费 : %s元", fee));
            } else {
                r.itemArray.push_back(
                    fmt(state == "0" ? "付款人卡号 : %s" : "付款人卡号码 : %s", payer));
                r.itemArray.push_back(
                    fmt(state == "0" ? "付款人手机号码 : %s" : "付款人手机号 : %s", phone));
                r.itemArray.push_back(fmt("red6还款金额 : %s元", amount));
                r.itemArray.push_back(fmt("red5手续费 : %s元", fee));
            }
            r.resultType = state == "1" ? 7 : state == "2" ? 8 : 10;
            if (state != "0" && db()) {
                const std::string payee = t->payeeAccount().value_or("");
                if (!db()->isExistBankCardWithCardNo(payee, op))
                    db()->addBankCardWithTransfer(*t, op);
            }
        } else if (code == "1") {
            r.itemArray = {failed};
            r.resultType = 9;
        } else {
            r.itemArray = {failed};
            r.resultType = code == "-6" ? 11 : 9;
        }
    } else if (name == "bindcard") {
        if (code == "1") {
            r.itemArray = {fmt("银行卡号 : %s", card)};
            const std::string remark = a["remark"].stringValue();
            if (!remark.empty()) r.itemArray.push_back(fmt("备注 : %s", remark));
            r.resultType = 5;
        } else {
            r.itemArray = {failed};
            r.resultType = 6;
        }
    } else if (name == "消费_消费验证_卡联") {
        cardConsumeAnswer(a);
        r.throughPending = true;
        r.resultType = HeadsetRoad::pendingResultType();
        for (const auto& v : PluginState::receiptItems()) r.itemArray.push_back(v.stringValue());
        for (const auto& v : PluginState::receiptKeys()) r.keyArray.push_back(v.stringValue());
        for (const auto& v : PluginState::receiptValues()) r.valueArray.push_back(v.stringValue());
    } else {
        r.itemArray = {failed};
        r.resultType = 6;
    }
    showResult(std::move(r));
}

void BankPwdViewController::cardConsumeAnswer(const ns::Value& a) {
    const std::string code = response::code(a);
    const std::string state = a["@订单状态"].stringValue();
    const std::string desc = response::description(a);
    auto& items = PluginState::receiptItems();
    auto& keys = PluginState::receiptKeys();
    auto& values = PluginState::receiptValues();
    items.clear();
    keys.clear();
    values.clear();
    if (code != "1" || (state != "1" && state != "0")) {
        items.push_back(ns::Value(fmt("失败原因: %s", desc)));
        HeadsetRoad::pendingResultType() = code == "-6" ? 11 : 2;
        return;
    }
    payOrderId_ = a["@返回订单号"].stringValue();
    PluginShared::shared().currOrderNo = payOrderId_;
    const std::string card = getMaskCardNo(a["@返回银行卡号"].stringValue());
    const std::string kindCode = a["@银行卡类型"].stringValue();
    const std::string kind = kindCode == "1" ? "借记卡" : kindCode == "2" ? "贷记卡" : "";
    const std::string bank = fmt2("%s(%s)", a["@开户行名称"].stringValue(), kind);
    const std::string time = a["@修改时间"].stringValue();
    const std::string amount = money2(payMoney_) + "元";
    const std::vector<std::string> rows = {
        fmt("付款银行卡 : %s", card),     fmt("卡别 : %s", bank),
        fmt("订单号 : %s", payOrderId_),  fmt("交易时间 : %s", time),
        fmt("red6交易金额 : %s", amount), fmt("备注 : %s", desc)};
    if (state == "0") {
        for (std::size_t i = 0; i < 3; ++i) items.push_back(ns::Value(rows[i]));
        HeadsetRoad::pendingResultType() = 3;
        return;
    }
    for (const auto& row : rows) items.push_back(ns::Value(row));
    for (const char* key :
         {"付款卡号:", "付款卡别:", "交易编号:", "交易时间:", "交易金额:", "备注:"})
        keys.push_back(ns::Value(key));
    for (const std::string& value : {card, bank, payOrderId_, time, amount, desc})
        values.push_back(ns::Value(value));
    HeadsetRoad::pendingResultType() = 1;
}

void BankPwdViewController::didHttpFail(const std::string& reqData) {
    if (HUD()) HUD()->hide(true);
    // A lost "consumenew" leaves its outcome to the post-payment screens, which wait on it.
    if (reqData.find("type=\"consumenew\"") != std::string::npos) {
        HeadsetRoad::pendingResultType() = 4;
        return;
    }
    if (CardTransactionRequest::familyFor(PluginState::operation()) ==
        CardTransactionRequest::Family::Transfer) {
        // The transfer may have gone through: an open outcome the merchant can check.
        CardResult r;
        r.resultType = 10;
        r.itemArray = {"失败原因: 网络连接失败，请检查您的网络，并稍候再试"};
        showResult(std::move(r));
        return;
    }
    std::make_shared<ui::AlertView>("网络连接", "网络连接失败，请检查您的网络，并稍候再试", nullptr,
                                    "确定")
        ->show();
}

}  // namespace payment
