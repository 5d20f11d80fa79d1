/*
 * Takes a mobile number through a code request and then registration or password login, and on
 * success fills the session and pushes the registration form. The buttons build request
 * dictionaries whose answers arrive in onApiSucess, which picks the next move by response code and
 * then by request type. Alert tags route control back: the password prompt leads to req_login, and
 * a refused login leads to the prompt again. Each countdown has its own button, counter and timer.
 * Handlers such as dismissKeyboard use the controls unchecked, so viewDidLoad has to run first.
 */
#include "merchant/RegistInfoViewController.h"

#include "core/request/LoginRequest.h"
#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/FormViews.h"
#include "merchant/RegistInputViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {

constexpr const char* kEmptyMobile = "手机号码不能为空，请填写后再进行操作";
constexpr const char* kBadMobile = "您输入的手机号码格式有误，请确认后再次输入";
constexpr const char* kEmptyPassword = "登录密码不能为空，请填写后再进行操作";
constexpr const char* kSmsText =
    "请选择获取短信验证码的方式\n1 "
    "短信方式：您的手机号****将会接收到短信验证码，请点击下方“获取验证码”获取。"
    "如长时间未收到短信，请选择电话方式获取验证码。";
constexpr const char* kPhoneText =
    "2 电话回呼方式：请点击下方“获取验证码”将会接到播报验证码的电话。";

// Form kinds of the registration form.
constexpr int kRegionForm = 2;
// As RegistInputViewController draws them, kind 2 asks for province and city only, kind 3 for
// password, identity and region, and kind 4 for identity and region without a password.
constexpr int kFullForm = 3;
constexpr int kDetailsForm = 4;

}  // namespace

// Makes this object the receiver of request answers, so onApiSucess is called for what the buttons
// send.
RegistInfoViewController::RegistInfoViewController() { setHttpResponse_Delegate(this); }

RegistInfoViewController::~RegistInfoViewController() {
    // The tick closures hold only a weak pointer, so a firing after this point would do nothing;
    // invalidating ends the repetition as well.
    if (timer) timer->invalidate();
    if (timer1) timer1->invalidate();
    // The delegates are compared with this before clearing, so one that has since been handed to
    // another object is left alone. The null checks cover a controller destroyed before its view
    // was built.
    if (passwordAlert_ && passwordAlert_->delegate() == this) passwordAlert_->setDelegate(nullptr);
    if (singleTap_) singleTap_->setDelegate(nullptr);
    for (auto* f : {mobileNumberTxt_.get(), smsCodeTxt_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
}

void RegistInfoViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarBtn_Detegate(this);
    buildView();
    CustomDrawView();
}

// Lays the form out from top to bottom with Y as the running top edge: each control is placed at
// Y, then Y grows by its height and gap. Inserting a control therefore means advancing Y for the
// ones after it.
void RegistInfoViewController::buildView() {
    ui::View* root = view().get();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Wraps a member function as a control handler. The controller owns the buttons and the
    // buttons own their handlers, so a strong pointer captured here would form a cycle and the
    // controller would not be freed. The cast is needed because weak_from_this yields a pointer to
    // the base ViewController.
    auto on = [weak](void (RegistInfoViewController::*fn)()) {
        return [weak, fn](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<RegistInfoViewController>(weak.lock()))
                ((*self).*fn)();
        };
    };
    Y = MarginTop;
    mobileNumberTxt_ =
        FormViews::field(ui::Rect(MarginLeft, Y, ButtonWidth, TextFieldHeight), "pos_home_txt_top",
                         "请输入您的账户名(手机号码)", ui::KeyboardType::NumberPad);
    mobileNumberTxt_->setDelegate(this);
    root->addSubview(mobileNumberTxt_);
    Y += TextFieldHeight;

    smsCodeTxt_ =
        FormViews::field(ui::Rect(MarginLeft, Y, ButtonWidth, TextFieldHeight),
                         "pos_home_txt_bottom", "请输入收到的验证码", ui::KeyboardType::NumberPad);
    smsCodeTxt_->setDelegate(this);
    root->addSubview(smsCodeTxt_);
    Y += TextFieldHeight + 10;

    const ui::Font font = ui::Font::systemFontOfSize(15);
    smsLab_ =
        FormViews::fittedLabel(MarginLeft, Y, ButtonWidth, kSmsText, font, FormViews::labelColor());
    root->addSubview(smsLab_);
    // The label's height follows from its wrapped text, so it is read back from the frame. The
    // cast drops the fraction: a height of 53.7 moves Y by 53.
    Y += int(smsLab_->frame().height());

    smsCodeBtn_ = FormViews::button(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), kCodeTitle);
    smsCodeBtn_->setTag(kSmsCodeTag);
    smsCodeBtn_->addTarget(on(&RegistInfoViewController::getSmsCodeAction),
                           ui::ControlEventTouchUpInside);
    root->addSubview(smsCodeBtn_);
    Y += ButtonHeight;

    phoneLab_ = FormViews::fittedLabel(MarginLeft, Y, ButtonWidth, kPhoneText, font,
                                       FormViews::labelColor());
    root->addSubview(phoneLab_);
    Y += int(phoneLab_->frame().height());

    phoneCodeBtn_ =
        FormViews::button(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), kCodeTitle);
    phoneCodeBtn_->setTag(kPhoneCodeTag);
    phoneCodeBtn_->addTarget(on(&RegistInfoViewController::phoneCodeAction),
                             ui::ControlEventTouchUpInside);
    root->addSubview(phoneCodeBtn_);
    Y += ButtonHeight + 10;

    submitBtn_ = FormViews::button(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), "下一步");
    submitBtn_->setTag(kSubmitTag);
    submitBtn_->addTarget(on(&RegistInfoViewController::submitAction),
                          ui::ControlEventTouchUpInside);
    root->addSubview(submitBtn_);

    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer*) {
        if (auto self = std::dynamic_pointer_cast<RegistInfoViewController>(weak.lock()))
            self->dismissKeyboard();
    });
    singleTap_->setDelegate(this);
    // Touches still reach the view under the finger while the recognizer works, so a tap that
    // closes the keyboard is not taken away from that view.
    singleTap_->setCancelsTouchesInView(false);
    root->addGestureRecognizer(singleTap_);
}

