#include "app/MoreHomeViewController.h"

#include <utility>

#include "app/AppServices.h"
#include "app/LoginViewController.h"
#include "core/session/Global.h"
#include "payment/WebForPluginViewViewController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/BangDingPOSViewController.h"
#include "reader/screens/POSManageViewController.h"
#include "records/AboutUsViewController.h"
#include "records/FXViewController.h"
#include "records/UpdatePwdViewController.h"

MoreHomeViewController::MoreHomeViewController() { setHttpResponse_Delegate(this); }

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
            hotlineView_ = appshell::callServiceHotline(*view());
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
    ns::Dictionary dict{{"type", "版本号检查更新"},
                        {"schema", "oem_personal"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()}};
    for (const char* key :
         {"@是否新版本", "@是否强制更新", "@描述", "@返回版本名", "@下载地址", "@@结果集1"})
        dict.set(key, "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "版本号检查更新"));
}

void MoreHomeViewController::req_Banding() {
    ns::Dictionary dict{{"type", "NPOS_用户绑定"},
                        {"schema", "oem_personal"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@绑定个数", "?"},
                        {"@@结果集1", "?"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "NPOS_用户绑定"));
}

void MoreHomeViewController::showAlert(const std::string& message, int tag,
                                       const std::string& cancel, std::vector<std::string> others,
                                       bool withDelegate) {
    auto alert = std::make_shared<ui::AlertView>("提示", message, withDelegate ? this : nullptr,
                                                 cancel, std::move(others));
    alert->setTag(tag);
    alert->show();
}

void MoreHomeViewController::onApiSucess(const ns::Dictionary& answerDict, const ns::Dictionary&) {
    const ns::Value answer(answerDict);
    const std::string type = answer["@返回接口类型"].stringValue();
    const bool ok = answer["@请求响应码"].stringValue() == "0000";
    if (type == "版本号检查更新") {
        if (!ok) {
            showAlert(answer["@请求响应描述"].stringValue(), kPlainAlertTag, "确定", {});
            return;
        }
        updateURL_ = answer["@下载地址"].stringValue();
        if (ns::Value(answer["@是否新版本"].stringValue()).intValue() != 0)
            showAlert("当前为最新版本", 0, "确定", {}, false);
        else if (ns::Value(answer["@是否强制更新"].stringValue()).intValue() == 1)
            showAlert(answer["@描述"].stringValue(), kForcedUpdateAlertTag, "更新", {});
        else
            showAlert(answer["@描述"].stringValue(), kOptionalUpdateAlertTag, "更新", {"取消"});
    } else if (type == "NPOS_用户绑定") {
        auto* nav = navigationController();
        if (!ok) {
            showAlert(answer["@请求响应描述"].stringValue(), kPlainAlertTag, "确定", {});
        } else if (answer["@绑定个数"].stringValue() == "0") {
            auto vc = std::make_shared<BangDingPOSViewController>();
            vc->setBJFlag("B");
            if (nav) nav->pushViewController(vc, true);
        } else {
            auto vc = std::make_shared<POSManageViewController>();
            vc->setPosArray(answer["@@结果集1"]);
            if (nav) nav->pushViewController(vc, true);
        }
    }
}

void MoreHomeViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void MoreHomeViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    auto* nav = navigationController();
    switch (alert->tag()) {
        case kLogoutAlertTag:
            if (buttonIndex != 1) return;
            Global::logout();
            if (nav) nav->pushViewController(std::make_shared<LoginViewController>(), true);
            break;
        case kForcedUpdateAlertTag:
            appshell::openAllowedURL(updateURL_);
            appshell::exitApplication(0);
            break;
        case kOptionalUpdateAlertTag:
            if (buttonIndex == 0) appshell::openAllowedURL(updateURL_);
            break;
        case kSessionExpiredAlertTag:
            if (nav) nav->pushViewController(std::make_shared<LoginViewController>(), true);
            break;
        default:
            break;
    }
}
