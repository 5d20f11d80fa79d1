#include "core/screens/UIViewControllerForTVP.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/request/RequestEnvelope.h"
#include "core/request/ResponseCode.h"
#include "core/screens/BarTitleFrame.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Strings.h"
#include "platform/system/Device.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ScrollView.h"

using namespace widgets;

namespace core {

namespace {

constexpr const char* kKeyboardWillChangeFrame = "UIKeyboardWillChangeFrameNotification";

// The OS version as a number ("7.1.2" -> 7.1).
double systemVersionNumber() { return std::strtod(sys::Device::systemVersion().c_str(), nullptr); }

std::string element(const ns::Value& array, std::size_t index) { return array[index].str(); }

// A custom button inside a container of the image's size, as the bar shows it.
std::shared_ptr<ui::View> barButtonContainer(const std::string& title, ui::ImagePtr image,
                                             ui::ImagePtr highlighted, bool titleHighlighted,
                                             std::function<void(ui::Control*)> action) {
    const ui::Size size = image ? image->size() : ui::Size{50, 30};
    auto container = std::make_shared<ui::View>(ui::Rect(0, 0, size.width, size.height));
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, size.width, size.height));
    button->addTarget(std::move(action), ui::ControlEventTouchUpInside);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    if (titleHighlighted) {
        button->setTitle(title, ui::ControlStateHighlighted);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    }
    button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(15));
    button->setBackgroundImage(image, ui::ControlStateNormal);
    button->setBackgroundImage(highlighted, ui::ControlStateHighlighted);
    container->addSubview(button);
    return container;
}

std::vector<ui::BarButtonItemPtr> withLeadingSpace(ui::BarButtonItemPtr item) {
    if (systemVersionNumber() > 7.0) {
        auto space = std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FixedSpace);
        space->setWidth(-10);
        return {space, std::move(item)};
    }
    return {std::move(item)};
}

// A name that stays inside the folder it is joined to.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

UIViewControllerForTVP::UIViewControllerForTVP() { initCustomPoint(); }

UIViewControllerForTVP::~UIViewControllerForTVP() {
    calnceRequest();
    // Nothing may call back into a screen that is gone: older posts, uploads, alerts, the
    // overlay and the position source all forget it. The engine itself never held the screen
    // (its delegate is the relay), so no call of its thread meets a half-destroyed screen.
    detachRequests();
    for (auto& alert : ui::AlertView::visibleAlerts())
        if (alert->delegate() == this) alert->setDelegate(nullptr);
    if (HUD_ && HUD_->delegate() == this) HUD_->setDelegate(nullptr);
    if (locationManager_ && locationManager_->delegate() == this)
        locationManager_->setDelegate(nullptr);
    if (keyboardObserved_) ns::NotificationCenter::defaultCenter().removeObserver(this);
}

// ---- view set-up and look ----

void UIViewControllerForTVP::loadView() {
    ui::ViewController::loadView();
    initCustomPoint();
    if (auto bg = ui::Image::imageNamed("mainBg"))
        view()->setBackgroundColor(ui::Color::colorWithPatternImage(bg));
}

void UIViewControllerForTVP::initCustomPoint() {
    X = 0;
    Y = 0;
    MarginLeft = 10;
    MarginRight = 10;
    MarginTop = 20;
    MarginBottom = 20;
    ButtonHeight = 40;
    ButtonWidth = 300;
    TextFieldHeight = 52;
}

int UIViewControllerForTVP::SwithUibuttonTagForBgImage(int tag) {
    if (tag < 10) return 0;
    return tag % 10;
}

int UIViewControllerForTVP::SwithUibuttonTag(int tag) {
    if (tag < 10) return 0;
    return tag / 10;
}

ui::Rect UIViewControllerForTVP::Get_margenBottom_frame(const ui::Rect& frame) const {
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    ui::Rect out = frame;
    out.origin.y = app.height() - 44 - MarginBottom - frame.height();
    return out;
}

void UIViewControllerForTVP::CustomDrawView() {
    initCustomPoint();
    const ui::Size mode = ui::Screen::mainScreen().currentModeSize();
    const bool tall = mode.width == 640 && mode.height == 1136;
    if (auto bg = ui::Image::imageNamed(tall ? "mainBg5" : "mainBg"))
        view()->setBackgroundColor(ui::Color::colorWithPatternImage(bg));
    if (!btnRedImg_) {
        if (auto red = ui::Image::imageNamed("btnRed"))
            btnRedImg_ = red->stretchableImageWithLeftCapWidth(60, 20);
        if (auto reded = ui::Image::imageNamed("btnReded"))
            btnRedImgHighlighted_ = reded->stretchableImageWithLeftCapWidth(60, 20);
    }
    const ui::Color labelColor = ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1);
    auto paint = [&](ui::View* v, bool topLevel) {
        if (auto* label = dynamic_cast<ui::Label*>(v)) {
            label->setTextColor(labelColor);
        } else if (auto* button = dynamic_cast<ui::Button*>(v)) {
            if (button->frame().width() > 270) {
                button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(18));
                if (SwithUibuttonTagForBgImage(button->tag()) == 1) {
                    button->setBackgroundImage(btnRedImg_, ui::ControlStateNormal);
                    button->setBackgroundImage(btnRedImgHighlighted_, ui::ControlStateHighlighted);
                }
                if (topLevel)
                    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
            }
        }
    };
    for (const auto& sub : view()->subviews()) {
        paint(sub.get(), true);
        if (dynamic_cast<ui::ScrollView*>(sub.get()))
            for (const auto& inner : sub->subviews()) paint(inner.get(), false);
    }
}

