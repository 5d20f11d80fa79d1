#include "records/ResetPwdViewController.h"

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"

using namespace core;

namespace records {

namespace {

constexpr const char* kInterface = "找回密码";

std::string validationMessage(const std::string& newPwd, const std::string& confirm) {
    const auto blank = [](const std::string& s) {
        return s.find_first_not_of(" \t") == std::string::npos;
    };
    if (blank(newPwd)) return "新密码不能为空，请填写后再进行操作";
    if (newPwd.size() < 6 || !CommonUtil::commonRegexPwd(newPwd))
        return "您输入的新密码格式有误，请确认后再次输入";
    if (confirm.empty()) return "确认新密码不能为空，请填写后再进行操作";
    if (!CommonUtil::commonRegexPwd(confirm)) return "您输入的确认新密码格式有误，请确认后再次输入";
    if (confirm != newPwd) return "您两次输入的密码不一致，请确认后再进行操作";
    return "";
}

}  // namespace

ResetPwdViewController::ResetPwdViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

ResetPwdViewController::~ResetPwdViewController() {
    for (auto* f : {pwdText_.get(), confimPwdText_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
}

void ResetPwdViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    ui::View& root = *view();
    const double width = root.bounds().width();
    addLabel(root, ui::Rect(10, 20, 100, 20), "新密码");
    pwdText_ = addField(root, ui::Rect(10, 42, width - 20, 44), "6-32位字母和数字组合", true);
    addLabel(root, ui::Rect(10, 96, 100, 20), "确认新密码");
    confimPwdText_ = addField(root, ui::Rect(10, 118, width - 20, 44), "请再次输入新密码", true);
    for (auto* f : {pwdText_.get(), confimPwdText_.get()}) f->setDelegate(this);
    quedingBtn_ = addButton(root, ui::Rect(10, 192, width - 20, 40), "确定", kConfirmTag);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    quedingBtn_->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) quedingBtnAction(sender);
        },
        ui::ControlEventTouchUpInside);
    CustomDrawView();
}

void ResetPwdViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    clearFields();
}

void ResetPwdViewController::clearFields() {
    for (auto* f : {pwdText_.get(), confimPwdText_.get()})
        if (f) f->setText("");
}

void ResetPwdViewController::dismissKeyboard() {
    for (auto* f : {pwdText_.get(), confimPwdText_.get()})
        if (f) f->resignFirstResponder();
}

void ResetPwdViewController::quedingBtnAction(ui::Control*) {
    dismissKeyboard();
    const std::string newPwd = pwdText_->text();
    const std::string confirm = confimPwdText_->text();
    const std::string failure = validationMessage(newPwd, confirm);
    if (!failure.empty()) {
        CommonUtil::commonAlert("提示", failure);
        return;
    }
    const std::string hash = CommonUtil::md5_sign(newPwd);
    ns::Dictionary dict{{"type", kInterface},      {"@手机号", Global::getLoginMobile()},
                        {"@身份证号", ""},         {"@短信验证码", smsCode_},
                        {"@新密码", hash},         {"@确认新密码", hash},
                        {"schema", "oem_personal"}};
    // Only the digest leaves the screen; the typed texts go at once.
    clearFields();
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

void ResetPwdViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a, {kInterface})) return;
    Global::setLoginMobile("");
    auto alert = std::make_shared<ui::AlertView>("提示", "修改成功", this, "确定",
                                                 std::vector<std::string>{});
    alert->setTag(kDoneAlertTag);
    alert->show();
}

void ResetPwdViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void ResetPwdViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ResetPwdViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert || alert->tag() != kDoneAlertTag) {
        UIViewControllerForTVP::alertView(alert, buttonIndex);
        return;
    }
    auto* nav = navigationController();
    if (!nav) return;
    const auto stack = nav->viewControllers();
    for (const auto& vc : stack) {
        if (vc && ScreenRegistry::is(ScreenName::Login, *vc)) {
            nav->popToViewController(vc.get(), true);
            return;
        }
    }
}

bool ResetPwdViewController::textField(ui::TextField* field, ns::Range range,
                                       const std::string& replacement) {
    return field && passwordFieldTakes(*field, range, replacement);
}

}  // namespace records
