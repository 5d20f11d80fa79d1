#include "payment/CollectionViewController.h"

#include <cstdio>
#include <cstdlib>

#include "core/json/JSONWriter.h"
#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

// Hears the plug-in's ten results for the screen while it is there.
class Listener : public TolvaneDelegate {
  public:
    Listener(std::weak_ptr<ui::ViewController> weak, CollectionViewController* screen)
        : weak_(std::move(weak)), screen_(screen) {}
    void payDidFinishWithRescode(int, const std::string&, double, const std::string&) override {
        done();
    }
    void balanceDidFinishWithRescode(int, const std::string&, double) override { done(); }
    void bindBankCardDidFinishWithRescode(int, const std::string&) override { done(); }
    void transferDidFinishWithRescode(int, const std::string&, const std::string&,
                                      const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&,
                                      const std::string&) override {
        done();
    }
    void repaymentDidFinishWithRescode(int, const std::string&, const std::string&,
                                       const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&,
                                       const std::string&) override {
        done();
    }
    void getCardNoAndEQDeviceNoDidFinishWithRescode(int, const std::string&, const std::string&,
                                                    const std::string&) override {
        done();
    }
    void getDeviceNumberDidFinishWithRescode(int, const std::string&, const std::string&) override {
        done();
    }
    void getIdCardAuthDidFinishWithRescode(int, const std::string&) override { done(); }
    void transferDidFinishWithResultDict(const ns::Dictionary&) override { done(); }
    void repaymentDidFinishWithResultDict(const ns::Dictionary&) override { done(); }

  private:
    void done() {
        if (auto alive = weak_.lock()) screen_->pluginFinished();
    }
    std::weak_ptr<ui::ViewController> weak_;
    CollectionViewController* screen_;
};

std::string sha1Hex(const std::string& text) {
    const auto md = cc::sha1(text);
    return cc::hexString(md.data(), md.size(), false);
}

}  // namespace

CollectionViewController::CollectionViewController() = default;

CollectionViewController::~CollectionViewController() {
    setHttpResponse_Delegate(nullptr);
    if (sjmTxt_) sjmTxt_->setDelegate(nullptr);
}

void CollectionViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarBtn_Detegate(this);
    setHttpResponse_Delegate(this);
    sjmTxt_ = std::make_shared<ui::TextField>(ui::Rect(20, 20, 280, 40));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f元", amount_);
    sjmTxt_->setText(buf);
    sjmTxt_->setDelegate(this);
    view()->addSubview(sjmTxt_);
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    auto add = [&](double y, const char* title, void (CollectionViewController::*action)()) {
        auto b = std::make_shared<ui::Button>(ui::Rect(20, y, 280, 46));
        b->setTitle(title, ui::ControlStateNormal);
        b->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        b->setBackgroundColor(ui::Color::colorWithRed(0.85, 0.1, 0.1, 1));
        b->addTarget(
            [weak, this, action](ui::Control*) {
                if (auto alive = weak.lock()) (this->*action)();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(b);
    };
    add(80, "刷卡支付", &CollectionViewController::shuaikaAction);
    add(140, "微信支付", &CollectionViewController::weixinAction);
}

bool CollectionViewController::checkAmount(bool fromText) {
    if (sjmTxt_) sjmTxt_->resignFirstResponder();
    if (Global::getUserInfoFlagDict()["自拍照_身份证号审核标识"].stringValue() != "1") return false;
    if (!sjmTxt_ || sjmTxt_->text().empty()) {
        UIAlert_util("提示", "支付金额不能为空，请确认后再进行操作");
        return false;
    }
    const double value = fromText ? std::atof(sjmTxt_->text().c_str()) : amount_;
    if (std::llround(value * 100) <= 0) {
        UIAlert_util("提示", "支付金额不能小于0");
        return false;
    }
    return true;
}

void CollectionViewController::send(ns::Dictionary d, const std::string& type) {
    char money[64];
    std::snprintf(money, sizeof money, "%.2f", amount_);
    d.set("type", type);
    d.set("@用户编号", Global::getUserGid());
    d.set("@访问凭证", Global::getLoginFlag());
    d.set("schema", "oem_personal");
    d.set("@付款金额", money);
    if (payType_ == "pay50forReduceRate") d.set("@备注1", "1");
    HUDShowWithHTTPReq("", requestConnForReturnDict(d, type));
}

void CollectionViewController::shuaikaAction() {
    if (!checkAmount(false)) return;
    send(ns::Dictionary{{"@订单号", "?"}}, "KPOS_小蜂鸟获取订单号");
}

void CollectionViewController::weixinAction() {
    if (!checkAmount(true)) return;
    send(ns::Dictionary{{"@订单号", "?"},
                        {"@应用key", "?"},
                        {"@公众号ID", "?"},
                        {"@时间戳", "?"},
                        {"@随机字符串", "?"}},
         "KPOS_微支付获取订单号");
}

std::string CollectionViewController::makeWalletLink(const std::string& appId,
                                                     const std::string& appKey,
                                                     const std::string& nonce,
                                                     const std::string& orderNo,
                                                     const std::string& timestamp) {
    const std::string fields = "appid=" + appId + "&appkey=" + appKey + "&noncestr=" + nonce +
                               "&productid=" + orderNo + "&timestamp=" + timestamp;
    const std::string sign = sha1Hex(fields);
    return "weixin://bizpayurl?sign=" + sign + "&appid=" + appId + "&appkey=" + appKey +
           "&noncestr=" + nonce + "&productid=" + orderNo + "&timestamp=" + timestamp;
}

void CollectionViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a)) return;
    const std::string type = response::type(a);
    if (type == "KPOS_小蜂鸟获取订单号") {
        tvPay(a["@订单号"].stringValue());
        return;
    }
    if (type != "KPOS_微支付获取订单号") return;
    walletLink_ = makeWalletLink(a["@公众号ID"].stringValue(), a["@应用key"].stringValue(),
                                 a["@随机字符串"].stringValue(), a["@订单号"].stringValue(),
                                 a["@时间戳"].stringValue());
    // No wallet application runs here: the link is shown, its application key left out.
    std::string shown = walletLink_;
    const std::string key = "&appkey=" + a["@应用key"].stringValue();
    if (const auto at = shown.find(key); at != std::string::npos)
        shown.replace(at, key.size(), "&appkey=***");
    UIAlert_util("微信支付", shown);
}

