#include "app/MoreHomeViewController.h"

#include <utility>

#include "app/AppServices.h"
#include "app/LoginViewController.h"
#include "app/TerminalBinding.h"
#include "core/request/RequestEnvelope.h"
#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "payment/WebForPluginViewViewController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "records/AboutUsViewController.h"
#include "records/FXViewController.h"
#include "records/UpdatePwdViewController.h"

using namespace core;
using namespace payment;
using namespace records;

namespace app {

MoreHomeViewController::MoreHomeViewController()
    : versionCheck_({.address = VersionCheck::UpdateAddress::Answer,
                     .refusal = VersionCheck::Refusal::Closes,
                     .saysUpToDate = true,
                     .forcedButtonTitle = "更新"}) {
    setHttpResponse_Delegate(this);
}

void MoreHomeViewController::buildButtons() {
    // The page's buttons as its layout file had them: tag and title.
    const std::pair<int, const char*> buttons[] = {
        {1, "常见问题"}, {2, "客服热线"}, {3, "修改密码"},  {4, "检查更新"},  {5, "关于我们"},
        {6, "分享"},     {7, "我的POS"},  {11, "退出登录"}, {21, "更换账户"},
    };
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    double y = 20;
    for (const auto& [tag, title] : buttons) {
        auto b = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 36));
        b->setTag(tag);
        b->setTitle(title);
        b->setTitleColor(ui::Color::whiteColor());
        b->setBackgroundColor(tag > 10 ? ui::Color::colorWithRed(0.85, 0.2, 0.2)
                                       : ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255));
        b->layer().cornerRadius = 5;
        b->addTarget(
            [weak, this](ui::Control* sender) {
                if (auto alive = weak.lock()) btnAction(sender);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(b);
        y += 44;
    }
}

void MoreHomeViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle("更多");
    customNavBarView(ns::Value(ns::Array{}), ns::Value(), ns::Value(ns::Array{ns::Value("更多")}));
    setNavBarBtn_Detegate(this);
    buildButtons();
    CustomDrawView();
}

void MoreHomeViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void MoreHomeViewController::btnAction(ui::Control* sender) {
    if (!sender) return;
    auto* nav = navigationController();
    auto push = [nav](ui::ViewControllerPtr vc) {
        if (nav) nav->pushViewController(vc, true);
    };
    switch (sender->tag()) {
        case 1:
            push(std::make_shared<WebForPluginViewViewController>("常见问题", 0));
            break;
        case 2:
            hotlineView_ = app::callServiceHotline(*view());
            break;
        case 3:
            push(std::make_shared<UpdatePwdViewController>());
            break;
        case 4:
            req_checkVersion();
            break;
        case 5:
            push(std::make_shared<AboutUsViewController>());
            break;
        case 6:
            push(std::make_shared<FXViewController>());
            break;
        case 7:
            req_Banding();
            break;
        case 11:
            showAlert("是否退出登录", kLogoutAlertTag, "取消", {"确定"});
            break;
        case 21:
            showAlert("是否要更换账户", kLogoutAlertTag, "取消", {"确定"});
            break;
        default:
            break;
    }
}

void MoreHomeViewController::req_checkVersion() {
    ns::Dictionary dict =
        VersionCheck::request(core::RequestEnvelope::sessionRequest("版本号检查更新"));
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "版本号检查更新"));
}

void MoreHomeViewController::req_Banding() {
    ns::Dictionary dict =
        TerminalBinding::request(core::RequestEnvelope::sessionRequest("NPOS_用户绑定"));
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "NPOS_用户绑定"));
}

void MoreHomeViewController::showAlert(const std::string& message, int tag,
                                       const std::string& cancel, std::vector<std::string> others) {
    auto alert = std::make_shared<ui::AlertView>("提示", message, this, cancel, std::move(others));
    alert->setTag(tag);
    alert->show();
}

void MoreHomeViewController::onApiSucess(const ns::Dictionary& answerDict, const ns::Dictionary&) {
    const ns::Value answer(answerDict);
    const std::string type = response::type(answer);
    if (type == "版本号检查更新")
        versionCheck_.answer(answer, this);
    else if (type == "NPOS_用户绑定")
        TerminalBinding::answer(answer, navigationController(), this);
}

void MoreHomeViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void MoreHomeViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert || versionCheck_.alertView(alert, buttonIndex)) return;
    auto* nav = navigationController();
    switch (alert->tag()) {
        case kLogoutAlertTag:
            if (buttonIndex != kLogoutConfirmIndex) return;
            Global::logout();
            if (nav) nav->pushViewController(std::make_shared<LoginViewController>(), true);
            break;
        case kSessionExpiredAlertTag:
            if (nav) nav->pushViewController(std::make_shared<LoginViewController>(), true);
            break;
        default:
            break;
    }
}

}  // namespace app