void RegistInfoViewController::dismissKeyboard() {
    mobileNumberTxt_->resignFirstResponder();
    smsCodeTxt_->resignFirstResponder();
}

// Refuses touches that land on a control, so pressing a button runs its own action without the
// background tap handler. A touch with no view gives a null cast and is accepted.
bool RegistInfoViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    return dynamic_cast<ui::Control*>(touch.view) == nullptr;
}

// Works on both forms of the field's text, plain while it is being edited and grouped afterwards,
// so requests carry bare digits whichever is showing.
std::string RegistInfoViewController::mobileDigits() const {
    return CommonUtil::getMobileNumberByNomal(mobileNumberTxt_->text());
}

// ---- the mobile field and the filters ----

void RegistInfoViewController::textFieldDidBeginEditing(ui::TextField* field) {
    // Editing works on the ungrouped number: "123 4567 8901" becomes "12345678901". Left in, the
    // spaces would count towards the limit of 11 characters. textFieldDidEndEditing puts the
    // grouping back.
    if (field != mobileNumberTxt_.get()) return;
    std::string plain;
    for (char c : field->text())
        if (c != ' ') plain += c;
    field->setText(plain);
}

void RegistInfoViewController::textFieldDidEndEditing(ui::TextField* field) {
    if (field == mobileNumberTxt_.get())
        field->setText(CommonUtil::getMobileNumberByCustom(field->text()));
}

bool RegistInfoViewController::textField(ui::TextField* field, ns::Range range,
                                         const std::string& text) {
    // A local copy that Custom_textField may rewrite. The limits passed are 11 characters for the
    // mobile number, 4 for the code and 32 for the password. The password field lives inside an
    // alert and has no member here, so it is recognised by its tag; other fields are not filtered.
    std::string current = field->text();
    bool allowed = true;
    if (field == mobileNumberTxt_.get())
        allowed = CommonUtil::Custom_textField(current, range, text, 11, false, true, false, false);
    else if (field == smsCodeTxt_.get())
        allowed = CommonUtil::Custom_textField(current, range, text, 4, false, true, false, false);
    else if (field->tag() == kPasswordFieldTag)
        allowed = CommonUtil::Custom_textField(current, range, text, 32, false, true, true, false);
    else
        return true;
    // A refused edit can still have a corrected result. It is written to the field here, and the
    // returned false keeps the field from applying the raw edit on top of it.
    if (!allowed && current != field->text()) field->setText(current);
    return allowed;
}

