#include "app/LoginViewController.h"

#include <algorithm>
#include <cmath>

#include "app/AppServices.h"
#include "app/LoginRouter.h"
#include "app/ViewController.h"
#include "core/client/HttpClient.h"
#include "core/request/LoginRequest.h"
#include "core/request/POSApi.h"
#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/RegistInfoViewController.h"
#include "merchant/RegistInputViewController.h"
#include "merchant/RegistSignViewController.h"
#include "merchant/VerifyViewController.h"
#include "photos/UploadImageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "records/ForgetPwdViewController.h"

using namespace core;
using namespace merchant;
using namespace photos;
using namespace records;

namespace app {

namespace {

const ui::Color kLabelColor = ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255);

using app::flagValue;

std::string removeBlanks(std::string s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

ns::Dictionary reviewParams(const char* kind) {
    return ns::Dictionary{{"@验证类型", kind},
                          {"@验证付款卡号", ""},
                          {"@商户名称", ""},
                          {"@商铺地址", ""},
                          {"@经营期限", ""}};
}

std::shared_ptr<RegistInputViewController> registInput(int kind) {
    auto vc = std::make_shared<RegistInputViewController>();
    vc->setGDrawViewType(kind);
    return vc;
}

std::shared_ptr<VerifyViewController> review(const char* kind) {
    auto vc = std::make_shared<VerifyViewController>();
    vc->setParamDict(reviewParams(kind));
    return vc;
}

// The photo step's slots: identity card front and back, then the portrait.
std::shared_ptr<UploadImageViewController> photoStep() {
    constexpr int kIdCardFront = 3, kIdCardBack = 4, kPortrait = 2;
    auto vc = std::make_shared<UploadImageViewController>();
    vc->setInfoTakeTypeArray(
        ns::Array{ns::Value(kIdCardFront), ns::Value(kIdCardBack), ns::Value(kPortrait)});
    vc->setInfoLeftArray(
        ns::Array{ns::Value("uploadIdcard"), ns::Value("uploadIdcard"), ns::Value("uploadPhoto")});
    vc->setInfoTitleArray(ns::Array{ns::Value("点击拍摄二代身份证正面"),
                                    ns::Value("点击拍摄二代身份证反面"),
                                    ns::Value("点击拍摄真实头像")});
    vc->setInfoErrorArray(ns::Array{ns::Value("请先拍摄二代身份证正面"),
                                    ns::Value("请先拍摄二代身份证反面"),
                                    ns::Value("请先拍摄真实头像")});
    vc->setParamDict(reviewParams("pandu_improve"));
    return vc;
}

// The screen a route names, set up from the login row.
ui::ViewControllerPtr screenFor(LoginRouter::Screen screen, const ns::Value& row) {
    switch (screen) {
        case LoginRouter::Screen::Home: {
            auto home = std::make_shared<app::ViewController>();
            home->setPosCount(row["绑定个数"].stringValue());
            return home;
        }
        case LoginRouter::Screen::RegionForm:
            return registInput(LoginRouter::kRegionForm);
        case LoginRouter::Screen::SignatureReview:
            return review("register_sign");
        case LoginRouter::Screen::Signature:
            return std::make_shared<RegistSignViewController>();
        case LoginRouter::Screen::PhotoReview:
            return review("pandu_improve");
        case LoginRouter::Screen::Photos:
            return photoStep();
        case LoginRouter::Screen::DetailsForm:
            break;
    }
    return registInput(LoginRouter::kDetailsForm);
}

}  // namespace

LoginViewController::LoginViewController()
    : versionCheck_({.address = VersionCheck::UpdateAddress::Answer,
                     .refusal = VersionCheck::Refusal::EndsApplication,
                     .saysUpToDate = false,
                     .forcedButtonTitle = "确定"}) {
    setHttpResponse_Delegate(this);
}

LoginViewController::~LoginViewController() {
    auto& center = ns::NotificationCenter::defaultCenter();
    if (keyboardObserved_) {
        center.removeObserver(this, ui::KeyboardWillShowNotification);
        center.removeObserver(this, ui::KeyboardWillHideNotification);
    }
    if (userNameTxt_ && userNameTxt_->delegate() == this) userNameTxt_->setDelegate(nullptr);
    if (pwdTxt_ && pwdTxt_->delegate() == this) pwdTxt_->setDelegate(nullptr);
    if (singleTap_ && singleTap_->delegate() == this) singleTap_->setDelegate(nullptr);
    if (locationManager()) locationManager()->stopUpdatingLocation();
}

// ---- layout ----

void LoginViewController::buildView() {
    ui::View* root = view().get();
    const double width = root->bounds().width();

    auto logo = std::make_shared<ui::ImageView>(ui::Image::imageNamed("logo"));
    const ui::Size logoSize = logo->image() ? logo->image()->size() : ui::Size{120, 60};
    logo->setFrame(ui::Rect((width - logoSize.width) / 2, 60, logoSize.width, logoSize.height));
    root->addSubview(logo);

    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 170, width, 300));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    scrollView_->setShowsVerticalScrollIndicator(false);
    root->addSubview(scrollView_);

    auto field = [&](double y, const std::string& placeholder) {
        auto f = std::make_shared<ui::TextField>(ui::Rect(20, y, width - 40, 44));
        f->setPlaceholder(placeholder);
        f->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(ui::Color::whiteColor());
        f->setFont(ui::Font::systemFontOfSize(16));
        f->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        scrollView_->addSubview(f);
        return f;
    };
    userNameTxt_ = field(10, "请输入手机号码");
    userNameTxt_->setKeyboardType(ui::KeyboardType::NumberPad);
    pwdTxt_ = field(64, "请输入登录密码");
    pwdTxt_->setSecureTextEntry(true);
    pwdTxt_->setReturnKeyType(ui::ReturnKeyType::Done);

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto action = [weak, this](ui::Control* sender) {
        if (auto alive = weak.lock()) btnAction(sender);
    };

    checkImageView_ = std::make_shared<ui::ImageView>(ui::Rect(22, 122, 18, 18));
    checkImageView_->setImage(ui::Image::imageNamed("duigou"));
    checkImageView_->setBackgroundColor(ui::Color::whiteColor());
    checkImageView_->layer().borderWidth = 1;
    checkImageView_->layer().borderColor = kLabelColor;
    checkImageView_->setTag(kBoxUnchecked);
    scrollView_->addSubview(checkImageView_);
    checkBtn_ = std::make_shared<ui::Button>(ui::Rect(20, 116, 120, 30));
    checkBtn_->setTag(kCheckBoxTag);
    checkBtn_->setTitle("记住密码");
    checkBtn_->setTitleColor(kLabelColor);
    checkBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    checkBtn_->setContentEdgeInsets({0, 26, 0, 0});
    checkBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    checkBtn_->addTarget(action, ui::ControlEventTouchUpInside);
    scrollView_->addSubview(checkBtn_);

    forgetBtn_ = std::make_shared<ui::Button>(ui::Rect(width - 120, 116, 100, 30));
    forgetBtn_->setTag(kForgetTag);
    forgetBtn_->setTitle("忘记密码？");
    forgetBtn_->setTitleColor(kLabelColor);
    forgetBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    forgetBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    forgetBtn_->addTarget(action, ui::ControlEventTouchUpInside);
    scrollView_->addSubview(forgetBtn_);

    auto bigButton = [&](double y, const std::string& title, int tag) {
        auto b = std::make_shared<ui::Button>(ui::Rect(10, y, width - 20, 40));
        b->setTag(tag);
        b->setTitle(title);
        b->setTitleColor(ui::Color::whiteColor());
        b->setBackgroundColor(tag == kLoginTag ? ui::Color::colorWithRed(0.85, 0.2, 0.2)
                                               : ui::Color::colorWithRed(0.95, 0.6, 0.1));
        b->layer().cornerRadius = 5;
        b->addTarget(action, ui::ControlEventTouchUpInside);
        scrollView_->addSubview(b);
        return b;
    };
    // Wider than 270 points: the base class paints the red background image on tag 11.
    loginBtn_ = bigButton(160, "登录", kLoginTag);
    registBtn_ = bigButton(212, "注册", kRegistTag);
}

