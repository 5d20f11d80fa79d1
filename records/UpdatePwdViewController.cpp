#include "records/UpdatePwdViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"

using namespace core;

namespace records {

namespace {

constexpr const char* kInterface = "重置密码";

// The first failing check's message, or "" when the three texts may be sent.
std::string validationMessage(const std::string& oldPwd, const std::string& newPwd,
                              const std::string& confirm) {
    auto strong = [](const std::string& s) {
        return s.size() >= 6 && CommonUtil::commonRegexPwd(s);
    };
    if (oldPwd.empty()) return "原密码不能为空，请填写后再进行操作";
    if (!CommonUtil::commonRegexPwd(oldPwd)) return "您输入的原密码格式有误，请确认后再次输入";
    if (newPwd.empty()) return "新密码不能为空，请填写后再进行操作";
    if (!strong(newPwd)) return "您输入的新密码格式有误，请确认后再次输入";
    if (confirm.empty()) return "确认新密码不能为空，请填写后再进行操作";
    if (!strong(confirm)) return "您输入的确认新密码格式有误，请确认后再次输入";
    if (confirm != newPwd) return "您两次输入的密码不一致，请确认后再进行操作";
    return "";
}

}  // namespace

UpdatePwdViewController::UpdatePwdViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

UpdatePwdViewController::~UpdatePwdViewController() {
    for (auto* f : {oldPwdTxt_.get(), tnewPwdTxt_.get(), confimPwdTxt_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
    if (singleTap_ && singleTap_->delegate() == this) singleTap_->setDelegate(nullptr);
}

void UpdatePwdViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    ui::View& root = *view();
    const double width = root.bounds().width();
    addLabel(root, ui::Rect(10, 10, 100, 20), "原密码");
    oldPwdTxt_ = addField(root, ui::Rect(10, 32, width - 20, 40), "请输入原密码", true);
    addLabel(root, ui::Rect(10, 80, 100, 20), "新密码");
    tnewPwdTxt_ = addField(root, ui::Rect(10, 102, width - 20, 40), "6-32位字母和数字组合", true);
    addLabel(root, ui::Rect(10, 150, 100, 20), "确认新密码");
    confimPwdTxt_ = addField(root, ui::Rect(10, 172, width - 20, 40), "请再次输入新密码", true);
    for (auto* f : {oldPwdTxt_.get(), tnewPwdTxt_.get(), confimPwdTxt_.get()}) f->setDelegate(this);
    confimPwdTxt_->setReturnKeyType(ui::ReturnKeyType::Done);

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto submit = addButton(root, ui::Rect(10, 230, width - 20, 40), "确认修改", kSubmitTag);
    submit->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) btnAction(sender);
        },
        ui::ControlEventTouchUpInside);
    CustomDrawView();

    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) dismissKeyboard();
    });
    singleTap_->setNumberOfTapsRequired(1);
    singleTap_->setDelegate(this);
    root.addGestureRecognizer(singleTap_);
}

void UpdatePwdViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    clearFields();
}

void UpdatePwdViewController::btnAction(ui::Control*) { req_updatePwd(); }

void UpdatePwdViewController::req_updatePwd() {
    dismissKeyboard();
    const std::string oldPwd = oldPwdTxt_->text();
    const std::string newPwd = tnewPwdTxt_->text();
    const std::string confirm = confimPwdTxt_->text();
    const std::string failure = validationMessage(oldPwd, newPwd, confirm);
    if (!failure.empty()) {
        CommonUtil::commonAlert("提示", failure);
        return;
    }
    const std::string newHash = CommonUtil::md5_sign(newPwd);
    ns::Dictionary dict{{"type", kInterface},
                        {"@手机号", Global::getLoginMobile()},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@原密码", CommonUtil::md5_sign(oldPwd)},
                        {"@新密码", newHash},
                        {"@确认新密码", newHash},
                        {"schema", "oem_personal"}};
    // Only the digests leave the screen; the typed texts go at once.
    clearFields();
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

void UpdatePwdViewController::dismissKeyboard() {
    for (auto* f : {oldPwdTxt_.get(), tnewPwdTxt_.get(), confimPwdTxt_.get()})
        if (f) f->resignFirstResponder();
}

void UpdatePwdViewController::clearFields() {
    for (auto* f : {oldPwdTxt_.get(), tnewPwdTxt_.get(), confimPwdTxt_.get()})
        if (f) f->setText("");
}

void UpdatePwdViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a, {kInterface})) return;
    auto alert = std::make_shared<ui::AlertView>("提示", "密码重置成功！", this, "确定",
                                                 std::vector<std::string>{});
    alert->setTag(kDoneAlertTag);
    alert->show();
}

void UpdatePwdViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void UpdatePwdViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void UpdatePwdViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kDoneAlertTag) {
        navBarLeftBtnForTVPAction();
        return;
    }
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

bool UpdatePwdViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

bool UpdatePwdViewController::textField(ui::TextField* field, ns::Range range,
                                        const std::string& replacement) {
    return field && passwordFieldTakes(*field, range, replacement);
}

bool UpdatePwdViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Control*>(v)) return false;
    return true;
}

}  // namespace records
