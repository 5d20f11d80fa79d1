/*
 * Draws one of several registration forms, chosen by gDrawViewType_, checks the input and sends it
 * either as a registration or as a completion of user details. The kind must be set before the
 * view loads, since buildView creates only the fields that kind needs and leaves the other field
 * pointers null. submitAction gathers the values, firstFailure checks them, and onApiSucess
 * updates the session and opens the signing screen. Province and city come from a picker instead
 * of the keyboard. Keyboard notifications adjust the scroll view while the screen is showing.
 */
#include "merchant/RegistInputViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/FormViews.h"
#include "merchant/RegistSignViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {

// Together these three define the form kinds: 0 is password only, 1 identity only, 2 region only,
// 3 all three, and 4 identity and region.
bool showsPassword(int kind) { return kind == 0 || kind == 3; }
bool showsIdentity(int kind) { return kind == 1 || kind == 3 || kind == 4; }
bool showsRegion(int kind) { return kind == 2 || kind == 3 || kind == 4; }

// Returns the message for the first rule broken, or nullopt when both entries pass. The
// confirmation's own format is tested before the comparison, so a five-character confirmation of a
// good password gets the format message, not the mismatch one.
std::optional<std::string> checkPassword(const std::string& pwd, const std::string& confirm) {
    auto wellFormed = [](const std::string& p) {
        // Only the lower bound is tested here; the upper bound of 32 is kept by the filter in
        // textField while the user types.
        return p.size() >= 6 && CommonUtil::commonRegexPwd(p);
    };
    if (pwd.empty()) return "登录密码不能为空，请填写后再进行操作";
    if (!wellFormed(pwd)) return "您输入的登录密码格式有误，请确认后再次输入";
    if (confirm.empty()) return "确认登录密码不能为空，请填写后再进行操作";
    if (!wellFormed(confirm)) return "您输入的确认登录密码格式有误，请确认后再次输入";
    if (pwd != confirm) return "您两次输入的密码不一致，请确认后再进行操作";
    return std::nullopt;
}

}  // namespace

RegistInputViewController::RegistInputViewController() { setHttpResponse_Delegate(this); }

