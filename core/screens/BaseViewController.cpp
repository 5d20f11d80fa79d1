#include "core/screens/BaseViewController.h"

#include <cmath>
#include <cstdio>

#include "core/screens/BarTitleFrame.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "core/util/Base64Codec.h"
#include "core/util/CommonUtil.h"
#include "core/util/NewUUID.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Device.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

using namespace widgets;

namespace core {

namespace {

std::string& tempGapiTypeText() {
    static std::string v;
    return v;
}

std::string& globalIpText() {
    static std::string v;
    return v;
}

// The text's characters one by one (UTF-16 units, as the platform's text fields count).
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (char16_t u : ns::toUtf16(text)) out.push_back(ns::toUtf8(std::u16string_view(&u, 1)));
    return out;
}

bool eachMatches(const std::string& text, const char* pattern) {
    const auto chars = characters(text);
    if (chars.empty()) return false;
    for (const auto& c : chars)
        if (!ns::Regex::fullMatch(pattern, c)) return false;
    return true;
}

constexpr const char* kIdeograph = "^[\\u4e00-\\u9fa5]$";

const ui::AffineTransform& closedTransform() {
    static const ui::AffineTransform t = ui::AffineTransform::makeScale(0.6, 0.01).concat(
        ui::AffineTransform::makeTranslation(-70, -80));
    return t;
}

}  // namespace

BaseViewController::BaseViewController() : db_(std::make_shared<Db>()) { db_->open(); }

BaseViewController::~BaseViewController() {
    if (HUD_ && HUD_->delegate() == this) HUD_->setDelegate(nullptr);
    if (coverView_) coverView_->removeFromSuperview();
    if (numberImgView_) numberImgView_->removeFromSuperview();
}

void BaseViewController::loadView() {
    ui::ViewController::loadView();
    view()->setBackgroundColor(ui::Color::colorWithRed(238.0 / 255, 237.0 / 255, 235.0 / 255, 1));
    auto image = ui::Image::imageNamed(kBackImage);
    const ui::Size size = image ? image->size() : ui::Size{50, 30};
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, size.width, size.height));
    button->setBackgroundImage(image, ui::ControlStateNormal);
    button->setBackgroundImage(ui::Image::imageNamed(kBackImageSelected),
                               ui::ControlStateHighlighted);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleEdgeInsets(ui::EdgeInsets{0, 15, 0, 8});
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) navBarLeftBtnAction();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

// ---- navigation bar ----

std::shared_ptr<ui::View> BaseViewController::barContainer(
    const std::string& normal, const std::string& highlighted,
    void (BaseViewController::*action)(ui::Control*)) {
    auto image = ui::Image::imageNamed(normal);
    const ui::Size size = image ? image->size() : ui::Size{50, 30};
    auto container = std::make_shared<ui::View>(ui::Rect(0, 0, size.width, size.height));
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, size.width, size.height));
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(15));
    button->setBackgroundImage(image, ui::ControlStateNormal);
    button->setBackgroundImage(ui::Image::imageNamed(highlighted), ui::ControlStateHighlighted);
    button->setTitleEdgeInsets(ui::EdgeInsets{0, 15, 0, 8});
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak, this, action](ui::Control* sender) {
            if (auto alive = weak.lock()) (this->*action)(sender);
        },
        ui::ControlEventTouchUpInside);
    container->addSubview(button);
    return container;
}

