#include "payment/BankPwdViewController.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "payment/HeadsetRoad.h"
#include "payment/PluginShared.h"
#include "platform/foundation/Dispatch.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

BankPwdViewController::RandomSource& randomSource() {
    static BankPwdViewController::RandomSource s;
    return s;
}

BankPwdViewController::Runner& runner() {
    static BankPwdViewController::Runner r;
    return r;
}

// An unbiased pick below bound from the system's secure source.
std::uint64_t secureBelow(std::uint64_t bound) {
    if (bound <= 1) return 0;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        std::uint64_t r = 0;
        if (::getrandom(&r, sizeof r, 0) != ssize_t(sizeof r)) continue;
        if (r < limit) return r % bound;
    }
}

}  // namespace

void BankPwdViewController::setRandomSource(RandomSource s) { randomSource() = std::move(s); }
void BankPwdViewController::setBackgroundRunner(Runner r) { runner() = std::move(r); }

std::vector<std::string> BankPwdViewController::shuffle(std::vector<std::string> items) {
    const std::uint64_t n = items.size();
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t left = n - i;
        const std::uint64_t r = randomSource() ? randomSource()(left) : secureBelow(left);
        std::swap(items[i], items[i + r % left]);
    }
    return items;
}

BankPwdViewController::BankPwdViewController() = default;

BankPwdViewController::~BankPwdViewController() {
    wipePin();
    std::fill(cipher_.begin(), cipher_.end(), '\0');
    if (timeout_) timeout_->invalidate();
    for (const auto& a : ui::AlertView::visibleAlerts())
        if (a->delegate() == this) a->setDelegate(nullptr);
    if (oemSender_) oemSender_->setHttpResponse_Delegate(nullptr);
}