RegistInputViewController::~RegistInputViewController() {
    // Covers a controller destroyed while still observing, when viewWillDisappear has not run to
    // remove the observers.
    if (observingKeyboard_) {
        auto& center = ns::NotificationCenter::defaultCenter();
        center.removeObserver(this, ui::KeyboardWillShowNotification);
        center.removeObserver(this, ui::KeyboardWillHideNotification);
    }
    if (singleTap_) singleTap_->setDelegate(nullptr);
    // The form kind decides which of these exist, so some pointers are normally null.
    for (auto* f : {loginPwdTxt_.get(), confimPwdTxt_.get(), trueNameTxt_.get(), idCardNoTxt_.get(),
                    provinceTxt_.get(), cityTxt_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
}

void RegistInputViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarBtn_Detegate(this);
    buildView();
    CustomDrawView();
}

void RegistInputViewController::buildView() {
    const int kind = gDrawViewType_;
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, 414));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollView_);
    // Y is the running top edge within the scroll view. Up to the submit button it grows by six
    // ButtonHeight plus 51 for kind 3 (5 + 26 + 20 of spacing and note), and by two ButtonHeight
    // plus 20 for kind 2.
    Y = MarginTop;
    // Places a field at the current Y but does not advance it; the caller does, because the gap
    // that follows depends on the field and the form kind.
    auto add = [&](const std::string& background, const std::string& placeholder,
                   ui::KeyboardType keyboard) {
        auto f = FormViews::field(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), background,
                                  placeholder, keyboard);
        f->setDelegate(this);
        scrollView_->addSubview(f);
        return f;
    };
    if (showsPassword(kind)) {
        loginPwdTxt_ = add("pos_home_txt_top", "请设置登录密码", ui::KeyboardType::Default);
        loginPwdTxt_->setSecureTextEntry(true);
        Y += ButtonHeight;
        confimPwdTxt_ =
            add("pos_home_txt_center", "请再次输入您的登录密码", ui::KeyboardType::Default);
        confimPwdTxt_->setSecureTextEntry(true);
        Y += ButtonHeight + 5;
        auto note = std::make_shared<ui::Label>(ui::Rect(MarginLeft, Y, ButtonWidth, 21));
        note->setBackgroundColor(ui::Color::clearColor());
        note->setText("*密码必须为6-32位字母和数字组合");
        note->setFont(ui::Font::systemFontOfSize(14));
        scrollView_->addSubview(note);
        Y += 21 + 5;
    }
    if (showsIdentity(kind)) {
        trueNameTxt_ = add("pos_home_txt_top", "请输入您的真实姓名", ui::KeyboardType::Default);
        Y += ButtonHeight;
        // The ID field closes the block only in kind 1. In kinds 3 and 4 the region fields follow
        // directly, so it takes the middle background and no gap.
        const bool last = kind == 1;
        idCardNoTxt_ = add(last ? "pos_home_txt_bottom" : "pos_home_txt_center",
                           "请输入您的身份证号码", ui::KeyboardType::NumberPad);
        Y += ButtonHeight + (last ? 20 : 0);
    }
    if (showsRegion(kind)) {
        // The province field starts the block only when the region stands alone; otherwise it
        // continues below the ID field.
        provinceTxt_ = add(kind == 2 ? "pos_home_txt_top" : "pos_home_txt_center",
                           "请选择您所在的省份", ui::KeyboardType::Default);
        Y += ButtonHeight;
        cityTxt_ = add("pos_home_txt_bottom", "请选择您所在的城市", ui::KeyboardType::Default);
        Y += ButtonHeight + 20;
        for (auto* f : {provinceTxt_.get(), cityTxt_.get()}) {
            auto arrow = std::make_shared<ui::ImageView>(ui::Image::imageNamed("textXiala"));
            // Uses 15 by 15 when the image cannot be loaded, so the frame below can still be
            // computed. The arrow sits 10 points from the right edge, centred vertically: in a
            // field 300 wide and 40 high, a 15-point arrow goes to x 275, y 12.5.
            const ui::Size size = arrow->image() ? arrow->image()->size() : ui::Size{15, 15};
            arrow->setFrame(ui::Rect(f->frame().width() - 10 - size.width,
                                     (f->frame().height() - size.height) / 2, size.width,
                                     size.height));
            f->addSubview(arrow);
        }
    }
    submitBtn_ = FormViews::button(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), "下一步");
    submitBtn_->setTag(kSubmitTag);
    // The handlers below are owned by objects this controller owns, so they capture a weak
    // pointer; a strong one would keep the controller alive through its own button and recognizer.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    submitBtn_->addTarget(
        [weak](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<RegistInputViewController>(weak.lock()))
                self->submitAction();
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(submitBtn_);
    // Y is still the top edge of the submit button here, so the 55 points have to hold the button
    // itself and whatever margin remains under it.
    scrollView_->setContentSize(ui::Size{320, double(Y + 55)});

    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer*) {
        if (auto self = std::dynamic_pointer_cast<RegistInputViewController>(weak.lock()))
            self->resignAll();
    });
    singleTap_->setDelegate(this);
    singleTap_->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(singleTap_);
}

void RegistInputViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    // Removing before adding keeps one observer per notification even if the screen appears twice
    // without disappearing in between.
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    center.addObserver(this, ui::KeyboardWillShowNotification, [weak](const ns::Notification& n) {
        if (auto self = std::dynamic_pointer_cast<RegistInputViewController>(weak.lock()))
            self->keyboardWillShow(n.userInfo);
    });
    center.addObserver(this, ui::KeyboardWillHideNotification, [weak](const ns::Notification&) {
        if (auto self = std::dynamic_pointer_cast<RegistInputViewController>(weak.lock()))
            self->keyboardWillHide();
    });
    observingKeyboard_ = true;
}

void RegistInputViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    // Once another screen covers this one, its keyboard must not move this scroll view.
    // viewWillAppear subscribes again on return.
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
    observingKeyboard_ = false;
}

void RegistInputViewController::keyboardWillShow(const ns::Value& userInfo) {
    const double height = userInfo[ui::KeyboardFrameEndUserInfoKey]["height"].doubleValue();
    ui::EdgeInsets insets = scrollView_->contentInset();
    // Adds room below the content so its lower fields can scroll clear of the keyboard. With a
    // height of 216, the 414-point scroll view keeps 198 points above the inset.
    insets.bottom = height;
    scrollView_->setContentInset(insets);
    scrollView_->setScrollIndicatorInsets(insets);
    // Fields are direct subviews of the scroll view, so their frames are already in the
    // coordinates this call expects. With no field being edited, nothing scrolls.
    if (activeField_) scrollView_->scrollRectToVisible(activeField_->frame(), true);
}

void RegistInputViewController::keyboardWillHide() {
    // Empty insets are all zero, which undoes keyboardWillShow completely.
    scrollView_->setContentInset({});
    scrollView_->setScrollIndicatorInsets({});
}

void RegistInputViewController::resignAll() {
    for (auto* f : {loginPwdTxt_.get(), confimPwdTxt_.get(), trueNameTxt_.get(), idCardNoTxt_.get(),
                    provinceTxt_.get(), cityTxt_.get()})
        if (f) f->resignFirstResponder();
}