// ---- life cycle ----

void LoginViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    buildView();
    CustomDrawView();

    // 1. The web-address table is loaded once per process.
    const ns::Value table = Global::getWebAddressArray();
    if (table.count() == 0) {
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        ns::RunLoop::main().perform([weak] {
            if (auto self = std::dynamic_pointer_cast<LoginViewController>(weak.lock()))
                self->req_init();
        });
    }

    // 2. Background at the back.
    // The view already lies below the status bar: the background starts at its top.
    const ui::Rect appFrame = ui::Screen::mainScreen().applicationFrame();
    auto bg = std::make_shared<ui::ImageView>(ui::Rect(0, 0, appFrame.width(), appFrame.height()));
    bg->setImage(ui::Image::imageNamed("mainBgForLogin"));
    bg->setBackgroundColor(ui::Color::clearColor());
    view()->insertSubview(bg, 0);

    // 3.
    if (app::isFullScreenSystem()) {
        ui::Rect f = scrollView_->frame();
        f.origin.y -= 15;
        scrollView_->setFrame(f);
    }
    inputViewFrame_ = scrollView_->frame();

    // 4.
    userNameTxt_->setDelegate(this);
    pwdTxt_->setDelegate(this);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    userNameTxt_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) mobileTextMayHaveChanged();
        },
        ui::ControlEventEditingChanged);
    observingMobile_ = true;
    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) doSingleTap();
    });
    singleTap_->setNumberOfTapsRequired(1);
    singleTap_->setDelegate(this);
    view()->addGestureRecognizer(singleTap_);

    // 5. Remembered login.
    const app::RememberedLogin saved = app::rememberedLogin();
    if (!saved.userName.empty() && !saved.passwordHash.empty()) {
        setMobileText(CommonUtil::getMobileNumberByCustom(saved.userName));
        pwdTxt_->setText(kPlaceholderPassword);
        pwdTxt_->setTag(kPwdTagPlaceholder);
        checkImageView_->setTag(kBoxUnchecked);
        setCheckStatus();
    }

    // 6. Position fixes for the requests' common fields.
    auto manager = std::make_shared<LocationManager>();
    manager->setDelegate(this);
    setLocationManager(manager);
    manager->startUpdatingLocation();

    // 7.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    auto& defaults = ns::UserDefaults::standard();
    defaults.setBool(true, "everLaunched");
    defaults.setBool(true, "firstLaunch");
}

void LoginViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    center.addObserver(this, ui::KeyboardWillShowNotification,
                       [weak, this](const ns::Notification& n) {
                           if (auto alive = weak.lock()) keyboardWasShown(n.userInfo);
                       });
    center.addObserver(this, ui::KeyboardWillHideNotification,
                       [weak, this](const ns::Notification& n) {
                           if (auto alive = weak.lock()) keyboardWillBeHidden(n.userInfo);
                       });
    keyboardObserved_ = true;
}

void LoginViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
}

void LoginViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
    keyboardObserved_ = false;
}

void LoginViewController::viewDidDisappear(bool animated) {
    UIViewControllerForTVP::viewDidDisappear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void LoginViewController::viewDidLayoutSubviews() { app::alignWithTopLayoutGuide(*this); }

// ---- requests ----

void LoginViewController::req_init() {
    ns::Dictionary dict =
        VersionCheck::request(ns::Dictionary{{"type", "初始化"}, {"schema", "oem_personal"}});
    HUDHideWithHTTPReq(requestConnForReturnDict(dict, "初始化"));
}

void LoginViewController::req_init2() {
    POSApi api;
    auto client = std::make_shared<HttpClient>();
    client->httpRequest(api.req_init(), view().get(), false, true, {}, {}, nullptr);
}

void LoginViewController::req_login() {
    const std::string mobile = CommonUtil::getMobileNumberByNomal(userNameTxt_->text());
    const std::string typed = pwdTxt_->text();
    const bool ok = CommonUtil::commonValidate(
        ns::Array{ns::Value(mobile), ns::Value(typed)}, {"^\\d{11}$", "PWD"},
        {"手机号码不能为空，请填写后再进行操作", "登录密码不能为空，请填写后再进行操作"},
        {"您输入的手机号码格式有误，请确认后再次输入",
         "您输入的登录密码格式有误，请确认后再次输入"});
    if (!ok) return;
    const std::string pwd = pwdTxt_->tag() == kPwdTagEdited ? CommonUtil::md5_sign(typed)
                                                            : app::rememberedLogin().passwordHash;
    ns::Dictionary dict = loginRequest(mobile, pwd, LoginSchemaAt::AfterType);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_登录"));
}

// ---- buttons ----

void LoginViewController::btnAction(ui::Control* sender) {
    if (!sender) return;
    auto* nav = navigationController();
    switch (sender->tag()) {
        case kCheckBoxTag:
            setCheckStatus();
            break;
        case kLoginTag:
            req_login();
            break;
        case kRegistTag:
            if (nav) nav->pushViewController(std::make_shared<RegistInfoViewController>(), true);
            break;
        case kForgetTag:
            if (nav) nav->pushViewController(std::make_shared<ForgetPwdViewController>(), false);
            break;
        default:
            break;
    }
}

void LoginViewController::setCheckStatus() {
    const bool checked = checkImageView_->tag() != kBoxChecked;
    checkImageView_->setTag(checked ? kBoxChecked : kBoxUnchecked);
    checkImageView_->setImage(ui::Image::imageNamed(checked ? "duigoued" : "duigou"));
    checkImageView_->setBackgroundColor(checked ? kLabelColor : ui::Color::whiteColor());
}

void LoginViewController::savePwd(const std::string& userName, const std::string& pwd) {
    if (checkImageView_ && checkImageView_->tag() == kBoxChecked)
        app::saveRememberedLogin(userName, pwd);
    else
        app::saveRememberedLogin("", "");
}

// ---- the router ----

void LoginViewController::loginToView(const ns::Dictionary& answer, const ns::Dictionary& reqDict) {
    const ns::Value a(answer);
    Global::setCheckFlag(flagValue(a["@审核标识"]));
    Global::setLoginMobile(a["@返回手机号"].stringValue());
    Global::setUserGid(a["@返回用户编号"].stringValue());
    Global::setLoginFlag(a["@访问凭证"].stringValue());
    Global::setShenfenNo(a["@返回身份证号"].stringValue());
    Global::setLoginName(a["@返回姓名"].stringValue());
    savePwd(a["@返回手机号"].stringValue(), reqDict.get("@密码").stringValue());

    const ns::Value& rows = a["@@结果集1"];
    if (rows.count() == 0 || !rows.array()) return;
    const ns::Value row = rows[std::size_t(0)];
    Global::setUserInfoFlagDict(row);
    const LoginRouter::Flags flags{flagValue(row["信息补全标识"]), flagValue(row["实名认证标识"]),
                                   flagValue(row["注册签字标识"]),
                                   flagValue(row["自拍照_身份证号审核标识"])};
    Global::setNewtieFlag(flagValue(row["提升额度标识"]));
    Global::setIdCardFlag(flags.R);
    Global::setNeedPhotoFlag(ns::Value(row["上传必要照片标识"].stringValue()));
    const ns::Value& retake = row["重拍照片"];
    Global::setReTakePhotosStr(retake.isNilOrNull() || retake.stringValue().empty()
                                   ? std::string("全部")
                                   : retake.stringValue());
    const ns::Value& photos = row["照片中间URL"];
    Global::setPhotosURLStr(photos.isNilOrNull() || photos.stringValue().empty()
                                ? std::string("0")
                                : photos.stringValue());
    Global::setCheckTakePhotoTypeStr(row["验证拍照类型"].stringValue());

    const LoginRouter::Rule& rule = LoginRouter::route(flags);
    if (auto* nav = navigationController())
        nav->pushViewController(screenFor(rule.screen, row), rule.animated);
}

// ---- keyboard ----

void LoginViewController::keyboardWasShown(const ns::Value&) {
    if (!activeField_ || !scrollView_) return;
    const double extra = app::systemVersionNumber() >= 7.0 ? 20 : 0;
    // The login button stays visible above the keyboard with the field being edited.
    double below = activeField_->frame().maxY();
    if (loginBtn_) below = std::max(below, loginBtn_->frame().maxY());
    const double bottom = std::trunc(scrollView_->frame().y() + below + extra);
    const double limit = std::trunc(view()->frame().height() - ui::KeyboardHeight);
    if (bottom <= limit) return;
    auto scroll = scrollView_;
    ui::View::animateWithDuration(0.25, [scroll, bottom, limit] {
        ui::Rect f = scroll->frame();
        f.origin.y -= bottom - limit;
        scroll->setFrame(f);
    });
}

void LoginViewController::keyboardWillBeHidden(const ns::Value&) {
    if (!scrollView_) return;
    auto scroll = scrollView_;
    const ui::Rect frame = inputViewFrame_;
    ui::View::animateWithDuration(0.25, [scroll, frame] { scroll->setFrame(frame); });
}

void LoginViewController::doSingleTap() {
    userNameTxt_->resignFirstResponder();
    pwdTxt_->resignFirstResponder();
}

// ---- text fields ----

void LoginViewController::textFieldDidBeginEditing(ui::TextField* field) {
    activeField_ = field;
    if (field == userNameTxt_.get()) {
        setMobileText(removeBlanks(field->text()));
    } else if (field == pwdTxt_.get()) {
        field->setTag(kPwdTagEdited);
    }
}

void LoginViewController::textFieldDidEndEditing(ui::TextField* field) {
    activeField_ = nullptr;
    if (field == userNameTxt_.get())
        setMobileText(CommonUtil::getMobileNumberByCustom(field->text()));
}

bool LoginViewController::textFieldShouldReturn(ui::TextField*) {
    userNameTxt_->resignFirstResponder();
    pwdTxt_->resignFirstResponder();
    return true;
}

bool LoginViewController::textField(ui::TextField* field, ns::Range range,
                                    const std::string& replacement) {
    std::string text = field->text();
    bool allowed;
    if (field == userNameTxt_.get())
        allowed =
            CommonUtil::Custom_textField(text, range, replacement, 11, false, true, false, false);
    else if (field == pwdTxt_.get())
        allowed =
            CommonUtil::Custom_textField(text, range, replacement, 32, false, true, true, false);
    else
        allowed =
            CommonUtil::Custom_textField(text, range, replacement, 32, false, false, false, false);
    if (!allowed && text != field->text()) {
        // A paste cut to the maximum length.
        if (field == userNameTxt_.get())
            setMobileText(text);
        else
            field->setText(text);
    }
    return allowed;
}

bool LoginViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Control*>(v)) return false;
    return true;
}

