#include "transfer/AccountAddPayeeView.h"

#include "core/store/Db.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/AccountAddViewController.h"
#include "transfer/AgreementRoad.h"
#include "widgets/StyledTextFields.h"

using namespace core;

namespace transfer {

namespace {

std::string text(const ns::Value& v) { return AgreementRoad::text(v); }

std::string withoutSpaces(const std::string& s) { return ns::replaceOccurrences(s, " ", ""); }

}  // namespace

int& AccountAddPayeeView::swipeTargetTag() {
    static int tag = 0;
    return tag;
}

AccountAddPayeeView::AccountAddPayeeView() = default;

AccountAddPayeeView::~AccountAddPayeeView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string AccountAddPayeeView::problem(const std::string& payerCard, const std::string& payerName,
                                         const std::string& payeeCard,
                                         const std::string& payeeName) {
    if (payerCard.empty()) return "付款人银行卡号不能为空，请填写后再进行操作";
    if (ns::utf16Length(payerCard) < 16) return "您输入的付款人银行卡号格式有误，请确认后再次输入";
    if (payerName.empty()) return "付款人姓名不能为空，请填写后再进行操作";
    if (payeeCard.empty()) return "收款人银行卡号不能为空，请填写后再进行操作";
    if (ns::utf16Length(payeeCard) < 16) return "您输入的收款人银行卡号格式有误，请确认后再次输入";
    if (payeeName.empty()) return "收款人姓名不能为空，请填写后再进行操作";
    if (payeeCard == payerCard) return "收款人银行卡号不能与付款人银行卡号相同";
    return "";
}

void AccountAddPayeeView::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const std::string left = AgreementRoad::leftButtonTitle();
    if (!left.empty()) {
        auto b = std::make_shared<ui::Button>(ui::Rect(0, 0, 60, 30));
        b->setBackgroundImage(ui::Image::imageNamed("bar_btn_back"), ui::ControlStateNormal);
        b->setTitle(left, ui::ControlStateNormal);
        b->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        b->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        b->setTitleEdgeInsets(ui::EdgeInsets{0, 19, 0, 8});
        b->addTarget(
            [weak, this](ui::Control*) {
                if (weak.lock()) leftBtnCallback();
            },
            ui::ControlEventTouchUpInside);
        navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(b));
    }
    ns::NotificationCenter::defaultCenter().addObserver(this, kCardNoNotification,
                                                        [weak, this](const ns::Notification& n) {
                                                            if (weak.lock())
                                                                didGetCardNo(n.userInfo);
                                                        });

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollView_);
    double y = 15;
    auto field = [&](const std::string& placeholder, bool card, const char* background,
                     int swipeTag) {
        auto f = std::make_shared<widgets::TVTableTextField>(ui::Rect(10, y, 300, 44));
        f->setPlaceholder(placeholder);
        f->setKeyboardType(card ? ui::KeyboardType::NumberPad : ui::KeyboardType::Default);
        f->setReturnKeyType(ui::ReturnKeyType::Done);
        f->setBackground(ui::Image::imageNamed(background));
        f->setDelegate(this);
        scrollView_->addSubview(f);
        if (swipeTag) {
            f->setClearButtonOffset(34);
            auto swipe = std::make_shared<ui::Button>(ui::Rect(276, y + 7, 30, 30));
            swipe->setImage(ui::Image::imageNamed("recipient_btn"), ui::ControlStateNormal);
            swipe->setTag(swipeTag);
            swipe->addTarget(
                [weak, this](ui::Control* sender) {
                    if (weak.lock() && sender) getCardNoBySwipe(sender->tag());
                },
                ui::ControlEventTouchUpInside);
            scrollView_->addSubview(swipe);
        }
        y += 44;
        return f;
    };
    payerAccountTxt_ = field("请输入付款人银行卡号", true, "tvp_moreshang", kPayerSwipeTag);
    payerNameTxt_ = field("请输入付款人姓名", false, "tvp_morexia", 0);
    y += 15;
    payeeAccountTxt_ = field("请输入收款人银行卡号", true, "tvp_moreshang", kPayeeSwipeTag);
    payeeNameTxt_ = field("请输入收款人姓名", false, "tvp_morexia", 0);
    y += 20;
    auto submit = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 46));
    submit->setTitle("确认无误，下一步", ui::ControlStateNormal);
    submit->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    submit->setBackgroundImage(ui::Image::imageNamed("btn_big"), ui::ControlStateNormal);
    submit->addTarget(
        [weak, this](ui::Control*) {
            if (weak.lock()) submitClicked();
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(submit);
    scrollView_->setContentSize(ui::Size{320, y + 66});

    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (weak.lock()) dismissKeyboard();
    });
    tap_->setDelegate(this);
    view()->addGestureRecognizer(tap_);
}