bool RegistInputViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    // Lets controls handle their own touches, so pressing the submit button does not also run the
    // tap handler; submitAction calls resignAll itself.
    return dynamic_cast<ui::Control*>(touch.view) == nullptr;
}

// ---- fields ----

bool RegistInputViewController::textFieldShouldBeginEditing(ui::TextField* field) {
    // Either field opens the same picker, which fills both. Returning false keeps the field from
    // taking focus, so no keyboard appears and its text is set only by pickerDone.
    if (field == provinceTxt_.get() || field == cityTxt_.get()) {
        loadPickerDataSource();
        return false;
    }
    return true;
}

void RegistInputViewController::textFieldDidBeginEditing(ui::TextField* field) {
    activeField_ = field;
}

void RegistInputViewController::textFieldDidEndEditing(ui::TextField* field) {
    // Clears the pointer only if it still names this field, so a late end event cannot wipe out a
    // field that has already begun editing.
    if (activeField_ == field) activeField_ = nullptr;
}

bool RegistInputViewController::textField(ui::TextField* field, ns::Range range,
                                          const std::string& text) {
    // The ID number is limited to 18 characters and both passwords to 32. The name field falls
    // through to the unfiltered case and is judged only on submit.
    int max = 0;
    if (field == idCardNoTxt_.get())
        max = 18;
    else if (field == loginPwdTxt_.get() || field == confimPwdTxt_.get())
        max = 32;
    else
        return true;
    std::string current = field->text();
    const bool allowed =
        CommonUtil::Custom_textField(current, range, text, max, false, true, true, false);
    // Custom_textField may have changed the local copy while refusing the edit; in that case the
    // changed text is what the field should show.
    if (!allowed && current != field->text()) field->setText(current);
    return allowed;
}

bool RegistInputViewController::textFieldShouldReturn(ui::TextField*) {
    resignAll();
    return true;
}

// ---- the picker ----

void RegistInputViewController::loadPickerDataSource() {
    // pickFlag_ stays 1 from here until pickerDone, so another tap on either field is ignored and
    // cannot replace a picker that is still open.
    if (pickFlag_ == 1) return;
    pickFlag_ = 1;
    // Puts the keyboard away before the picker is added to the view.
    resignAll();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    picker_ = std::make_unique<AreaPicker>(
        *view(), [weak](const std::string& province, const std::string& city) {
            if (auto self = std::dynamic_pointer_cast<RegistInputViewController>(weak.lock()))
                self->pickerDone(province, city);
        });
}

// Called by the picker with the chosen pair. Resetting pickFlag_ lets the picker be opened again,
// and moving picker_ out leaves it null for the next one.
void RegistInputViewController::pickerDone(const std::string& province, const std::string& city) {
    if (provinceTxt_) provinceTxt_->setText(province);
    if (cityTxt_) cityTxt_->setText(city);
    pickFlag_ = 0;
    // The picker is let go after its own button has finished.
    std::shared_ptr<AreaPicker> closing(std::move(picker_));
    closing->close();
    // The block is empty because only its captured copy matters: it holds the last reference after
    // this method returns, so the picker is destroyed on a later turn of the main queue and not
    // inside its own callback.
    ns::mainQueue().async([closing] {});
}

// ---- submit ----

std::string RegistInputViewController::textOf(const std::shared_ptr<ui::TextField>& field) {
    // A field the current kind did not create reads as "", which lets submitAction collect the
    // same six values for each form.
    return field ? field->text() : std::string();
}

// Checks in the order the fields appear on screen and returns the first message, or nullopt if the
// input may be sent.
std::optional<std::string> RegistInputViewController::firstFailure(int kind, const Values& v) {
    if (showsPassword(kind))
        if (auto failure = checkPassword(v.pwd, v.confirm)) return failure;
    if (kind == 3 || kind == 4) {
        // The lists run in parallel: the first entry of each belongs to the name and the second to
        // the ID number. This variant hands the message back, so submitAction is the one place
        // that shows it.
        if (auto failure = CommonUtil::commonValidateMessage(
                ns::Array{ns::Value(v.name), ns::Value(v.idNo)},
                {"CH", "^\\d{18}|\\d{15}|\\d{17}[xX]{1}$"},
                {"真实姓名不能为空，请填写后再进行操作", "身份证号不能为空，请填写后再进行操作"},
                {"您输入的真实姓名格式有误，请确认后再次输入",
                 "您输入的身份证号格式有误，请确认后再次输入"}))
            return failure;
    }
    if (kind == 2) {
        if (v.province.empty()) return "请选择省份后再进行操作";
        if (v.city.empty()) return "请城市后再进行操作";
    } else if (kind == 3 || kind == 4) {
        if (v.province.empty()) return "省份未选择，请选择后再进行操作";
        if (v.city.empty()) return "城市未选择，请选择后再进行操作";
    }
    return std::nullopt;
}

