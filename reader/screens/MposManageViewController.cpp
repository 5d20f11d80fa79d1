#include "reader/screens/MposManageViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "reader/screens/ReaderScreenText.h"

using namespace core;
using namespace payment;

namespace reader {

void MposManageViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const double listTop = buildList(kRules, 10);

    addDeviceBtn_ = std::make_shared<ui::Button>(ui::Rect(10, listTop + 70, 300, 40));
    addDeviceBtn_->setTitle("绑定MPOS", ui::ControlStateNormal);
    addDeviceBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    reader::setButtonImages(*addDeviceBtn_, "redLongBtn", "redLongBtned", reader::buttonRed());
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    addDeviceBtn_->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) bindMposAction(sender);
        },
        ui::ControlEventTouchUpInside);
    addDeviceBtn_->setHidden(true);
    view()->addSubview(addDeviceBtn_);
}

void MposManageViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    req_getDeviceInfo();
}

void MposManageViewController::bindMposAction(ui::Control*) {
    Global::setApiTypeChild(ns::Value("绑定MPOS"));
    auto bridge = RERizOdazodIvar::create(shared_from_this());
    bridge->setDelegate(this);
    const ns::Array devices{ns::Value(ns::Dictionary{
        {"mac地址", ""}, {"设备类型", "mpos"}, {"用户备注", ""}, {"小蜂鸟编号", ""}})};
    bridge->scanAndBindMPOS("", "", devices);
    bridge->setDelegate(nullptr);  // released here: the scan-and-bind flow reports nothing
}

void MposManageViewController::onApiSucess(const ns::Dictionary& answer,
                                           const ns::Dictionary& requestDict) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    const std::string type = reader::answeredType(answer, requestDict);
    if (type == "查询绑定小蜂鸟") {
        showRows(reply["@@结果集1"]);
        addDeviceBtn_->setHidden(!listArray().empty());
    } else if (type == "添加绑定小蜂鸟") {
        req_getDeviceInfo();
    } else if (type == "解除绑定小蜂鸟") {
        addDeviceBtn_->setHidden(false);
        removeUnboundRow(requestDict);
    }
}

}  // namespace reader
