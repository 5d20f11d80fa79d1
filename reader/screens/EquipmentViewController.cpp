#include "reader/screens/EquipmentViewController.h"

#include "core/request/ResponseCode.h"
#include "payment/WebForPluginViewViewController.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/ReaderScreenText.h"

using namespace core;
using namespace payment;

namespace reader {

void EquipmentViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    auto guarded = [weak](std::function<void(ui::Control*)> fn) {
        return [weak, fn](ui::Control* sender) {
            if (auto alive = weak.lock()) fn(sender);
        };
    };

    auto add = std::make_shared<ui::Button>(ui::Rect(10, 10, 300, 40));
    add->setTitle("添加设备", ui::ControlStateNormal);
    add->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    reader::setButtonImages(*add, "redLongBtn", "redLongBtned", reader::buttonRed());
    add->addTarget(guarded([this](ui::Control*) { addDeviceInfo(); }),
                   ui::ControlEventTouchUpInside);
    view()->addSubview(add);

    buildList(kRules, 60);

    const double bottom = reader::contentHeight() - 50;
    auto intro = std::make_shared<ui::Button>(ui::Rect(10, bottom, 145, 40));
    intro->setTitle("业务介绍", ui::ControlStateNormal);
    intro->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    intro->addTarget(guarded([this](ui::Control* s) { equipJieShaoBtnAction(s); }),
                     ui::ControlEventTouchUpInside);
    view()->addSubview(intro);
    auto home = std::make_shared<ui::Button>(ui::Rect(165, bottom, 145, 40));
    home->setTitle("返回首页", ui::ControlStateNormal);
    home->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    home->addTarget(guarded([this](ui::Control*) { navBarRightBtnAction(); }),
                    ui::ControlEventTouchUpInside);
    view()->addSubview(home);

    req_getDeviceInfo();
}

void EquipmentViewController::addDeviceInfo() {
    if (bridge_) bridge_->setDelegate(nullptr);
    bridge_ = RERizOdazodIvar::create(shared_from_this());
    bridge_->setDelegate(this);
    bridge_->getCardNoAndEQDeviceNoWithAppSign(kAppSign);
}

void EquipmentViewController::navBarRightBtnAction() {
    auto* nav = navigationController();
    if (!nav || nav->viewControllers().empty()) return;
    nav->popToViewController(nav->viewControllers().front().get(), true);
}

void EquipmentViewController::equipJieShaoBtnAction(ui::Control*) {
    if (auto* nav = navigationController())
        nav->pushViewController(
            std::make_shared<WebForPluginViewViewController>("设备管理业务介绍", 1), true);
}

void EquipmentViewController::onApiSucess(const ns::Dictionary& answer,
                                          const ns::Dictionary& requestDict) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    const std::string type = reader::answeredType(answer, requestDict);
    if (type == "查询绑定小蜂鸟") {
        showRows(reply["@@结果集1"]);
    } else if (type == "添加绑定小蜂鸟") {
        req_getDeviceInfo();
    } else if (type == "解除绑定小蜂鸟") {
        removeUnboundRow(requestDict);
    }
}

}  // namespace reader
