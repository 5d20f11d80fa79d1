/*
 * Logs a merchant in and stores the resulting session in Global, where other code reads it. A tap
 * on the button passes the typed number and password to login(), which sends the request. The
 * answer comes back to onApiSucess(), which stores the session values first and then tells the
 * owner through the loggedIn_ callback.
 */
#include "tools/plugin-host/HostLoginViewController.h"

#include "core/request/LoginRequest.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/Font.h"

namespace pluginhost {

using core::Global;

HostLoginViewController::HostLoginViewController(LoggedIn loggedIn)
    : loggedIn_(std::move(loggedIn)) {
    // Makes this object the receiver of its own requests' answers.
    setHttpResponse_Delegate(this);
}

void HostLoginViewController::viewDidLoad() {
    core::UIViewControllerForTVP::viewDidLoad();
    setTitle("登录平台");
    const double width = view()->bounds().width();
    // The frames are worked out once from the width at load. The fields are 44 high, so the one at
    // 20 ends at 64 and the next starts at 74.
    auto field = [&](double y, const std::string& placeholder) {
        auto f = std::make_shared<ui::TextField>(ui::Rect(20, y, width - 40, 44));
        f->setPlaceholder(placeholder);
        f->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(ui::Color::whiteColor());
        f->setFont(ui::Font::systemFontOfSize(16));
        view()->addSubview(f);
        return f;
    };
    mobile_ = field(20, "商户手机号码");
    mobile_->setKeyboardType(ui::KeyboardType::NumberPad);
    password_ = field(74, "登录密码");
    password_->setSecureTextEntry(true);
    button_ = std::make_shared<ui::Button>(ui::Rect(20, 136, width - 40, 42));
    button_->setTitle("登录");
    button_->setTitleColor(ui::Color::whiteColor());
    button_->setBackgroundColor(ui::Color::colorWithRed(0.85, 0.2, 0.2));
    // The screen owns the button and the button owns this handler, so a strong pointer here would
    // be a cycle that keeps the screen alive.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) login(mobile_->text(), password_->text());
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(button_);
}

void HostLoginViewController::login(const std::string& mobile, const std::string& password) {
    // The application's login request, with the password as its hash.
    ns::Dictionary dict =
        core::loginRequest(core::CommonUtil::getMobileNumberByNomal(mobile),
                           core::CommonUtil::md5_sign(password), core::LoginSchemaAt::AfterType);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_登录"));
}

void HostLoginViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // An answer that is not accepted ends here, with the session in Global as it was and the owner
    // not told.
    if (!answerAccepted(answer, {"BPOS_登录"})) return;
    const ns::Value a(answer);
    Global::setUserGid(a["@返回用户编号"].stringValue());
    Global::setLoginFlag(a["@访问凭证"].stringValue());
    Global::setLoginMobile(a["@返回手机号"].stringValue());
    // Called last, so a listener already finds the whole session in place. An empty callback is
    // allowed.
    if (loggedIn_) loggedIn_(Global::getUserGid());
}

}  // namespace pluginhost
