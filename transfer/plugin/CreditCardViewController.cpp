#include "transfer/plugin/CreditCardViewController.h"

#include "core/util/CommonUtil.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace transfer {

void CreditCardViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    // A left button with empty title and images: the base class's defaults apply.
    customNavBarView(ns::Value(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}), ns::Value(),
                     ns::Value(ns::Array{ns::Value(kTitle)}));
    setNavBarBtn_Detegate(this);
    creditCardText_ = std::make_shared<ui::TextField>(ui::Rect(13, 20, 293, 43));
    creditCardText_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    creditCardText_->setPlaceholder("请输入信用卡卡号");
    creditCardText_->setKeyboardType(ui::KeyboardType::NumberPad);
    creditCardText_->setDelegate(this);
    view()->addSubview(creditCardText_);
    nextBtn_ = std::make_shared<ui::Button>(ui::Rect(13, 83, 293, 44));
    nextBtn_->setBackgroundImage(btnRedImg());
    nextBtn_->setBackgroundImage(btnRedImgHighlighted(), ui::ControlStateHighlighted);
    nextBtn_->setTitle("下一步");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    nextBtn_->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) nextAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(nextBtn_);
    auto tap = std::make_shared<ui::TapGestureRecognizer>([this, weak](ui::GestureRecognizer*) {
        if (weak.lock()) dismissKeyBoard();
    });
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

void CreditCardViewController::dismissKeyBoard() {
    if (creditCardText_) creditCardText_->resignFirstResponder();
}

bool CreditCardViewController::textField(ui::TextField* field, ns::Range range,
                                         const std::string& string) {
    std::string current = field->text();
    const bool allowed =
        CommonUtil::Custom_textField(current, range, string, 19, false, true, false, false);
    if (!allowed && current != field->text()) field->setText(current);
    return allowed;
}

void CreditCardViewController::nextAction() {
    const std::string number = creditCardText_ ? creditCardText_->text() : "";
    if (number.empty()) return CommonUtil::commonAlert("提示", "请填写信用卡卡号!");
    if (number.size() <= 15) return CommonUtil::commonAlert("提示", "请填写正确格式的信用卡卡号!");
    // The number itself is not handed on: the photos prove the card.
    auto photos = std::make_shared<photos::TakePhotoForPersonalViewController>();
    photos->setTakePhotoType(takePhotoType_);
    if (auto* nav = navigationController()) nav->pushViewController(photos, true);
}

void CreditCardViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace transfer
