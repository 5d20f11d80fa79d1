#include "reader/screens/ConfirmBindViewController.h"

#include <cstdlib>

#include "platform/foundation/NotificationCenter.h"
#include "platform/system/Device.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace reader {

void ConfirmBindViewController::loadView() {
    BaseViewController::loadView();
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "取消", ui::BarButtonItemStyle::Plain, [weak, this](ui::BarButtonItem* item) {
            if (auto alive = weak.lock()) leftBarButtonClicked(item);
        }));

    const ui::Rect bounds = view()->bounds();
    auto guide =
        std::make_shared<ui::ImageView>(ui::Image::imageNamed("user_guide_mpos_button_confirm"));
    guide->setFrame(ui::Rect(0, 0, bounds.width(), bounds.height()));
    view()->addSubview(guide);

    auto label =
        std::make_shared<ui::Label>(ui::Rect(0, bounds.height() / 2 - 15, bounds.width(), 30));
    label->setFont(ui::Font::boldSystemFontOfSize(17));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(kPrompt);
    view()->addSubview(label);
    styleBar();
}

void ConfirmBindViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    styleBar();
}

void ConfirmBindViewController::styleBar() {
    auto* nav = navigationController();
    if (!nav || !nav->navigationBar()) return;
    const bool seven = std::atoi(sys::Device::systemVersion().c_str()) >= 7;
    nav->navigationBar()->setBackgroundImage(ui::Image::imageNamed(seven ? "navBg" : "pos_nav_bg"));
}

void ConfirmBindViewController::leftBarButtonClicked(ui::BarButtonItem*) {
    ns::NotificationCenter::defaultCenter().postNotification(kDismissModalNotification);
    dismissViewControllerAnimated(true);
}

void ConfirmBindViewController::setNaviTitle(const std::string& title) {
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, 0, 0));
    label->setFont(ui::Font::boldSystemFontOfSize(21));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(title);
    label->sizeToFit();
    navigationItem().setTitleView(label);
}

}  // namespace reader