void AccountAddPayeeView::getCardNoBySwipe(int tag) {
    swipeTargetTag() = tag;
    if (ns::UserDefaults::standard().stringForKey(kDriverLastUpdateKey) != kDriverTableVersion &&
        db()) {
        db()->removeAllDriver();
        db()->removeAllDevice();
    }
    std::vector<Device> devices;
    if (db()) devices = db()->getDeviceList().value_or(std::vector<Device>{});
    const Device* current = nullptr;
    for (auto& d : devices) {
        d.setIsDb(true);
        if (d.currFlag() == 1) current = &d;
    }
    auto screen = AgreementRoad::readerScreen(devices, current, "T");
    if (auto* nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

void AccountAddPayeeView::didGetCardNo(const ns::Value& userInfo) {
    const std::string cardNo = text(userInfo["CARD_NO"]);
    (swipeTargetTag() == kPayerSwipeTag ? payerAccountTxt_ : payeeAccountTxt_)->setText(cardNo);
}

void AccountAddPayeeView::submitClicked() {
    const std::string payerCard = withoutSpaces(payerAccountTxt_->text());
    const std::string payeeCard = withoutSpaces(payeeAccountTxt_->text());
    const std::string message =
        problem(payerCard, payerNameTxt_->text(), payeeCard, payeeNameTxt_->text());
    if (!message.empty()) {
        auto alert = std::make_shared<ui::AlertView>("错误提示", message, nullptr, "确定");
        alert->show();
        return;
    }
    auto next = std::make_shared<AccountAddViewController>();
    next->setInfoTakeTypeArray({1, 0, 2});
    next->setInfoLeftArray({"tvp_photo", "tvp_idcard", "tvp_paybankcard"});
    next->setInfoTitleArray({"点此开始拍摄持卡人\n手持付款卡正面照片",
                             "点此开始拍摄二代身份证(正面)", "点此开始拍摄付款卡(正面)"});
    next->setPayOrderId(text(dInfoDict_["number"]));
    next->setDInfoDict(dInfoDict_);
    next->setCardInfoDict(ns::Dictionary{{"付款卡号", payerCard},
                                         {"持卡人姓名", payerNameTxt_->text()},
                                         {"协议收款卡号", payeeCard},
                                         {"收款人姓名", payeeNameTxt_->text()}});
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void AccountAddPayeeView::leftBtnCallback() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AccountAddPayeeView::textFieldDidBeginEditing(ui::TextField* field) {
    activeField_ = field;
    field->setText(withoutSpaces(field->text()));
}

void AccountAddPayeeView::textFieldDidEndEditing(ui::TextField* field) {
    const bool card = field == payerAccountTxt_.get() || field == payeeAccountTxt_.get();
    if (card && ns::utf16Length(field->text()) >= 12) field->setText(speraterCardNo(field->text()));
    activeField_ = nullptr;
}

bool AccountAddPayeeView::textFieldShouldReturn(ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

bool AccountAddPayeeView::textField(ui::TextField* field, ns::Range range,
                                    const std::string& replacement) {
    if (field == payerAccountTxt_.get() || field == payeeAccountTxt_.get())
        return Custom_textField(field, range, replacement, 19, false, true, false, false);
    if (field == payerNameTxt_.get() || field == payeeNameTxt_.get())
        return Custom_textField(field, range, replacement, 20, true, false, true, false);
    return true;
}

bool AccountAddPayeeView::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    return !dynamic_cast<ui::Control*>(touch.view);
}

void AccountAddPayeeView::dismissKeyboard() {
    for (const auto& f : {payerAccountTxt_, payerNameTxt_, payeeAccountTxt_, payeeNameTxt_})
        f->resignFirstResponder();
}

}  // namespace transfer
