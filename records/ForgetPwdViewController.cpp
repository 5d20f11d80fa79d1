/*
 * Checks a code sent to a mobile number before it opens the screen for a new password. Two buttons
 * ask the server for a code, by text message or by voice call, and nextBtnAction sends the typed
 * code for checking. The replies arrive in onApiSucess, which picks the next step by their type:
 * start the countdown of the button concerned, or push the reset screen with the code. The two
 * countdowns run apart, each with its own timer, counter and button. Keyboard notices are followed
 * between viewWillAppear and viewWillDisappear, to scroll the active field into view.
 */
#include "records/ForgetPwdViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"
#include "records/ResetPwdViewController.h"

using namespace core;

namespace records {

namespace {

constexpr const char* kSmsInterface = "下发短信验证码";
constexpr const char* kVoiceInterface = "下发外呼验证码";
constexpr const char* kCheckInterface = "短信验证码校验";
constexpr const char* kMobileEmpty = "手机号码不能为空，请填写后再进行操作";
constexpr const char* kCodeEmpty = "短信验证码不能为空，请填写后再进行操作";

std::string withoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

ForgetPwdViewController::ForgetPwdViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

ForgetPwdViewController::~ForgetPwdViewController() {
    // The countdowns end with the screen.
    if (timer_) timer_->invalidate();
    if (timer1_) timer1_->invalidate();
    keyboard_.stop();
    // The fields may outlive this object through another owner, so they must not keep it as their
    // delegate.
    for (auto* f : {userNameText_.get(), smsCodeText_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
}

void ForgetPwdViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    ui::View& root = *view();
    const double width = root.bounds().width();
    myScrollView_ = std::make_shared<ui::ScrollView>(root.bounds());
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    myScrollView_->setContentSize({myScrollView_->frame().width(), 500});
    root.addSubview(myScrollView_);
    ui::View& form = *myScrollView_;

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Binds a press to a member function, and runs it only while the controller still exists.
    auto on = [weak, this](ui::Button& b, void (ForgetPwdViewController::*fn)(ui::Control*)) {
        b.addTarget(
            [weak, this, fn](ui::Control* sender) {
                if (auto alive = weak.lock()) (this->*fn)(sender);
            },
            ui::ControlEventTouchUpInside);
    };

    addLabel(form, ui::Rect(10, 20, 120, 20), "手机号码");
    userNameText_ = addField(form, ui::Rect(10, 42, width - 20, 44), "请输入注册手机号码", false);
    userNameText_->setKeyboardType(ui::KeyboardType::NumberPad);
    addLabel(form, ui::Rect(10, 96, 120, 20), "短信验证码");
    smsCodeText_ = addField(form, ui::Rect(10, 118, 150, 44), "4位验证码", false);
    smsCodeText_->setKeyboardType(ui::KeyboardType::NumberPad);
    for (auto* f : {userNameText_.get(), smsCodeText_.get()}) f->setDelegate(this);

    // On a width of 320 this button is 140 wide and ends at 310, which leaves the same margin of
    // 10 as the number field above.
    getSmsCodeBtn_ =
        addButton(form, ui::Rect(170, 118, width - 180, 44), kCodeButtonTitle, kSmsTag);
    getSmsCodeBtn_->setBackgroundImage(ui::Image::imageNamed("btnShortRed"),
                                       ui::ControlStateNormal);
    getSmsCodeBtn_->setBackgroundImage(ui::Image::imageNamed("btnShortReded"),
                                       ui::ControlStateHighlighted);
    getSmsCodeBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    on(*getSmsCodeBtn_, &ForgetPwdViewController::getSmsCodeBtnAction);
    smsCodeLbl_ = addLabel(form, ui::Rect(10, 166, width - 20, 20), "", 13);
    smsCodeTSLab_ = addLabel(form, ui::Rect(10, 190, width - 20, 20), "收不到短信？", 13);
    phoneCodeTSLab_ = addLabel(form, ui::Rect(10, 214, 170, 30), "试试语音验证码：", 13);
    getPhoneCodeBtn_ =
        addButton(form, ui::Rect(170, 214, width - 180, 30), kVoiceButtonTitle, kVoiceTag);
    getPhoneCodeBtn_->setTitleColor(ui::Color::colorWithRed(0.85, 0.2, 0.2, 1),
                                    ui::ControlStateNormal);
    on(*getPhoneCodeBtn_, &ForgetPwdViewController::getPhoneCodeBtnAction);
    nextBtn_ = addButton(form, ui::Rect(10, 264, width - 20, 40), "下一步", kNextTag);
    on(*nextBtn_, &ForgetPwdViewController::nextBtnAction);
    CustomDrawView();
    const ui::Color hint = ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1);
    smsCodeTSLab_->setTextColor(hint);
    phoneCodeTSLab_->setTextColor(hint);

    // A tap on the background ends editing.
    backgroundTap_ =
        std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
            if (auto alive = weak.lock()) TouchDown();
        });
    // Without this the recognizer would cancel the touch for the view below, and a press on a
    // button in the scroll view could be lost.
    backgroundTap_->setCancelsTouchesInView(false);
    myScrollView_->addGestureRecognizer(backgroundTap_);
}

void ForgetPwdViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    // Pairs with stop in viewWillDisappear, so a covered screen doesn't react to the keyboard of
    // another.
    keyboard_.start(
        weak_from_this(), [this](const ns::Value& info) { keyboardWasShown(info); },
        [this](const ns::Value& info) { keyboardWillBeHidden(info); });
}

void ForgetPwdViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    keyboard_.stop();
}

void ForgetPwdViewController::keyboardWasShown(const ns::Value& userInfo) {
    const double height = userInfo[ui::KeyboardFrameBeginUserInfoKey]["height"].doubleValue();
    ui::EdgeInsets insets;
    // A bottom inset as high as the keyboard gives the form room to scroll clear of it; a height
    // of 216 allows 216 more points of scrolling.
    insets.bottom = height;
    myScrollView_->setContentInset(insets);
    myScrollView_->setScrollIndicatorInsets(insets);
    if (activeField_) myScrollView_->scrollRectToVisible(activeField_->frame(), true);
}

void ForgetPwdViewController::keyboardWillBeHidden(const ns::Value&) {
    myScrollView_->setContentInset({});
    myScrollView_->setScrollIndicatorInsets({});
}

// Writes the converted number into mobile even when it returns false. The lists run side by side:
// one pattern, one message for an empty value and one for a wrong format.
bool ForgetPwdViewController::validMobile(std::string& mobile) {
    mobile = CommonUtil::getMobileNumberByNomal(userNameText_->text());
    return CommonUtil::commonValidate(ns::Array{ns::Value(mobile)}, {"^\\d{11}$"}, {kMobileEmpty},
                                      {"您输入的手机号码格式有误，请确认后再次输入"});
}

// type must be one of the interface names that onApiSucess compares with the reply, or the reply
// would be passed over. A number that fails the check sends nothing.
void ForgetPwdViewController::sendCodeRequest(const std::string& type, const std::string& kind) {
    dismissKeyboard();
    std::string mobile;
    if (!validMobile(mobile)) return;
    ns::Dictionary dict{{"type", type},
                        {"@手机号", mobile},
                        {"@获取类型", kind},
                        {"@md5校验码", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, type));
}

void ForgetPwdViewController::getSmsCodeBtnAction(ui::Control*) {
    sendCodeRequest(kSmsInterface, "retrievepwd");
}

void ForgetPwdViewController::getPhoneCodeBtnAction(ui::Control*) {
    sendCodeRequest(kVoiceInterface, "忘记密码");
}

void ForgetPwdViewController::nextBtnAction(ui::Control*) {
    dismissKeyboard();
    const std::string mobile = CommonUtil::getMobileNumberByNomal(userNameText_->text());
    const std::string code = smsCodeText_->text();
    // Both values are checked in one call, each with the pattern and messages at its own position;
    // the code must be exactly four digits.
    if (!CommonUtil::commonValidate(ns::Array{ns::Value(mobile), ns::Value(code)},
                                    {"^\\d{11}$", "^\\d{4}$"}, {kMobileEmpty, kCodeEmpty},
                                    {"您输入的手机号码格式有误，请确认后再次输入",
                                     "您输入的短信验证码格式有误，请确认后再次输入"}))
        return;
    // Stored before the server has confirmed the code; navBarLeftBtnForTVPAction blanks it when
    // the user goes back.
    Global::setLoginMobile(mobile);
    // Keeps the code that was sent, because the field may be edited before the reply; onApiSucess
    // hands this copy to the reset screen.
    codeStr_ = code;
    req_ValidatCode(mobile, code);
}

void ForgetPwdViewController::req_ValidatCode(const std::string& mobile, const std::string& code) {
    ns::Dictionary dict{{"type", kCheckInterface},
                        {"@手机号", mobile},
                        {"@短信验证码类型", "retrievepwd"},
                        {"@短信验证码", code},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kCheckInterface));
}