bool RegistInfoViewController::textFieldShouldReturn(ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

// ---- requests ----

void RegistInfoViewController::sendCodeRequest(const std::string& type, const std::string& kind) {
    // The type string is both an entry of the request and the value onApiSucess compares, so the
    // two places must stay the same. An empty number gives kEmptyMobile and anything but 11 digits
    // gives kBadMobile; in both cases nothing is sent and no countdown starts.
    dismissKeyboard();
    const std::string mobile = mobileDigits();
    if (!CommonUtil::commonValidate(ns::Array{ns::Value(mobile)}, {"^\\d{11}$"}, {kEmptyMobile},
                                    {kBadMobile}))
        return;
    ns::Dictionary dict{{"type", type},
                        {"@手机号", mobile},
                        {"@获取类型", kind},
                        {"@md5校验码", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, type));
}

// The two code requests differ in the type and also in the "@获取类型" value, "login" here and "注册"
// for the voice call.
void RegistInfoViewController::getSmsCodeAction() { sendCodeRequest("下发短信验证码", "login"); }

void RegistInfoViewController::phoneCodeAction() { sendCodeRequest("下发外呼验证码", "注册"); }

void RegistInfoViewController::submitAction() {
    dismissKeyboard();
    const std::string mobile = mobileDigits();
    const std::string code = smsCodeTxt_->text();
    // Holds the first problem found, number before code, so the user sees one message at a time. A
    // 10-digit number gives kBadMobile even if the code is missing too. Longer input is held back
    // earlier, by the limits in textField.
    const char* failure = nullptr;
    if (mobile.empty())
        failure = kEmptyMobile;
    else if (mobile.size() < 11)
        failure = kBadMobile;
    else if (code.empty())
        failure = "验证码不能为空，请填写后再进行操作";
    else if (code.size() < 4)
        failure = "您输入的验证码有误，请确认后再进行操作";
    if (failure) {
        CommonUtil::commonAlert("提示", failure);
        return;
    }
    // Kept before the answer is known; openForm replaces it with the number the server returns.
    Global::setLoginMobile(mobile);
    // Only the number and the code are filled in at this step. The full form later sends the same
    // type with password, name, ID and region, and with an empty code. The entries set to "?" are
    // the keys openForm reads from the answer.
    ns::Dictionary dict{{"type", "BPOS_注册"},
                        {"@手机号", mobile},
                        {"@密码", ""},
                        {"@姓名", ""},
                        {"@身份证号", ""},
                        {"@短信验证码", code},
                        {"@省份", ""},
                        {"@城市", ""},
                        {"@注册渠道", "CPOS"},
                        {"@注册终端编号", ""},
                        {"@访问凭证", "?"},
                        {"@返回用户编号", "?"},
                        {"@返回姓名", "?"},
                        {"@返回手机号", "?"},
                        {"@返回身份证号", "?"},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_注册"));
}

void RegistInfoViewController::showInputPwd() {
    passwordAlert_ = std::make_shared<ui::AlertView>(
        "提示", "您可以使用Tolvane联名账户登录，登录后补全信息完成注册", this, "确定");
    // The style and the tag have to be set before show, because willPresentAlertView recognises
    // the prompt by its tag and then asks it for a text field.
    passwordAlert_->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
    passwordAlert_->setTag(kPasswordAlertTag);
    passwordAlert_->show();
}

void RegistInfoViewController::willPresentAlertView(ui::AlertView* alert) {
    if (alert->tag() != kPasswordAlertTag) return;
    if (ui::TextField* field = alert->textFieldAtIndex(0)) {
        // Becoming the field's delegate is what applies the 32-character filter in textField,
        // which finds this field by the tag set below.
        field->setDelegate(this);
        field->setSecureTextEntry(true);
        field->setPlaceholder("请输入登录密码");
        field->setTag(kPasswordFieldTag);
    }
}

void RegistInfoViewController::req_login(const std::string& password) {
    // The number is read from the form again, since the prompt asks only for the password. It is
    // validated together with the password, each against the pattern at the same position in the
    // list.
    const std::string mobile = mobileDigits();
    if (!CommonUtil::commonValidate(ns::Array{ns::Value(mobile), ns::Value(password)},
                                    {"^\\d{11}$", "PWD"}, {kEmptyMobile, kEmptyPassword},
                                    {kBadMobile, "您输入的密码格式有误，请确认后再次输入"}))
        return;
    ns::Dictionary dict = loginRequest(mobile, CommonUtil::md5_sign(password), LoginSchemaAt::Last);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_登录"));
}

// ---- answers ----

void RegistInfoViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // Refusals arrive here as well as successes. Code "0002" leads to the password prompt whatever
    // the request was, while "0001" does so only for a login and only after its message is
    // dismissed. Other codes just show the server's description.
    const std::string type = response::type(answer);
    const std::string code = response::code(answer);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto ticking = [weak](void (RegistInfoViewController::*fn)()) {
        return [weak, fn](ns::Timer&) {
            if (auto self = std::dynamic_pointer_cast<RegistInfoViewController>(weak.lock()))
                ((*self).*fn)();
        };
    };
    if (code == response::kSuccess) {
        if (type == "下发短信验证码") {
            smsCodeBtn_->setEnabled(false);
            // Without this, a second successful answer would leave two timers lowering the same
            // counter, and it would fall by two each second.
            if (timer) timer->invalidate();
            timer = ns::Timer::scheduledTimer(1.0, true,
                                              ticking(&RegistInfoViewController::timerAction));
            i = kCountdownSeconds;
        } else if (type == "下发外呼验证码") {
            phoneCodeBtn_->setEnabled(false);
            p = kCountdownSeconds;
            if (timer1) timer1->invalidate();
            timer1 = ns::Timer::scheduledTimer(1.0, true,
                                               ticking(&RegistInfoViewController::timerAction1));
        } else if (type == "BPOS_注册") {
            // A registration answer brings no real-name flag to this call, so 0 is stored. A login
            // answer carries its own.
            openForm(ns::Value(answer), 0, kFullForm);
        } else if (type == "BPOS_登录") {
            openForm(ns::Value(answer), answer["@返回是否实名认证"].intValue(), kDetailsForm);
        }
    } else if (code == "0002") {
        showInputPwd();
    } else if (code == "0001" && type == "BPOS_登录") {
        auto alert =
            std::make_shared<ui::AlertView>("提示", response::description(answer), this, "确定");
        alert->setTag(kLoginRefusedAlertTag);
        alert->show();
    } else {
        UIAlert_util("提示", response::description(answer));
    }
}

// Shared end of registration and login. The session is written first, so it is kept even when the
// answer has no user row and no form opens.
void RegistInfoViewController::openForm(const ns::Value& answer, int realNameFlag, int otherKind) {
    Global::setLoginMobile(answer["@返回手机号"].stringValue());
    Global::setUserGid(answer["@返回用户编号"].stringValue());
    Global::setLoginFlag(answer["@访问凭证"].stringValue());
    Global::setIdCardFlag(realNameFlag);
    Global::setShenfenNo(answer["@返回身份证号"].stringValue());
    Global::setLoginName(answer["@返回姓名"].stringValue());
    const ns::Value& rows = answer["@@结果集1"];
    // Covers a missing result set, a value that is not an array, and an empty array; indexing row
    // 0 below relies on it.
    if (!rows.array() || rows.count() == 0) return;
    const ns::Value row = rows[std::size_t(0)];
    Global::setUserInfoFlagDict(row);
    auto form = std::make_shared<RegistInputViewController>();
    // A row whose "实名认证标识" is 1 needs only province and city, so kind 2 wins over the caller's
    // choice. With any other value a registration opens kind 3 and a login kind 4. The kind must
    // be set before the push, because the form reads it while building its view.
    form->setGDrawViewType(row["实名认证标识"].intValue() == 1 ? kRegionForm : otherKind);
    if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

// ---- alerts ----

void RegistInfoViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    switch (alert->tag()) {
        case kPasswordAlertTag: {
            ui::TextField* field = alert->textFieldAtIndex(0);
            // The password is copied out and the field's delegate cleared before passwordAlert_ is
            // released, since that may free the alert and its field. Neither is touched
            // afterwards.
            const std::string password = field ? field->text() : std::string();
            if (field && field->delegate() == this) field->setDelegate(nullptr);
            if (passwordAlert_.get() == alert) passwordAlert_.reset();
            // An empty password only shows a message; the prompt comes back when the server
            // answers "0002" again.
            if (password.empty())
                CommonUtil::commonAlert("提示", kEmptyPassword);
            else
                req_login(password);
            break;
        }
        case kLoginRefusedAlertTag:
            // Dismissing the refusal message asks for the password again, so the user can retry
            // without resubmitting the form.
            showInputPwd();
            break;
        default:
            UIViewControllerForTVP::alertView(alert, buttonIndex);
            break;
    }
}

// ---- countdowns ----

void RegistInfoViewController::tick(int& counter, const std::shared_ptr<ns::Timer>& t,
                                    ui::Button& button) {
    // Tests before lowering, so zero stays visible for one tick. From 60, the first tick shows
    // "59", the 60th shows "0", and the 61st stops the timer and restores the button, about 61
    // seconds after the start.
    if (counter < 1) {
        if (t) t->invalidate();
        button.setEnabled(true);
        button.setTitle(kCodeTitle);
        return;
    }
    --counter;
    button.setTitle(std::to_string(counter));
}

// The counter goes in by reference, so the member itself is lowered. The SMS and voice countdowns
// share tick but no state, and can run at the same time.
void RegistInfoViewController::timerAction() { tick(i, timer, *smsCodeBtn_); }

void RegistInfoViewController::timerAction1() { tick(p, timer1, *phoneCodeBtn_); }

void RegistInfoViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
