#include "payment/MposServiceViewController.h"

#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "payment/RERizOdazodIvar.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

MposServiceViewController::MposServiceViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void MposServiceViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The base screen loads its button images only when it paints, after this: load them here
    // so the white titles never stand on the bare background.
    ui::ImagePtr normal, pressed;
    if (auto red = ui::Image::imageNamed("btnRed"))
        normal = red->stretchableImageWithLeftCapWidth(60, 20);
    if (auto reded = ui::Image::imageNamed("btnReded"))
        pressed = reded->stretchableImageWithLeftCapWidth(60, 20);
    auto make = [&](const char* title, double y,
                    void (MposServiceViewController::*action)(ui::Control*)) {
        auto b = std::make_shared<ui::Button>(ui::Rect(20, y, 280, 44));
        b->setTitle(title);
        b->setBackgroundImage(normal, ui::ControlStateNormal);
        b->setBackgroundImage(pressed, ui::ControlStateHighlighted);
        b->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(17));
        b->setTitleColor(ui::Color::whiteColor());
        b->addTarget(
            [this, weak, action](ui::Control* sender) {
                if (weak.lock()) (this->*action)(sender);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(b);
        return b;
    };
    payBtn_ = make("刷卡收款", 40, &MposServiceViewController::pay);
    balanceBtn_ = make("余额查询", 104, &MposServiceViewController::queryBalance);
}

void MposServiceViewController::navBarLeftBtnForTVPAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void MposServiceViewController::pay(ui::Control*) {
    tradeType_ = "pay";
    req_getDeviceInfo();
}

void MposServiceViewController::queryBalance(ui::Control*) {
    tradeType_ = "balance";
    req_getDeviceInfo();
}

void MposServiceViewController::req_getDeviceInfo() {
    ns::Dictionary dict{{"type", kQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"},
                        {"@备注1", "MPOS"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

ns::Array MposServiceViewController::readerList() const {
    ns::Array list;
    for (const ns::Value& row : listArray_)
        list.push_back(ns::Dictionary{{"mac地址", ""},
                                      {"设备类型", "mpos"},
                                      {"用户备注", ""},
                                      {"小蜂鸟编号", row["小蜂鸟编号"].stringValue()}});
    return list;
}

void MposServiceViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply, {kQuery})) return;
    const ns::Array* rows = reply["@@结果集1"].array();
    listArray_ = rows ? *rows : ns::Array{};
    if (listArray_.empty()) {
        CommonUtil::commonAlert("", "您未绑定设备");
        return;
    }
    if (tradeType_ == "pay") openPay();
    if (tradeType_ == "balance") openBalance();
}

void MposServiceViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    CommonUtil::commonAlert("网络连接", "网络连接失败，请检查您的网络，并稍候再试");
}

void MposServiceViewController::openPay() {
    auto bridge = RERizOdazodIvar::create(shared_from_this());
    bridge->setDelegate(this);
    const std::string user = Global::getUserGid();
    bridge->mPOSPay("", user, user, RERizOdazodIvar::userTicket(), "", true, readerList());
    bridge->setDelegate(nullptr);  // the menu hears nothing; the bridge closes the plug-in
}

void MposServiceViewController::openBalance() {
    auto bridge = RERizOdazodIvar::create(shared_from_this());
    bridge->setDelegate(this);
    bridge->mPOSBalance("", RERizOdazodIvar::agentNo(),
                        ns::Settings::shared().string("pluginBalancePayeeName", "测试"),
                        RERizOdazodIvar::userTicket(), readerList());
    bridge->setDelegate(nullptr);
}

}  // namespace payment