void ForgetPwdViewController::startCountdown(bool voice) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto tick = [weak, this, voice](ns::Timer&) {
        if (auto alive = weak.lock()) voice ? timerAction1() : timerAction();
    };
    auto& timer = voice ? timer1_ : timer_;
    // A timer still running would lower the same counter as the new one, and the count would run
    // too fast.
    if (timer) timer->invalidate();
    (voice ? p_ : i_) = kCountdownStart;
    (voice ? getPhoneCodeBtn_ : getSmsCodeBtn_)->setEnabled(false);
    timer = ns::Timer::scheduledTimer(1.0, true, tick);
}

// Shows the lowered count on the button at each tick and frees the button one tick after it shows
// 0. Starting from 3, the ticks show 2, 1 and 0, and the fourth restores the title.
void ForgetPwdViewController::timerAction() {
    if (i_ < 1) {
        if (timer_) timer_->invalidate();
        timer_.reset();
        getSmsCodeBtn_->setEnabled(true);
        getSmsCodeBtn_->setTitle(kCodeButtonTitle, ui::ControlStateNormal);
        smsCodeLbl_->setText("");
        return;
    }
    --i_;
    getSmsCodeBtn_->setTitle(std::to_string(i_), ui::ControlStateNormal);
}

// Counts as timerAction does, but on p_, timer1_ and the voice button, so both waits can run at
// once. smsCodeLbl_ belongs to the text message and stays untouched here.
void ForgetPwdViewController::timerAction1() {
    if (p_ < 1) {
        if (timer1_) timer1_->invalidate();
        timer1_.reset();
        getPhoneCodeBtn_->setEnabled(true);
        getPhoneCodeBtn_->setTitle(kVoiceButtonTitle, ui::ControlStateNormal);
        return;
    }
    --p_;
    getPhoneCodeBtn_->setTitle(std::to_string(p_), ui::ControlStateNormal);
}

void ForgetPwdViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a)) return;
    const std::string type = response::type(a);
    if (type == kSmsInterface) {
        // The wait starts with the accepted reply, not with the press, so a refused or failed
        // request leaves the button ready for another try.
        startCountdown(false);
        smsCodeLbl_->setText(kSmsSentText);
    } else if (type == kVoiceInterface) {
        startCountdown(true);
    } else if (type == kCheckInterface) {
        auto reset = std::make_shared<ResetPwdViewController>();
        reset->setSmsCode(codeStr_);
        if (auto* nav = navigationController()) nav->pushViewController(reset, true);
    }
}

void ForgetPwdViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void ForgetPwdViewController::navBarLeftBtnForTVPAction() {
    Global::setLoginMobile("");
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ForgetPwdViewController::dismissKeyboard() {
    for (auto* f : {userNameText_.get(), smsCodeText_.get()})
        if (f) f->resignFirstResponder();
}

void ForgetPwdViewController::TouchDown() {
    // The two fields are the only inputs here.
    dismissKeyboard();
}

bool ForgetPwdViewController::textFieldShouldBeginEditing(ui::TextField* field) {
    if (field == userNameText_.get())
        field->setText(CommonUtil::getMobileNumberByNomal(field->text()));
    return true;
}

// activeField_ is the field that keyboardWasShown scrolls to. Blanks are taken out of the number
// before editing, as textField passes on a limit of 11 for it.
void ForgetPwdViewController::textFieldDidBeginEditing(ui::TextField* field) {
    activeField_ = field;
    if (field == userNameText_.get()) field->setText(withoutBlanks(field->text()));
}

// A number of exactly 11 bytes gets the display form and another length stays as typed. Code that
// sends the number converts it back with getMobileNumberByNomal first.
void ForgetPwdViewController::textFieldDidEndEditing(ui::TextField* field) {
    activeField_ = nullptr;
    if (field == userNameText_.get() && field->text().size() == 11)
        field->setText(CommonUtil::getMobileNumberByCustom(field->text()));
}

// Edits to the two known fields are decided by digitFieldTakes, with limits of 11 and 4; a null or
// unknown field refuses the change.
bool ForgetPwdViewController::textField(ui::TextField* field, ns::Range range,
                                        const std::string& replacement) {
    if (!field) return false;
    if (field == userNameText_.get()) return digitFieldTakes(*field, range, replacement, 11);
    if (field == smsCodeText_.get()) return digitFieldTakes(*field, range, replacement, 4);
    return false;
}

}  // namespace records
