#include "payment/XSrefundViewController.h"

#include <typeinfo>

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "records/XSlistViewController.h"
#include "widgets/FormRow.h"
#include "widgets/StyledTextFields.h"

using namespace core;

namespace payment {

namespace {

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

// A plain money text (digits, at most one point and two decimals) above zero.
bool positiveMoney(const std::string& amount) {
    const auto dot = amount.find('.');
    const std::string whole = amount.substr(0, dot);
    const std::string decimals = dot == std::string::npos ? "" : amount.substr(dot + 1);
    if (dot != std::string::npos && decimals.find('.') != std::string::npos) return false;
    if (decimals.size() > 2 || (whole.empty() && decimals.empty())) return false;
    bool nonZero = false;
    for (char c : whole + decimals) {
        if (c < '0' || c > '9') return false;
        if (c != '0') nonZero = true;
    }
    return nonZero;
}

}  // namespace

XSrefundViewController::XSrefundViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

XSrefundViewController::~XSrefundViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string XSrefundViewController::refundProblem(const std::string& name,
                                                  const std::string& mobile,
                                                  const std::string& password,
                                                  const std::string& amount) {
    if (name.empty()) return "持卡人姓名不能为空，请填写后再进行操作";
    if (mobile.empty()) return "持卡人手机号码不能为空，请填写后再进行操作";
    if (ns::utf16Length(mobile) <= 10) return "您输入的手机号码格式有误，请确认后再进行操作";
    if (password.empty()) return "登录密码不能为空，请填写后再进行操作";
    if (amount.empty()) return "退款金额不能为空，请填写后再进行操作";
    if (!positiveMoney(amount)) return "您输入的退款金额有误，请确认后再次输入";
    return "";
}

std::string XSrefundViewController::voidProblem(const std::string& name,
                                                const std::string& mobile) {
    if (name.empty()) return "请填写持卡人姓名后，再进行操作";
    if (mobile.empty()) return "请填写持卡人手机号码后，再进行操作";
    if (ns::utf16Length(mobile) <= 10) return "您输入的持卡人手机号码格式有误，请确认后再进行操作";
    return "";
}

void XSrefundViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    mode_ = dict_["显示按钮标识"].intValue();
    const bool refund = mode_ == kRefundMode;
    const char* title = mode_ == kVoidMode ? "交易撤销" : "退款";
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(title)});
    setTitle(title);

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollView_);

    const double width = 300;
    double y = 10;
    auto row = [&](const std::string& caption, const std::string& value) {
        y += widgets::addFittedRow(*scrollView_, widgets::blueLabel(caption, ui::Rect()),
                                   widgets::blueLabel(value, ui::Rect()), 10, y, width, 10 + width)
                 .tallest() +
             4;
        widgets::addRule(*scrollView_, "fengexian", ui::Rect(0, y, 320, 1));
        y += 6;
    };
    const std::string kind = text(dict_["付款卡别"]) == "1" ? "借记卡" : "信用卡";
    row("订单付款卡别：", text(dict_["付款卡开户行"]) + "(" + kind + ")");
    row("订单付款卡号：", CommonUtil::getCryptoCardNo(text(dict_["付款卡号"])));
    row("订单付款金额：", text(dict_["付款金额"]) + "元");
    const std::string unsettled = CommonUtil::getCustomStrForNull(dict_["未结算金额"]);
    row("订单未结算金额：", unsettled == "--" ? unsettled : unsettled + "元");
    row("可提现金额：", text(Global::getUserInfoFlagDict()["可提取货款"]) + "元");

    const std::string notice = "*您有一次退款机会，为确保退款/退货成功，请准确填写以下信息：";
    auto note = widgets::blueLabel(notice, ui::Rect(10, y, width, 0));
    const ui::Size ns_ = ui::sizeWithFont(notice, note->font(), ui::Size{width, 100000},
                                          ui::LineBreakMode::WordWrap);
    note->setFrame(ui::Rect(10, y, width, ns_.height));
    scrollView_->addSubview(note);
    y += ns_.height + 8;

    auto field = [&](const std::string& placeholder, ui::KeyboardType keyboard,
                     const char* background) {
        auto f = std::make_shared<widgets::TVTableTextField>(ui::Rect(10, y, width, 44));
        f->setPlaceholder(placeholder);
        f->setFont(ui::Font::systemFontOfSize(17));
        f->setKeyboardType(keyboard);
        f->setReturnKeyType(ui::ReturnKeyType::Done);
        f->setBackground(ui::Image::imageNamed(background));
        f->setDelegate(this);
        scrollView_->addSubview(f);
        y += 44;
        return f;
    };
    topTxt_ = field("请输入持卡人姓名", ui::KeyboardType::Default, "pos_home_txt_top");
    centerTxt_ = field("请输入持卡人手机号码", ui::KeyboardType::NumberPad,
                       refund ? "pos_home_txt_center" : "pos_home_txt_bottom");
    if (refund) {
        pwdTxt_ =
            field("请输入登录密码", ui::KeyboardType::NumbersAndPunctuation, "pos_home_txt_center");
        pwdTxt_->setSecureTextEntry(true);
        bottomTxt_ = field("请输入退款金额", ui::KeyboardType::DecimalPad, "pos_home_txt_bottom");
    }

    y += 15;
    confirmBtn_ = std::make_shared<ui::Button>(ui::Rect(10, y, width, 44));
    confirmBtn_->setTag(kConfirmTag);
    confirmBtn_->setTitle("确认", ui::ControlStateNormal);
    // White on the red button, as the withdrawal's: dark blue on red does not read.
    confirmBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    if (auto* image = confirmBtn_->imageView()) image->setTag(mode_);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    confirmBtn_->addTarget(
        [weak, this](ui::Control* sender) {
            if (weak.lock()) submitAction(sender);
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(confirmBtn_);
    scrollView_->setContentSize(ui::Size{320, y + 44 + 55});
    CustomDrawView();

    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (weak.lock()) dismissKeyboard();
    });
    tap_->setDelegate(this);
    view()->addGestureRecognizer(tap_);
}

void XSrefundViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.addObserver(this, ui::KeyboardWillShowNotification,
                       [this](const ns::Notification&) { keyboardWasShown(); });
    center.addObserver(this, ui::KeyboardWillHideNotification,
                       [this](const ns::Notification&) { keyboardWillBeHidden(); });
}

void XSrefundViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
}

void XSrefundViewController::submitAction(ui::Control*) {
    if (mode_ == kVoidMode)
        req_chexiao();
    else if (mode_ == kRefundMode)
        req_tuikuan();
}

void XSrefundViewController::send(ns::Dictionary dict, const char* query) {
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, query));
}

void XSrefundViewController::req_tuikuan() {
    if (!pwdTxt_ || !bottomTxt_) return;
    const std::string problem =
        refundProblem(topTxt_->text(), centerTxt_->text(), pwdTxt_->text(), bottomTxt_->text());
    if (!problem.empty()) {
        CommonUtil::commonAlert("提示", problem);
        return;
    }
    send(ns::Dictionary{{"type", kRefundQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@登录密码", CommonUtil::md5_sign(pwdTxt_->text())},
                        {"@账户名", Global::getLoginMobile()},
                        {"@订单号", text(dict_["交易编号"])},
                        {"@持卡人姓名", topTxt_->text()},
                        {"@持卡人手机号", centerTxt_->text()},
                        {"@退款金额", bottomTxt_->text()},
                        {"schema", "oem_personal"}},
         kRefundQuery);
}

void XSrefundViewController::req_chexiao() {
    const std::string problem = voidProblem(topTxt_->text(), centerTxt_->text());
    if (!problem.empty()) {
        CommonUtil::commonAlert("提示", problem);
        return;
    }
    send(ns::Dictionary{{"type", kVoidQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@订单号", text(dict_["交易编号"])},
                        {"@持卡人姓名", topTxt_->text()},
                        {"@持卡人手机号", centerTxt_->text()},
                        {"schema", "oem_personal"}},
         kVoidQuery);
}

void XSrefundViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void XSrefundViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    if (!answerAccepted(answer)) return;
    const std::string type = response::type(answer);
    if (type != kVoidQuery && type != kRefundQuery) return;
    auto alert =
        std::make_shared<ui::AlertView>("提示", response::description(answer), this, "确定");
    alert->setTag(kDoneAlertTag);
    alert->show();
}

void XSrefundViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    if (alert->tag() == kSessionExpiredAlertTag) {
        UIViewControllerForTVP::alertView(alert, buttonIndex);
        return;
    }
    if (alert->tag() != kDoneAlertTag) return;
    auto* nav = navigationController();
    if (!nav) return;
    for (const auto& vc : nav->viewControllers()) {
        if (vc && typeid(*vc) == typeid(records::XSlistViewController)) {
            static_cast<records::XSlistViewController*>(vc.get())->setIsLoadList(true);
            nav->popToViewController(vc.get(), true);
            return;
        }
    }
}

void XSrefundViewController::keyboardWasShown() {
    ui::EdgeInsets insets = scrollView_->contentInset();
    insets.bottom = ui::KeyboardHeight;
    scrollView_->setContentInset(insets);
    scrollView_->setScrollIndicatorInsets(insets);
    // The field must clear the keyboard, not only the scroll view's bounds.
    if (activeField_) {
        ui::Rect r = activeField_->frame();
        r.size.height += ui::KeyboardHeight;
        scrollView_->scrollRectToVisible(r, true);
    }
}

void XSrefundViewController::keyboardWillBeHidden() {
    scrollView_->setContentInset(ui::EdgeInsets{});
    scrollView_->setScrollIndicatorInsets(ui::EdgeInsets{});
}

void XSrefundViewController::textFieldDidBeginEditing(ui::TextField* field) {
    activeField_ = field;
}

void XSrefundViewController::textFieldDidEndEditing(ui::TextField*) { activeField_ = nullptr; }

bool XSrefundViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

bool XSrefundViewController::textField(ui::TextField* field, ns::Range range,
                                       const std::string& replacement) {
    std::string current = field->text();
    bool allowed = true;
    if (field == centerTxt_.get()) {
        allowed = CommonUtil::Custom_textField(current, range, replacement, 11, false, true, false,
                                               false);
    } else if (field == pwdTxt_.get()) {
        allowed =
            CommonUtil::Custom_textField(current, range, replacement, 20, false, true, true, false);
    } else if (field == bottomTxt_.get()) {
        if (!CommonUtil::textField_money(current, range, replacement)) return false;
        allowed = CommonUtil::Custom_textField(current, range, replacement, 10, false, false, false,
                                               true);
    }
    if (!allowed && current != field->text()) field->setText(current);
    return allowed;
}

bool XSrefundViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    return !dynamic_cast<ui::Control*>(touch.view);
}

void XSrefundViewController::dismissKeyboard() {
    for (const auto& f : {topTxt_, centerTxt_, pwdTxt_, bottomTxt_})
        if (f) f->resignFirstResponder();
}

}  // namespace payment