void BankPwdViewController::loadView() {
    BaseViewController::loadView();
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    pwdTxtField_ = std::make_shared<ui::TextField>(ui::Rect(20, 120, 280, 40));
    pwdTxtField_->setSecureTextEntry(true);
    pwdTxtField_->setTextAlignment(ui::TextAlignment::Center);
    pwdTxtField_->setFont(ui::Font::systemFontOfSize(24));
    pwdTxtField_->setPlaceholder("请输入银行卡密码");
    pwdTxtField_->setEnabled(false);
    pwdTxtField_->setBackground(ui::Image::imageNamed("pwd_screen_pwd"));
    view()->addSubview(pwdTxtField_);
    for (int row = 0; row < 3; ++row) {
        auto l = std::make_shared<ui::Label>(ui::Rect(20, 10 + row * 30, 90, 26));
        auto r = std::make_shared<ui::Label>(ui::Rect(110, 10 + row * 30, 190, 26));
        view()->addSubview(l);
        view()->addSubview(r);
        left_.push_back(l);
        right_.push_back(r);
    }
    stateImageView_ = std::make_shared<ui::ImageView>(ui::Rect(270, 125, 30, 30));
    view()->addSubview(stateImageView_);
    const double top = 180, w = 320 / 3.0, h = 56;
    for (int i = 0; i < 10; ++i) {
        // Keys 1..9 in rows of three, then 0 between delete and confirm.
        const int slot = i == 0 ? 10 : i - 1;
        auto key =
            std::make_shared<ui::Button>(ui::Rect((slot % 3) * w, top + (slot / 3) * h, w, h));
        key->setTag(100 + i);
        key->setBackgroundImage(
            ui::Image::imageNamed(slot % 3 == 2 ? "pwd_key_right" : "pwd_key_left"),
            ui::ControlStateNormal);
        key->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
        key->addTarget(
            [weak, this, raw = key.get()](ui::Control*) {
                if (auto alive = weak.lock()) keyClicked(raw);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(key);
        keys_.push_back(key);
    }
    cancelBtn_ = std::make_shared<ui::Button>(ui::Rect(0, top + 3 * h, w, h));
    cancelBtn_->setTitle("删除", ui::ControlStateNormal);
    cancelBtn_->setBackgroundImage(ui::Image::imageNamed("pwd_key_cancel"), ui::ControlStateNormal);
    cancelBtn_->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    cancelBtn_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) cancelClicked();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(cancelBtn_);
    confirmBtn_ = std::make_shared<ui::Button>(ui::Rect(2 * w, top + 3 * h, w, h));
    confirmBtn_->setTitle("确定", ui::ControlStateNormal);
    confirmBtn_->setBackgroundImage(ui::Image::imageNamed("pwd_key_confirm"),
                                    ui::ControlStateNormal);
    confirmBtn_->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    confirmBtn_->addTarget(
        [weak, this](ui::Control* s) {
            if (auto alive = weak.lock()) confirmClicked(s);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(confirmBtn_);
}

void BankPwdViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarDelegate(this);
    const auto titles = shuffle({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"});
    for (int i = 0; i < 10; ++i) {
        keys_[std::size_t(i)]->setTitle(titles[std::size_t(i)], ui::ControlStateNormal);
        keys_[std::size_t(i)]->setTitle(titles[std::size_t(i)], ui::ControlStateHighlighted);
    }
    const int op = PluginState::gapiType();
    char money[64];
    std::snprintf(money, sizeof money, "%.2f元", payMoney_);
    using Op = PluginOperation;
    if (op == Op::Pay || op == Op::ConfirmedPay || op == Op::ConfirmedPayWithInfo ||
        op == Op::Balance || op == Op::BindCard || op == Op::Transfer || op == Op::Repay) {
        left_[0]->setText("银行卡号:");
        right_[0]->setText(getMaskCardNo(cardNo_));
        left_[1]->setText(op == PluginOperation::Balance ? "" : "支付金额:");
        right_[1]->setText(op == PluginOperation::Balance ? "" : money);
        right_[1]->setTextColor(ui::Color::redColor());
        if (op == Op::Balance || op == Op::BindCard || op == Op::Transfer || op == Op::Repay) {
            left_[2]->setText("");
            right_[2]->setText("");
        }
    }
    setSwipeState(3);
}

void BankPwdViewController::viewDidAppear(bool) {
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    PluginShared::shared().routeChangeAction = [weak, this](const std::string& plugged) {
        if (auto alive = weak.lock()) headphoneMethod(plugged);
    };
}

void BankPwdViewController::viewWillDisappear(bool) {
    PluginShared::shared().routeChangeAction = nullptr;
    wipePin();
}

void BankPwdViewController::wipePin() {
    std::fill(bankPwdBuf_.begin(), bankPwdBuf_.end(), '\0');
    bankPwdBuf_.clear();
    if (pwdTxtField_) pwdTxtField_->setText("");
}

void BankPwdViewController::alert(const std::string& title, const std::string& message) {
    std::make_shared<ui::AlertView>(title, message, nullptr, "确定")->show();
}

void BankPwdViewController::keyClicked(ui::Button* key) {
    if (!key) return;
    if (bankPwdBuf_.size() <= 5) bankPwdBuf_ += key->titleForState(ui::ControlStateNormal);
    pwdTxtField_->setText(bankPwdBuf_);
}

void BankPwdViewController::cancelClicked() {
    if (!bankPwdBuf_.empty()) bankPwdBuf_.pop_back();
    pwdTxtField_->setText(bankPwdBuf_);
}

void BankPwdViewController::setSwipeState(int state) {
    if (state < 0 || state > 3) return;
    swipeState_ = state;
    stateImageView_->stopAnimating();
    if (state == 3) {
        stateImageView_->setAnimationImages({});
        stateImageView_->setImage(ui::Image::imageNamed("dstatus01"));
        return;
    }
    std::vector<ui::ImagePtr> frames;
    for (int i = state == 0 ? 1 : 4, n = i + 3; i < n; ++i)
        if (auto image = ui::Image::imageNamed("dstatus0" + std::to_string(i)))
            frames.push_back(image);
    stateImageView_->setAnimationImages(std::move(frames));
    stateImageView_->setAnimationDuration(1.0);
    stateImageView_->setAnimationRepeatCount(0);
    stateImageView_->startAnimating();
}

void BankPwdViewController::headphoneMethod(const std::string& plugged) {
    if (!device_) return;
    if (plugged != "1") {
        device_->setDetectResult(2);
        setSwipeState(1);
        return;
    }
    auto driver = HeadsetRoad::currentDriver();
    auto device = device_;
    auto lock = detectDeviceLock_;
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    auto job = [this, weak, driver, device, lock] {
        // One detection at a time; one asked for while another runs is dropped.
        std::unique_lock<std::mutex> held(*lock, std::try_to_lock);
        if (!held.owns_lock()) return;
        ns::mainQueue().async([weak, this] {
            if (weak.lock()) setSwipeState(0);
        });
        int result = 3;
        if (driver) {
            driver->start();
            // Only static checks here: the screen may be gone by now.
            result = headsetPlugged() ? statusResult(driver->getStatus()) : 2;
        }
        ns::mainQueue().async([weak, this, device, result] {
            if (!weak.lock()) return;
            device->setDetectResult(result);
            setSwipeState(result == 1 ? 3 : result == 2 ? 1 : 2);
        });
    };
    if (runner())
        runner()(job);
    else
        std::thread(job).detach();
}

void BankPwdViewController::setButtonsEnabled(bool on) {
    confirmBtn_->setEnabled(on);
    if (auto left = navigationItem().leftBarButtonItem()) left->setEnabled(on);
}

void BankPwdViewController::confirmClicked(ui::Control*) {
    if (enciphering_) return;
    std::string pin = pwdTxtField_->text();
    if (pin.empty()) return alert("提示", "银行卡密码不能为空，请填写后再进行操作");
    if (pin.size() != 6) return alert("提示", "您输入的密码格式有误，请确认后再次输入");
    if (!device_ || device_->detectResult() != 1) return alert("提示", "请确认刷卡器状态是否正确");
    HeadsetRoad::clearPending();
    setButtonsEnabled(false);
    enciphering_ = true;
    const unsigned long generation = ++generation_;
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    timeout_ =
        ns::Timer::scheduledTimer(kEncipherTimeout, false, [weak, this, generation](ns::Timer&) {
            if (auto alive = weak.lock()) encipherTimedOut(generation);
        });
    auto driver = HeadsetRoad::currentDriver();
    const std::string keyN = device_->keyN().value_or("");
    const std::string keyC = device_->keyC().value_or("");
    auto job = [weak, this, driver, pin, keyN, keyC, generation]() mutable {
        char buf[kCipherCapacity] = {0};
        int len = 0;
        if (driver) {
            driver->start();
            const auto track = HeadsetRoad::track();
            len = driver->getEncData(pin.c_str(), int(pin.size()), track.data(), keyN.c_str(),
                                     keyC.c_str(), buf, kCipherCapacity);
        }
        std::fill(pin.begin(), pin.end(), '\0');
        // Only what the driver wrote, never past the buffer.
        const int n = std::clamp(len, 0, kCipherCapacity - 1);
        std::string cipher(buf, std::size_t(n));
        std::fill(std::begin(buf), std::end(buf), '\0');
        ns::mainQueue().async([weak, this, generation, len, cipher] {
            if (auto alive = weak.lock()) encPinFinish(generation, len, cipher);
        });
    };
    if (runner())
        runner()(job);
    else
        std::thread(job).detach();
}

void BankPwdViewController::encipherTimedOut(unsigned long generation) {
    if (generation != generation_ || !enciphering_) return;
    ++generation_;  // a late answer is dropped
    enciphering_ = false;
    HeadsetRoad::stopAdxThread();
    setButtonsEnabled(true);
    alert("提示", "数据加密失败，请确认刷卡器状态是否正确");
}

void BankPwdViewController::encPinFinish(unsigned long generation, int length,
                                         const std::string& cipher) {
    if (generation != generation_ || !enciphering_) return;
    enciphering_ = false;
    if (timeout_) timeout_->invalidate();
    setButtonsEnabled(true);
    if (length < 9) return alert("提示", "数据加密失败，请确认刷卡器状态是否正确");
    cipher_ = cipher;
    wipePin();
    const int op = PluginState::gapiType();
    if (op == PluginOperation::Pay || op == PluginOperation::Transfer ||
        op == PluginOperation::Repay || op == PluginOperation::ConfirmedPay ||
        op == PluginOperation::ConfirmedPayWithInfo)
        inputPhoneNumber();
    else
        req_inputmobile();
}

void BankPwdViewController::inputPhoneNumber() {
    auto a = std::make_shared<ui::AlertView>(
        "为确保交易安全，避免交易纠纷请持卡人输入手机号获取交易凭证", "", this, "确定",
        std::vector<std::string>{"跳过"});
    a->setTag(1);
    a->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    if (auto* field = a->textFieldAtIndex(0)) field->setKeyboardType(ui::KeyboardType::NumberPad);
    a->show();
}

void BankPwdViewController::alertView(ui::AlertView* a, long index) {
    if (!a || a->tag() != 1) return;
    if (index == 1) {
        phoneNumber_.clear();
        req_inputmobile();
        return;
    }
    const ui::TextField* field = a->textFieldAtIndex(0);
    const std::string text = field ? field->text() : "";
    if (text.empty()) return alert("提示", "手机号码不能为空，请填写后再进行操作");
    if (ns::utf16Length(text) <= 10)
        return alert("提示", "您输入的手机号码格式有误，请确认后再进行操作");
    phoneNumber_ = text;
    req_inputmobile();
}

void BankPwdViewController::navBarLeftBtnForTVPAction() {
    if (enciphering_) return;
    wipePin();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void BankPwdViewController::showResult(CardResult result) {
    // The answer is in: the cipher and the track are no longer needed anywhere.
    std::fill(cipher_.begin(), cipher_.end(), '\0');
    cipher_.clear();
    req_.setCardpassword("");
    HeadsetRoad::wipeTrack();
    result.req = req_;
    // The PIN block goes no further than the request that carried it.
    result.req.setCardpassword("");
    result.req.setTrackinfo("");
    result.apporderid = PluginShared::shared().currOrderNo;
    result.payOrderId = payOrderId_;
    result.takePhotoInfoArray = takePhotoInfoArray_;
    // The result page; a build without it shows the kind in an alert.
    if (ScreenRegistry::has(ScreenName::CardResultPage)) {
        if (auto screen = ScreenRegistry::makeWith(ScreenName::CardResultPage, result))
            if (auto* nav = navigationController()) nav->pushViewController(screen, true);
        return;
    }
    std::string message;
    for (const auto& row : result.itemArray) message += row + "\n";
    std::make_shared<ui::AlertView>("交易结果 " + std::to_string(result.resultType), message,
                                    nullptr, "确定")
        ->show();
}

}  // namespace payment