void BaseViewController::customNavBarView(const ns::Value& leftArray, const ns::Value& rightArray,
                                          const ns::Value& titleArray) {
    if (leftArray.array()) {
        std::string normal = leftArray[1].str(), highlighted = leftArray[2].str();
        if (normal.empty()) normal = kBackImage;
        if (highlighted.empty()) highlighted = kBackImageSelected;
        navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
            barContainer(normal, highlighted, &BaseViewController::leftBtnAction)));
        navigationItem().setHidesBackButton(true);
    }
    if (rightArray.array()) {
        std::string normal = rightArray[1].str(), highlighted = rightArray[2].str();
        if (normal.empty()) normal = "leftBtn";
        if (highlighted.empty()) highlighted = "leftBtned";
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
            barContainer(normal, highlighted, &BaseViewController::rightBtnAction)));
    }
    if (titleArray.array()) {
        const std::string text = titleArray[0].str();
        const bool narrow = ns::utf16Length(text) <= 7;
        auto label = std::make_shared<ui::Label>(barTitleFrame(text));
        label->setText(text);
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setFont(ui::Font::systemFontOfSize(narrow ? 22 : 20));
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clearColor());
        navigationItem().setTitleView(label);
    }
    navigationItem().setHidesBackButton(true);
}

void BaseViewController::leftBtnAction(ui::Control*) {
    if (navBarDelegate_) navBarDelegate_->navBarLeftBtnForTVPAction();
}

void BaseViewController::rightBtnAction(ui::Control*) {
    if (navBarDelegate_) navBarDelegate_->navBarRightBtnForTVPAction();
}

void BaseViewController::navBarLeftBtnAction() {
    if (navBarDelegate_) navBarDelegate_->navBarLeftAction();
}

void BaseViewController::back() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool BaseViewController::hudWasHidden(ProgressHUD* hud) {
    if (hud) hud->removeFromSuperview();
    if (!hud || hud == HUD_.get()) HUD_.reset();
    return true;
}

// ---- readers and drivers ----

BaseViewController::VerifyResult BaseViewController::verifyNumber(const std::string& number) {
    const std::size_t length = ns::utf16Length(number);
    if (length >= 10 && length <= 12 &&
        TVLink::checkSerialNumber(number.c_str(), static_cast<int>(number.size()))) {
        VerifyResult ok{"1", {}};
        if (db_)
            ok.driverList = db_->getDriverListByNumberPrefix(ns::substringToIndex(number, 5))
                                .value_or(std::vector<Driver>{});
        return ok;
    }
    CommonUtil::commonAlert("提示", "您输入的刷卡器编号格式有误，请确认后再次输入");
    return VerifyResult{"0", {}};
}

void BaseViewController::updateDriverDb(const ns::Value& drivers) {
    if (db_) db_->removeAllDriver();
    if (const ns::Array* list = drivers.array()) {
        auto text = [](const ns::Value& v) -> Driver::Text {
            if (v.isNilOrNull()) return std::nullopt;
            return v.stringValue();
        };
        for (const ns::Value& entry : *list) {
            if (entry["os"].str() != "iphone") continue;
            Driver d;
            d.setType(text(entry["type"]));
            d.setName(text(entry["name"]));
            d.setOs(text(entry["os"]));
            d.setDriverType(text(entry["drivertype"]));
            d.setDriverVersion(text(entry["driverversion"]));
            d.setDriverName(text(entry["driver"]));
            d.setEqStyle(text(entry["eqstyle"]));
            if (db_) db_->addDriver(d);
        }
    }
    ns::UserDefaults::standard().setObject(ns::Value(kDriverTableVersion), kDriverLastUpdateKey);
}

// ---- number-position overlay ----

void BaseViewController::showImg() {
    ui::View* host = navigationController() ? navigationController()->view().get() : view().get();
    coverView_ = std::make_shared<ui::View>(host->bounds());
    coverView_->setBackgroundColor(ui::Color::blackColor());
    coverView_->setAlpha(0.1);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    coverView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
            if (auto alive = weak.lock()) handleSingleTap();
        }));
    host->addSubview(coverView_);
    numberImgView_ = std::make_shared<ui::ImageView>(ui::Image::imageNamed("number_position"));
    numberImgView_->setCenter(ui::Point{160, 160});
    host->addSubview(numberImgView_);
    numberImgView_->setTransform(closedTransform());
    auto image = numberImgView_;
    ui::View::animateWithDuration(
        0.5, [image] { image->setTransform(ui::AffineTransform::identity()); });
}