void CollectionViewController::tvPay(const std::string& orderNo) {
    tvEntry_ = std::make_unique<TolvaneEntry>();
    listener_ = std::make_shared<Listener>(weak_from_this(), this);
    tvEntry_->setTolvaneDelegate(listener_);
    const ns::Settings& s = ns::Settings::shared();
    const ns::Dictionary request{
        {"appOrderid", orderNo},
        {"payMoney", sjmTxt_ ? sjmTxt_->text() : ""},
        {"appSign", s.string("collectionAppSign", "E83B0C5A91D64F27B4A0C9E3D5F18B62")},
        {"displayInfo",
         ns::Array{ns::Value(ns::Dictionary{{"title", "业务类型"}, {"content", "手机充值"}}),
                   ns::Value(ns::Dictionary{{"title", "付款金额"}, {"content", "9.09元"}})}},
        {"addInfo", "13800000000"},
        {"payeeNo", "497500704"},
        {"payeeName", "演示收款公司"},
        {"payeePhone", "payeePhone"},
        {"payeeEmail", "payeeEmail"},
        {"payeeSign", s.string("collectionPayeeSign", "8D2F6A41-C0B7-4E93-A5D1-3F7C29B08E64")},
        {"payerNo", "payerNo"},
        {"payerName", "payerName"},
        {"payerPhone", "payerPhone"},
        {"payerEmail", "payerEmail"},
        {"payerSign", ""},
        {"isInputMoney", false},
        {"navBtns", ns::Dictionary{{"leftBtn", "返回"}, {"rightBtn", ""}}},
        {"backUrl", s.string("oemHost") + "/callback.php"},
        {"availableBankCardList", ns::Array{}},
        {"eqDeviceNumberList", ns::Array{}},
        {"maxMoney", ""},
        {"eqNumberUnavailableMsg", ""},
        {"bankCardUnavailableMsg", "不支持该卡号"},
        {"moneyTooMuchMsg", "超过最大金额了"},
        {"flag", "15"},
        {"partner", "46993946433"}};
    JSONWriter writer;
    auto nav = tvEntry_->pay(writer.stringWithObject(ns::Value(request)).value_or(""));
    if (nav) presentViewController(nav, true);
}

void CollectionViewController::pluginFinished() {
    dismissViewControllerAnimated(true);
    tvEntry_.reset();
}

void CollectionViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace payment