// ---- navigation bar ----

void UIViewControllerForTVP::customNavBarView(const ns::Value& leftArray,
                                              const ns::Value& rightArray,
                                              const ns::Value& titleArray) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto* self = this;
    auto guarded = [weak, self](void (UIViewControllerForTVP::*op)(ui::Control*)) {
        return [weak, self, op](ui::Control* sender) {
            if (auto alive = weak.lock()) (self->*op)(sender);
        };
    };
    if (leftArray.array()) {
        std::string title = element(leftArray, 0), image = element(leftArray, 1),
                    highlighted = element(leftArray, 2);
        if (title.empty()) title = "返回";
        if (image.empty()) image = "pos_nav_left_bar";
        if (highlighted.empty()) highlighted = "pos_nav_left_bared";
        auto container = barButtonContainer(title, ui::Image::imageNamed(image),
                                            ui::Image::imageNamed(highlighted), true,
                                            guarded(&UIViewControllerForTVP::leftBtnAction));
        navigationItem().setLeftBarButtonItems(
            withLeadingSpace(std::make_shared<ui::BarButtonItem>(container)));
    }
    if (rightArray.array()) {
        std::string title = element(rightArray, 0), image = element(rightArray, 1),
                    highlighted = element(rightArray, 2);
        if (image.empty()) image = "leftBtn";
        if (highlighted.empty()) highlighted = "leftBtned";
        auto container = barButtonContainer(title, ui::Image::imageNamed(image),
                                            ui::Image::imageNamed(highlighted), false,
                                            guarded(&UIViewControllerForTVP::rightBtnAction));
        navigationItem().setRightBarButtonItems(
            withLeadingSpace(std::make_shared<ui::BarButtonItem>(container)));
    }
    if (titleArray.array()) {
        const std::string text = element(titleArray, 0);
        const bool narrow = ns::utf16Length(text) <= 7;
        auto label = std::make_shared<ui::Label>(barTitleFrame(text));
        label->setText(text);
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clearColor());
        label->setFont(ui::Font::systemFontOfSize(narrow ? 22 : 20));
        navigationItem().setTitleView(label);
    }
    navigationItem().setHidesBackButton(true);
}

void UIViewControllerForTVP::leftBtnAction(ui::Control*) {
    if (navBarBtn_Detegate_) navBarBtn_Detegate_->navBarLeftBtnForTVPAction();
}

void UIViewControllerForTVP::rightBtnAction(ui::Control*) {
    if (navBarBtn_Detegate_) navBarBtn_Detegate_->navBarRightBtnForTVPAction();
}

ui::BarButtonItemPtr UIViewControllerForTVP::createLeftBarBtn() {
    auto image = ui::Image::imageNamed("pos_nav_left_bar");
    const ui::Size size = image ? image->size() : ui::Size{50, 30};
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, size.width, size.height));
    button->setBackgroundImage(image, ui::ControlStateNormal);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) leftBtnAction(sender);
        },
        ui::ControlEventTouchUpInside);
    return std::make_shared<ui::BarButtonItem>(button);
}

void UIViewControllerForTVP::keyBoardViewWillAppear() {
    auto& center = ns::NotificationCenter::defaultCenter();
    auto route = [this](const ns::Notification& n) { keyboardWillChangeFrame(n.userInfo); };
    const double version = systemVersionNumber();
    if (version < 5.0) {
        center.addObserver(this, ui::KeyboardWillShowNotification, route);
        center.addObserver(this, ui::KeyboardWillHideNotification, route);
    } else {
        center.addObserver(this, kKeyboardWillChangeFrame, route);
        if (version < 6.0) center.addObserver(this, ui::KeyboardWillShowNotification, route);
    }
    keyboardObserved_ = true;
}

void UIViewControllerForTVP::keyBoardViewWillDisappear() {
    auto& center = ns::NotificationCenter::defaultCenter();
    const double version = systemVersionNumber();
    if (version < 5.0) {
        center.removeObserver(this, ui::KeyboardWillShowNotification);
        center.removeObserver(this, ui::KeyboardWillHideNotification);
    } else {
        center.removeObserver(this, kKeyboardWillChangeFrame);
        if (version < 6.0) center.removeObserver(this, ui::KeyboardWillHideNotification);
    }
}

// ---- alerts and passwords ----

void UIViewControllerForTVP::UIAlert_util(const std::string& title, const std::string& msg) {
    auto alert = std::make_shared<ui::AlertView>(title, msg, nullptr, "确定");
    alert->show();
}