void LoginViewController::setMobileText(const std::string& text) {
    userNameTxt_->setText(text);
    mobileTextMayHaveChanged();
}

void LoginViewController::mobileTextMayHaveChanged() {
    if (!observingMobile_) return;
    const std::string now = userNameTxt_->text();
    const auto old = observedMobileText_;
    observedMobileText_ = now;
    observeMobileText(old, now);
}

void LoginViewController::observeMobileText(const std::optional<std::string>& oldText,
                                            const std::string& newText) {
    if (!oldText) return;
    if (removeBlanks(*oldText) != removeBlanks(newText)) pwdTxt_->setText("");
}

// ---- answers ----

void LoginViewController::showAlert(const std::string& title, const std::string& message, int tag,
                                    const std::string& cancel, std::vector<std::string> others) {
    auto alert = std::make_shared<ui::AlertView>(title, message, this, cancel, std::move(others));
    alert->setTag(tag);
    alert->show();
}

void LoginViewController::onApiSucess(const ns::Dictionary& answer,
                                      const ns::Dictionary& requestDict) {
    respDic_ = answer;
    reqDic_ = requestDict;
    const ns::Value a(answer);
    const std::string type = response::type(a);
    const std::string code = response::code(a);
    if (type == "BPOS_登录") {
        if (code == core::response::kSuccess) {
            loginToView(answer, requestDict);
        } else if (code == core::response::kConfirmationAsked) {
            showAlert("提示信息", response::description(a), kConfirmLoginAlertTag, "", {"确定"});
        } else {
            UIAlert_util("提示", response::description(a));
        }
    } else if (type == "初始化") {
        if (code == core::response::kSuccess) {
            const ns::Value& rows = a["@@结果集1"];
            if (rows.array() && rows.count() > 0) Global::setWebAddressArray(rows[std::size_t(0)]);
        }
        versionCheck_.answer(a, this);
    }
}

void LoginViewController::onApiFailure(const ns::Dictionary& failure, const ns::Dictionary&) {
    (void)failure.get("code").intValue();  // the base class has shown its alert
}

void LoginViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert || versionCheck_.alertView(alert, buttonIndex)) return;
    if (alert->tag() == kConfirmLoginAlertTag)
        loginToView(respDic_, reqDic_);
    else
        UIViewControllerForTVP::alertView(alert, buttonIndex);
}

}  // namespace app