void BaseViewController::handleSingleTap() {
    bool expected = false;
    if (!numberImgView_ || !coverViewLock_.compare_exchange_strong(expected, true)) return;
    auto image = numberImgView_;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ui::View::animateWithDuration(
        0.5, [image] { image->setTransform(closedTransform()); },
        [weak, this](bool) {
            if (auto alive = weak.lock()) animationDidStop();
        });
}

void BaseViewController::animationDidStop() {
    if (numberImgView_) numberImgView_->removeFromSuperview();
    if (coverView_) coverView_->removeFromSuperview();
    numberImgView_.reset();
    coverView_.reset();
    coverViewLock_ = false;
}

// ---- headset-jack detection ----

bool BaseViewController::headsetPlugged() {
    return sys::audioRoute().find("Head") != std::string::npos;
}

int BaseViewController::statusResult(int status) { return (status & ~1) == 16 ? 1 : 3; }

int BaseViewController::detectDevice(const void*, TVLink* link) {
    if (!headsetPlugged()) return 2;
    return statusResult(link ? link->getStatus() : -1);
}

// ---- formatting ----

std::string BaseViewController::generateUuidString() { return NewUUID::makeUUIDString(); }

std::string BaseViewController::getMaskCardNo(const std::string& cardNo) {
    const std::size_t n = ns::utf16Length(cardNo);
    if (n < 16) return cardNo;
    return ns::substringToIndex(cardNo, 6) + "******" + ns::substringFromIndex(cardNo, n - 4);
}

std::string BaseViewController::speraterCardNo(const std::string& cardNo) {
    const std::string plain = ns::replaceOccurrences(cardNo, " ", "");
    std::string out;
    std::size_t i = 0;
    for (const auto& c : characters(plain)) {
        if (i != 0 && i % 4 == 0) out += " ";
        out += c;
        ++i;
    }
    return out;
}

std::string BaseViewController::speraterPhoneNo(const std::string& phone) {
    if (ns::utf16Length(phone) != 11 || phone.find(' ') != std::string::npos) return phone;
    return ns::substringToIndex(phone, 3) + " " + ns::substringWithRange(phone, ns::Range{3, 4}) +
           " " + ns::substringFromIndex(phone, 7);
}

// ---- leaving the plug-in ----

void BaseViewController::clearAdx() {
    if (sys::outputVolume() > PluginState::savedVolume())
        sys::setOutputVolume(PluginState::savedVolume());
    gCurrentLocation.reset();
    PluginState::receiptItems().clear();
    PluginState::receiptKeys().clear();
    PluginState::receiptValues().clear();
    PluginState::pluginOrderType() = "";
    setTempGapiType("");
    ns::NotificationCenter::defaultCenter().postNotification(kExitPluginNotification);
}

// ---- text-field filter ----

bool BaseViewController::filterCharacters(const std::string& string, ns::Range range, bool ch,
                                          bool numbers, bool letters, bool money,
                                          const bool* email) {
    bool mark = false;
    for (const auto& c : characters(string)) {
        if (ch && isIncludeNumbersAndPunctuation(c)) {
            mark = true;
        } else if (numbers && isIncludeNumbers(c)) {
            mark = true;
        } else if (email && letters && isIncludePunctuation(c)) {
            mark = true;
        } else if (email) {
            if (money) {
                const bool isMoney = isIncludeMoney(c);
                mark = mark || isMoney;
                if (!isMoney && *email) mark = mark || isIncludeEmail(c);
            } else if (*email) {
                mark = mark || isIncludeEmail(c);
            }
        } else if (letters) {
            const bool isLetter = isIncludePunctuation(c);
            mark = mark || isLetter;
            if (!isLetter && money) mark = mark || isIncludeMoney(c);
        } else if (money) {
            mark = mark || isIncludeMoney(c);
        }
        if (!mark && range.length != 1) return false;
    }
    return true;
}

