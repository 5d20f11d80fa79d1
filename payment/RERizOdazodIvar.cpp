#include "payment/RERizOdazodIvar.h"

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "platform/foundation/Settings.h"

using namespace core;

namespace payment {

namespace {

std::string setting(const char* key, const char* fallback) {
    return ns::Settings::shared().string(key, fallback);
}

// Sets a key only when its value is present.
void put(ns::Dictionary& d, const char* key, const std::optional<std::string>& v) {
    if (v) d.set(key, ns::Value(*v));
}

ns::Dictionary navBtns() { return ns::Dictionary{{"leftBtn", "返回"}, {"rightBtn", ""}}; }

}  // namespace

std::string RERizOdazodIvar::pluginAppSign() {
    return setting("pluginAppSign", "E83B0C5A91D64F27B4A0C9E3D5F18B62");
}
std::string RERizOdazodIvar::userTicket() {
    return setting("pluginUserTicket", "3E7A9C21-5B84-4F0D-A6C2-8D19E5B4F073");
}
std::string RERizOdazodIvar::agentNo() { return setting("pluginAgentNo", "674652797939"); }
std::string RERizOdazodIvar::partnerNo() { return setting("merchantNo", "64531471774"); }

std::shared_ptr<RERizOdazodIvar> RERizOdazodIvar::create(const ui::ViewControllerPtr& parent) {
    std::shared_ptr<RERizOdazodIvar> bridge(new RERizOdazodIvar());
    bridge->parent_ = parent;
    bridge->entry_ = std::make_shared<TolvaneEntry>();
    bridge->entry_->setTolvaneDelegate(bridge);
    return bridge;
}

std::string RERizOdazodIvar::json(const ns::Dictionary& request) {
    JSONWriter writer;
    lastRequest_ = writer.stringWithObject(ns::Value(request)).value_or("");
    return lastRequest_;
}

void RERizOdazodIvar::present(const TolvaneEntry::NavPtr& nav) {
    auto parent = parent_.lock();
    if (nav && parent) parent->presentViewController(nav, true);
}

void RERizOdazodIvar::dismiss() {
    auto parent = parent_.lock();
    if (!parent) return;
    // The plug-in was presented by the parent's outermost container.
    ui::ViewController* host = parent.get();
    while (host->parentViewController()) host = host->parentViewController();
    if (host->presentedViewController()) host->dismissViewControllerAnimated(true);
}

// ---- requests ----

void RERizOdazodIvar::getCardNoAndEQDeviceNoWithAppSign(const std::string&) {
    present(entry_->getDeviceNumber(json(ns::Dictionary{{"appSign", pluginAppSign()}})));
}

void RERizOdazodIvar::getCardNoWithAppSign(const std::string&) {
    present(entry_->getCardNo(json(ns::Dictionary{{"appSign", pluginAppSign()}})));
}

void RERizOdazodIvar::scanAndBindMPOS(const std::string&, const std::string&,
                                      const ns::Array& devices) {
    present(entry_->scanAndBindMPOS(json(ns::Dictionary{
        {"userticket", userTicket()}, {"agentno", agentNo()}, {"listSn", ns::Value(devices)}})));
}

void RERizOdazodIvar::mPOSBalance(const std::string& appSign, const std::string& payeeNo,
                                  const std::string& payeeName, const std::string& payeeSign,
                                  const ns::Array& listSn) {
    present(entry_->mPOSBalance(json(ns::Dictionary{{"appSign", appSign},
                                                    {"payeeNo", payeeNo},
                                                    {"payeeName", payeeName},
                                                    {"payeeSign", payeeSign},
                                                    {"listSn", ns::Value(listSn)}})));
}

void RERizOdazodIvar::mPOSPay(const std::string& appSign, const std::string& payeeNo,
                              const std::string& payeeName, const std::string& payeeSign,
                              const std::string& payMoney, bool isInputMoney,
                              const ns::Array& listSn) {
    present(entry_->mPOSPay(json(ns::Dictionary{{"appSign", appSign},
                                                {"payeeNo", payeeNo},
                                                {"payeeName", payeeName},
                                                {"payeeSign", payeeSign},
                                                {"payMoney", payMoney},
                                                {"isInputMoney", isInputMoney},
                                                {"listSn", ns::Value(listSn)}})));
}

ns::Dictionary RERizOdazodIvar::orderRequest(const Order& o, bool withCardType) {
    ns::Dictionary d;
    put(d, "appSign", o.appSign);
    put(d, "appOrderid", o.appOrderID);
    d.set("navBtns", navBtns());
    d.set("payMoney", ns::Value(o.money));
    ns::Array rows;
    for (std::size_t i = 0; i < o.displayTitles.size() && i < o.displayContents.size(); ++i)
        rows.push_back(
            ns::Dictionary{{"title", o.displayTitles[i]}, {"content", o.displayContents[i]}});
    d.set("displayInfo", rows);
    put(d, "addInfo", o.addInfo);
    put(d, "payeeNo", o.payeeNo);
    put(d, "payeeName", o.payeeName);
    for (const char* k : {"payeePhone", "payeeEmail", "payerNo", "payerName", "payerPhone",
                          "payerEmail", "payerSign"})
        d.set(k, "");
    d.set("isInputMoney", false);
    put(d, "backUrl", o.backUrl);
    d.set("flag", "15");
    if (withCardType) {
        put(d, "card_type", o.cardType);
        d.set("partner", partnerNo());
        d.set("partnerName", setting("pluginPartnerNameCard", "ZoriziZAD"));
        // The payee sign argument carries the foot rows as JSON {"key": ...}.
        JSONParser parser;
        const ns::Value sign = parser.objectWithString(o.payeeSign.value_or(""));
        if (sign.dictionary() && sign.dictionary()->contains("key"))
            d.set("tableViewFootInfo", sign["key"]);
    } else {
        put(d, "payeeSign", o.payeeSign);
    }
    return d;
}

void RERizOdazodIvar::payWECAppSign(const Order& order, const ns::Dictionary& infoDict) {
    present(entry_->WECconfimPay(json(orderRequest(order, true)), infoDict));
}

void RERizOdazodIvar::payWithAppSign(const Order& order) {
    present(entry_->confimPay(json(orderRequest(order, true))));
}

void RERizOdazodIvar::payWithHD(const Order& order) {
    ns::Dictionary d = orderRequest(order, false);
    d.set("isActivity", "true");
    present(entry_->pay(json(d)));
}

void RERizOdazodIvar::queryBalanceWithAppSign(const std::optional<std::string>& appSign,
                                              const std::optional<std::string>& payeeNo,
                                              const std::optional<std::string>& payeeName,
                                              const std::optional<std::string>& payeeSign) {
    ns::Dictionary d;
    put(d, "appSign", appSign);
    d.set("appOrderid", "123456");
    d.set("addInfo", "");
    put(d, "payeeNo", payeeNo);
    put(d, "payeeName", payeeName);
    put(d, "payeeSign", payeeSign);
    d.set("flag", "15");
    d.set("navBtns", navBtns());
    d.set("partner", partnerNo());
    d.set("partnerName", setting("pluginPartnerName", "Brisko"));
    present(entry_->balance(json(d)));
}

ns::Dictionary RERizOdazodIvar::transferRequest(const std::optional<std::string>& appSign,
                                                const std::optional<std::string>& payeeNo,
                                                const std::optional<std::string>& payeeName,
                                                const std::optional<std::string>& payeeSign,
                                                const std::optional<std::string>& backUrl,
                                                const std::optional<std::string>& appOrderid,
                                                const std::optional<std::string>& addInfo) {
    ns::Dictionary d;
    put(d, "appSign", appSign);
    put(d, "appOrderid", appOrderid);
    put(d, "addInfo", addInfo);
    put(d, "payeeNo", payeeNo);
    put(d, "payeeName", payeeName);
    put(d, "payeeSign", payeeSign);
    put(d, "backUrl", backUrl);
    d.set("flag", "15");
    d.set("maxMoney", ns::Value(50000));
    d.set("partner", partnerNo());
    d.set("partnerName", setting("pluginPartnerName", "Brisko"));
    return d;
}

void RERizOdazodIvar::transferWithAppSign(const std::optional<std::string>& appSign,
                                          const std::optional<std::string>& payeeNo,
                                          const std::optional<std::string>& payeeName,
                                          const std::optional<std::string>& payeeSign,
                                          const std::optional<std::string>& backUrl,
                                          const std::optional<std::string>& appOrderid,
                                          const std::optional<std::string>& addInfo) {
    present(entry_->transfer(json(
        transferRequest(appSign, payeeNo, payeeName, payeeSign, backUrl, appOrderid, addInfo))));
}

void RERizOdazodIvar::repaymentWithAppSign(const std::optional<std::string>& appSign,
                                           const std::optional<std::string>& payeeNo,
                                           const std::optional<std::string>& payeeName,
                                           const std::optional<std::string>& payeeSign,
                                           const std::optional<std::string>& backUrl,
                                           const std::optional<std::string>& addInfo) {
    present(entry_->repayment(json(
        transferRequest(appSign, payeeNo, payeeName, payeeSign, backUrl, std::string(), addInfo))));
}

// ---- relayed callbacks ----

void RERizOdazodIvar::payDidFinishWithRescode(int rescode, const std::string& resmsg,
                                              double payMoney, const std::string& apporderid) {
    auto keep = shared_from_this();  // the delegate may drop this bridge
    if (delegate_) delegate_->payDidFinishWithRescode(rescode, resmsg, payMoney, apporderid);
    dismiss();
}

void RERizOdazodIvar::balanceDidFinishWithRescode(int rescode, const std::string& resmsg,
                                                  double balance) {
    auto keep = shared_from_this();
    if (delegate_) delegate_->balanceDidFinishWithRescode(rescode, resmsg, balance);
    dismiss();
}

void RERizOdazodIvar::transferDidFinishWithRescode(
    int rescode, const std::string& resmsg, const std::string& payerCardNo,
    const std::string& payeeCardNo, const std::string& payeeName, const std::string& transferMoney,
    const std::string& payMoney, const std::string& fee, const std::string& appOrderid) {
    auto keep = shared_from_this();
    if (delegate_)
        delegate_->transferDidFinishWithRescode(rescode, resmsg, payerCardNo, payeeCardNo,
                                                payeeName, transferMoney, payMoney, fee,
                                                appOrderid);
    dismiss();
}

void RERizOdazodIvar::repaymentDidFinishWithRescode(
    int rescode, const std::string& resmsg, const std::string& payerCardNo,
    const std::string& payeeCardNo, const std::string& payeeName, const std::string& repaymentMoney,
    const std::string& payMoney, const std::string& fee, const std::string& appOrderid) {
    auto keep = shared_from_this();
    if (delegate_)
        delegate_->repaymentDidFinishWithRescode(rescode, resmsg, payerCardNo, payeeCardNo,
                                                 payeeName, repaymentMoney, payMoney, fee,
                                                 appOrderid);
    dismiss();
}

void RERizOdazodIvar::getDeviceNumberDidFinishWithRescode(int rescode, const std::string& resmsg,
                                                          const std::string& deviceNumber) {
    auto keep = shared_from_this();
    if (delegate_) delegate_->getDeviceNumberDidFinishWithRescode(rescode, resmsg, deviceNumber);
    dismiss();
}

void RERizOdazodIvar::getCardNoAndEQDeviceNoDidFinishWithRescode(
    int rescode, const std::string& resmsg, const std::string& bankCardNumber,
    const std::string& EQDeviceNumber) {
    auto keep = shared_from_this();
    if (delegate_)
        delegate_->getCardNoAndEQDeviceNoDidFinishWithRescode(rescode, resmsg, bankCardNumber,
                                                              EQDeviceNumber);
    dismiss();
}

void RERizOdazodIvar::getCardNoDidFinishWithRescode(int rescode, const std::string& resmsg,
                                                    const std::string& bankCardNumber) {
    auto keep = shared_from_this();
    if (delegate_) delegate_->getCardNoDidFinishWithRescode(rescode, resmsg, bankCardNumber);
    dismiss();
}

void RERizOdazodIvar::payHdDidFinishWithRescode(int rescode, const std::string& resmsg,
                                                double payMoney, const std::string& apporderid) {
    auto keep = shared_from_this();
    if (delegate_) delegate_->payDidFinishWithRescode(rescode, resmsg, payMoney, apporderid);
    dismiss();
}

}  // namespace payment
