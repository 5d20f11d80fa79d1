#include "transfer/plugin/TransferOpenBankViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "transfer/plugin/PluginScreens.h"

namespace transfer {

void TransferOpenBankViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto backBtn = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
    backBtn->setBackgroundImage(ui::Image::imageNamed("bar_btn_back"));
    backBtn->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) back();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backBtn));
    scrollView_ = std::make_shared<ui::ScrollView>(view()->bounds());
    view()->addSubview(scrollView_);
    openBankTxt_ = std::make_shared<ui::TextField>(ui::Rect(13, 20, 293, 40));
    openBankTxt_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    openBankTxt_->setPlaceholder("输入开户行名称");
    openBankTxt_->setReturnKeyType(ui::ReturnKeyType::Done);
    openBankTxt_->setDelegate(this);
    scrollView_->addSubview(openBankTxt_);
    auto next = std::make_shared<ui::Button>(ui::Rect(13, 80, 293, 43));
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    next->setBackgroundImage(image);
    next->setTitle("下一步");
    next->setTitleColor(ui::Color::blackColor());
    next->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) submitClicked();
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(next);
    PluginScreens::installSingleTap(*this, [this] { dismissKeyboard(); });
}

void TransferOpenBankViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.addObserver(this, ui::KeyboardDidShowNotification,
                       [this](const ns::Notification& n) { keyboardWasShown(n.userInfo); });
    center.addObserver(this, ui::KeyboardWillHideNotification,
                       [this](const ns::Notification&) { keyboardWillBeHidden(); });
}

void TransferOpenBankViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

TransferOpenBankViewController::~TransferOpenBankViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TransferOpenBankViewController::keyboardWasShown(const ns::Value& userInfo) {
    ui::EdgeInsets insets;
    insets.bottom = userInfo[ui::KeyboardFrameBeginUserInfoKey]["height"].doubleValue();
    scrollView_->setContentInset(insets);
    scrollView_->setScrollIndicatorInsets(insets);
    if (activeField_) scrollView_->scrollRectToVisible(activeField_->frame(), true);
}

void TransferOpenBankViewController::keyboardWillBeHidden() {
    scrollView_->setContentInset({});
    scrollView_->setScrollIndicatorInsets({});
}

void TransferOpenBankViewController::dismissKeyboard() {
    if (openBankTxt_) openBankTxt_->resignFirstResponder();
}

bool TransferOpenBankViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

void TransferOpenBankViewController::submitClicked() {
    const std::string bank = openBankTxt_ ? openBankTxt_->text() : "";
    if (bank.empty()) {
        alert_ = PluginScreens::alert("错误提示", "请输入开户行名称");
        return;
    }
    transfer_.setPayeeOpenBank(bank);
    ConfimOrder order;
    order.amount = transfer_.totalAmount();
    order.transfer = transfer_;
    order.payOrderId = transfer_.orderId().value_or("");
    order.tableViewInfoDict = tableViewInfoDict_;
    order.codeSignStr = codeSignStr_;
    PluginScreens::push(*this, PluginScreens::confimScreen(order));
}

}  // namespace transfer
