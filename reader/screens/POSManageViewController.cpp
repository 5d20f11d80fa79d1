#include "reader/screens/POSManageViewController.h"

#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/BangDingPOSViewController.h"
#include "reader/screens/ReaderScreenText.h"

using namespace core;

namespace reader {

POSManageViewController::POSManageViewController() { setNavBarBtn_Detegate(this); }

void POSManageViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());

    auto heading = std::make_shared<ui::Label>(ui::Rect(10, 15, 300, 25));
    heading->setFont(ui::Font::systemFontOfSize(17));
    heading->setBackgroundColor(ui::Color::clearColor());
    heading->setText("已绑定POS：");
    view()->addSubview(heading);

    double y = 50;
    const ns::Array* rows = posArray_.array();
    for (std::size_t row = 0; rows && row < rows->size(); ++row) {
        auto label = std::make_shared<ui::Label>(ui::Rect(10, y, 220, 34));
        label->setBackgroundColor(ui::Color::clearColor());
        label->setText("设备编号：" + (*rows)[row]["设备编号"].stringValue());
        view()->addSubview(label);
        auto unbind = std::make_shared<ui::Button>(ui::Rect(240, y, 70, 34));
        unbind->setTag(int(row));
        unbind->setTitle("解绑", ui::ControlStateNormal);
        unbind->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        reader::setButtonImages(*unbind, "pos_short_btn", nullptr, reader::buttonRed());
        unbind->addTarget(
            [weak, this](ui::Control* sender) {
                if (auto alive = weak.lock()) canleBangDingAction(sender);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(unbind);
        y += 44;
    }

    auto add = std::make_shared<ui::Button>(ui::Rect(10, y + 16, 300, 44));
    add->setTag(kAddTag);
    add->setTitle("继续绑定POS", ui::ControlStateNormal);
    add->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    reader::setButtonImages(*add, "redLongBtn", "redLongBtned", reader::buttonRed());
    add->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) addAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(add);
}

void POSManageViewController::canleBangDingAction(ui::Control* sender) {
    auto* nav = navigationController();
    if (!nav || !sender) return;
    auto bind = std::make_shared<BangDingPOSViewController>();
    bind->setBJFlag("J");
    bind->setSBNum(posArray_[std::size_t(sender->tag())]["设备编号"].stringValue());
    nav->pushViewController(bind, true);
}

void POSManageViewController::addAction() {
    auto* nav = navigationController();
    if (!nav) return;
    auto bind = std::make_shared<BangDingPOSViewController>();
    bind->setBJFlag("B");
    nav->pushViewController(bind, true);
}

void POSManageViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace reader