void RegistInputViewController::submitAction() {
    resignAll();
    const Values v{textOf(loginPwdTxt_), textOf(confimPwdTxt_), textOf(trueNameTxt_),
                   textOf(idCardNoTxt_), textOf(provinceTxt_),  textOf(cityTxt_)};
    if (auto failure = firstFailure(gDrawViewType_, v)) {
        CommonUtil::commonAlert("提示", *failure);
        return;
    }
    // Kind 3 repeats the first step's registration type, now with the password and details and an
    // empty code. The mobile number comes from the session, where openForm stored it. The
    // remaining kinds complete the details of an existing user.
    if (gDrawViewType_ == 3) {
        ns::Dictionary dict{{"type", "BPOS_注册"},
                            {"@手机号", Global::getLoginMobile()},
                            {"@密码", CommonUtil::md5_sign(v.pwd)},
                            {"@姓名", v.name},
                            {"@身份证号", v.idNo},
                            {"@短信验证码", ""},
                            {"@省份", v.province},
                            {"@城市", v.city},
                            {"@注册渠道", "CPOS"},
                            {"@注册终端编号", ""},
                            {"@访问凭证", "?"},
                            {"@返回用户编号", "?"},
                            {"@返回姓名", "?"},
                            {"@返回手机号", "?"},
                            {"@返回身份证号", "?"},
                            {"@@结果集1", "?"},
                            {"@备注1", "下一步进入"},
                            {"schema", "oem_personal"}};
        HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_注册"));
        return;
    }
    std::string name = v.name, idNo = v.idNo;
    // An identity already confirmed in the session wins over typed text, but only when both parts
    // are present. This is what fills the request for kind 2, which has no name or ID field and
    // would otherwise send both empty. With flag 1, a name and no ID number, the typed values are
    // sent.
    if (Global::getIdCardFlag() == 1 && !Global::getLoginName().empty() &&
        !Global::getShenfenNo().empty()) {
        name = Global::getLoginName();
        idNo = Global::getShenfenNo();
    }
    ns::Dictionary dict{{"type", "补全信息"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@姓名", name},
                        {"@身份证号", idNo},
                        {"@实名认证标识", std::to_string(Global::getIdCardFlag())},
                        {"@省份", v.province},
                        {"@城市", v.city},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "补全信息"));
}

void RegistInputViewController::onApiSucess(const ns::Dictionary& answer,
                                            const ns::Dictionary& requestDict) {
    const std::string type = response::type(answer);
    // An answer that is not accepted ends here, with the session unchanged and the form still
    // open.
    if (!answerAccepted(answer)) return;
    if (type == "补全信息") {
        // Only an identity that was actually sent becomes the session's.
        const std::string name = requestDict["@姓名"].stringValue();
        const std::string idNo = requestDict["@身份证号"].stringValue();
        // Both parts are required; if either is empty, the flag, name and number in the session
        // stay as they were.
        if (!name.empty() && !idNo.empty()) {
            Global::setIdCardFlag(1);
            Global::setShenfenNo(idNo);
            Global::setLoginName(name);
        }
    } else if (type == "BPOS_注册") {
        const ns::Value a(answer);
        Global::setLoginMobile(a["@返回手机号"].stringValue());
        Global::setUserGid(a["@返回用户编号"].stringValue());
        Global::setLoginFlag(a["@访问凭证"].stringValue());
        // A new registration starts with the flag at 0, so a later completion request would not
        // take the stored identity in place of typed text.
        Global::setIdCardFlag(0);
        Global::setShenfenNo(a["@返回身份证号"].stringValue());
        Global::setLoginName(a["@返回姓名"].stringValue());
        const ns::Value& rows = a["@@结果集1"];
        // Unlike openForm, a missing or empty result set does not stop the flow: the old user row
        // stays and the signing screen still opens.
        if (rows.array() && rows.count() > 0) Global::setUserInfoFlagDict(rows[std::size_t(0)]);
    } else {
        // Answers of other types must not reach the push below.
        return;
    }
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<RegistSignViewController>(), true);
}

// Overrides the base handling with nothing, so dismissing an alert has no further effect on this
// screen.
void RegistInputViewController::alertView(ui::AlertView*, long) {}

void RegistInputViewController::navBarLeftBtnForTVPAction() {
    // openForm creates a new form each time, so entries typed here do not come back when the user
    // goes forward again.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