namespace {
template <class Answer>
bool accepted(const Answer& answer, std::initializer_list<std::string_view> types) {
    if (!response::succeeded(answer)) {
        UIViewControllerForTVP::UIAlert_util("提示", response::description(answer));
        return false;
    }
    if (types.size() == 0) return true;
    const std::string type = response::type(answer);
    return std::find(types.begin(), types.end(), type) != types.end();
}
}  // namespace

bool UIViewControllerForTVP::answerAccepted(const ns::Dictionary& answer,
                                            std::initializer_list<std::string_view> types) {
    return accepted(answer, types);
}

bool UIViewControllerForTVP::answerAccepted(const ns::Value& answer,
                                            std::initializer_list<std::string_view> types) {
    return accepted(answer, types);
}

std::string UIViewControllerForTVP::cryptLoginPwd(const std::optional<std::string>& text) {
    if (!text) return "";
    return CommonUtil::md5_sign(*text);
}

// ---- the merchant's own files ----

std::optional<std::string> UIViewControllerForTVP::userDirectory() {
    const std::string gid = Global::getUserGid();
    if (gid.empty() || !ns::Regex::fullMatch("[0-9A-Za-z_-]+", gid)) return std::nullopt;
    return ns::appendPathComponent(ns::documentsDirectory(), gid);
}

std::string UIViewControllerForTVP::createFileDirectories() {
    const auto dir = userDirectory();
    if (!dir) return "";
    bool isDir = false;
    if (!(ns::fileExists(*dir, &isDir) && isDir)) ns::createDirectories(*dir);
    return *dir;
}

ns::Array UIViewControllerForTVP::isHadUserPhotosFile() {
    const auto dir = userDirectory();
    if (!dir) return ns::Array{ns::Value(""), ns::Value("0")};
    bool isDir = false;
    const bool there = ns::fileExists(*dir, &isDir) && isDir;
    return ns::Array{ns::Value(*dir), ns::Value(there ? "1" : "0")};
}

std::string UIViewControllerForTVP::readFile(const std::string& fileName) {
    const auto dir = userDirectory();
    if (!dir || !isPlainFileName(fileName)) return "";
    return ns::readTextFile(ns::appendPathComponent(*dir, fileName)).value_or("");
}

bool UIViewControllerForTVP::writeFile(const std::string& oldStr, const std::string& newStr,
                                       const std::string& fileName) {
    const auto dir = userDirectory();
    if (!dir || !isPlainFileName(fileName)) return false;
    return ns::writeFileAtomically(ns::appendPathComponent(*dir, fileName), oldStr + newStr);
}

// ---- overlay and teardown ----

bool UIViewControllerForTVP::hudWasHidden(ProgressHUD* hud) {
    if (hud) hud->removeFromSuperview();
    if (!hud || hud == HUD_.get()) HUD_.reset();
    return true;
}

// ---- position fixes ----

void UIViewControllerForTVP::locationManager(LocationManager*, const Location* newFix,
                                             const Location*) {
    if (newFix)
        gCurrentLocation = *newFix;
    else
        gCurrentLocation.reset();
    char info[160] = "";
    char lon[48] = "";
    char lat[48] = "";
    if (newFix) {
        std::snprintf(info, sizeof info, "altitude:%f,longitude:%f,latitude:%f", newFix->altitude,
                      newFix->longitude, newFix->latitude);
        std::snprintf(lon, sizeof lon, "%f", newFix->longitude);
        std::snprintf(lat, sizeof lat, "%f", newFix->latitude);
    } else {
        std::snprintf(lon, sizeof lon, "%f", 0.0);
        std::snprintf(lat, sizeof lat, "%f", 0.0);
    }
    Global::setLocationInfoArray(ns::Array{ns::Value(info), ns::Value(lon), ns::Value(lat)});
}

void UIViewControllerForTVP::locationManagerDidFailWithError(LocationManager* manager, int code) {
    if (code == kLocationErrorDenied && ge_4_2() && manager) manager->stopUpdatingLocation();
}

void UIViewControllerForTVP::locationManagerDidChangeAuthorizationStatus(LocationManager* manager,
                                                                         int status) {
    if (!manager) return;
    if (status == kAuthorizationStatusNotDetermined || status == kAuthorizationStatusAuthorized)
        manager->startUpdatingLocation();
    else if (status == kAuthorizationStatusDenied)
        manager->stopUpdatingLocation();
}

// ---- request envelopes ----

ns::Dictionary& UIViewControllerForTVP::getReqParams(ns::Dictionary& dict, const std::string&) {
    return RequestEnvelope::completeCommonFields(dict, RequestEnvelope::Variant::MerchantScreen);
}

ns::Dictionary UIViewControllerForTVP::requestConnForReturnDict(ns::Dictionary& dict,
                                                                const std::string& queryType) {
    ns::Dictionary envelope =
        RequestEnvelope::build(dict, queryType, RequestEnvelope::Variant::MerchantScreen);
    requestDict_ = dict;
    requestDictText_ = envelope["req"].str();
    return envelope;
}

}  // namespace core