bool BaseViewController::filterLengths(ui::TextField* textField, ns::Range range,
                                       const std::string& string, int maxLength) {
    const std::string current = textField ? textField->text() : std::string();
    const std::size_t max = maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
    if (ns::utf16Length(current) >= max && range.length != 1) return false;
    const std::size_t added = ns::utf16Length(string);
    if (added < 2) return true;
    if (range.location + added < max) return true;
    if (textField) textField->setText(ns::substringToIndex(current + string, max));
    return false;
}

bool BaseViewController::Custom_textField(ui::TextField* textField, ns::Range range,
                                          const std::string& string, int maxLength,
                                          bool isAllowInputChStr, bool isAllowInputNumbers,
                                          bool isAllowInputPunctuation, bool isAllowInputMoney) {
    if (!filterCharacters(string, range, isAllowInputChStr, isAllowInputNumbers,
                          isAllowInputPunctuation, isAllowInputMoney, nullptr))
        return false;
    return filterLengths(textField, range, string, maxLength);
}

bool BaseViewController::Custom_textField(ui::TextField* textField, ns::Range range,
                                          const std::string& string, int maxLength,
                                          bool isAllowInputChStr, bool isAllowInputNumbers,
                                          bool isAllowInputPunctuation, bool isAllowInputMoney,
                                          bool isAllowInputEmail) {
    if (!filterCharacters(string, range, isAllowInputChStr, isAllowInputNumbers,
                          isAllowInputPunctuation, isAllowInputMoney, &isAllowInputEmail))
        return false;
    return filterLengths(textField, range, string, maxLength);
}

bool BaseViewController::isIncludeNumbersAndPunctuation(const std::string& text) {
    return eachMatches(text, kIdeograph);
}

bool BaseViewController::isIncludeCHStr2(const std::string& text) {
    for (const auto& c : characters(text))
        if (ns::Regex::fullMatch(kIdeograph, c)) return true;
    return false;
}

bool BaseViewController::isIncludeNumbers(const std::string& text) {
    return eachMatches(text, "^\\d+$");
}

bool BaseViewController::isIncludeMoney(const std::string& text) {
    return eachMatches(text, "^[0-9.]+$");
}

bool BaseViewController::isIncludeEmail(const std::string& text) {
    return eachMatches(text, "^[@._]+$");
}

bool BaseViewController::isIncludePunctuation(const std::string& text) {
    for (const auto& c : characters(text))
        if (ns::Regex::fullMatch("^\\d+$", c) || !ns::Regex::fullMatch("^[a-zA-Z]+$", c))
            return false;
    return true;
}

// ---- class operations ----

std::string BaseViewController::getTempGapiType() { return tempGapiTypeText(); }
void BaseViewController::setTempGapiType(std::string v) { tempGapiTypeText() = std::move(v); }
std::string BaseViewController::getGlobalIp() { return globalIpText(); }
void BaseViewController::setGlobalIp(std::string v) { globalIpText() = std::move(v); }

std::optional<ns::Data> BaseViewController::decodeBase64(const ns::Data& data) {
    if (data.empty()) return std::nullopt;
    return Base64Codec::decodeData(data);
}

std::optional<std::string> BaseViewController::tobase64(const ns::Data& data) {
    if (data.empty()) return std::nullopt;
    return Base64Codec::stringByEncodingData(data);
}

bool BaseViewController::commonRegex(const std::string& text, const std::string& pattern) {
    return ns::Regex::fullMatch(pattern, text);
}

std::string BaseViewController::getCustomMoney(double amount) {
    // The currency style of the merchant's (Chinese) locale: "¥1,234.50", "-¥1.00"; the first
    // character is then dropped.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(amount));
    std::string whole = digits;
    const std::string fraction = whole.substr(whole.find('.'));
    whole = whole.substr(0, whole.find('.'));
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i != 0 && (whole.size() - i) % 3 == 0) grouped += ",";
        grouped += whole[i];
    }
    const std::string styled =
        std::string(amount < 0 && std::fabs(amount) >= 0.005 ? "-" : "") + "¥" + grouped + fraction;
    return ns::substringFromIndex(styled, 1);
}

}  // namespace core
