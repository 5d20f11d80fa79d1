/*
 * Drives one form that fetches either an activation or a cancellation code for a terminal number.
 * The mode read in viewDidLoad decides which of the two buttons exists; its tag travels through
 * flag_ from the tap to the answer, where it selects the button, counter and timer to use. An
 * accepted answer disables the button and starts a one-second repeating timer, and the shared tick
 * method later enables the button again. Callbacks hold a weak handle to the screen, because
 * buttons and timers can outlast it.
 */
#include "reader/screens/BangDingPOSViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/ReaderScreenText.h"

using namespace core;

namespace reader {

BangDingPOSViewController::BangDingPOSViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

BangDingPOSViewController::~BangDingPOSViewController() {
    // The countdowns must not tick into a screen that is gone.
    if (timer_) timer_->invalidate();
    if (zxtimer_) zxtimer_->invalidate();
    // The outlet getter hands out shared ownership, so the field can outlive this screen while
    // still holding it as a raw delegate pointer.
    if (sbCodeField_) sbCodeField_->setDelegate(nullptr);
    if (tap_) tap_->setDelegate(nullptr);
}

std::shared_ptr<ui::Button> BangDingPOSViewController::codeButton(int tag, const std::string& title,
                                                                  double y) {
    auto button = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 44));
    button->setTag(tag);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    reader::setButtonImages(*button, "redLongBtn", "redLongBtned", reader::buttonRed());
    // Taken here and not in the constructor, where weak_from_this would still be empty. Locking it
    // in the callback tests that the screen exists and keeps it alive for the length of the call.
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    button->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) getJHCodeAction(sender);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(button);
    return button;
}

void BangDingPOSViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    // The mode is read once, here: "J" unbinds, while any other value, the empty string included,
    // gives the binding form.
    const bool unbind = BJFlag_ == "J";
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(unbind ? "解绑POS" : "绑定POS")});

    phoneLab_ = std::make_shared<ui::Label>(ui::Rect(10, 15, 300, 25));
    phoneLab_->setBackgroundColor(ui::Color::clearColor());
    phoneLab_->setText("手机号：" + Global::getLoginMobile());
    view()->addSubview(phoneLab_);

    sbCodeField_ = std::make_shared<ui::TextField>(ui::Rect(10, 50, 300, 40));
    sbCodeField_->setBackground(ui::Image::imageNamed("textBg@2x"));
    sbCodeField_->setKeyboardType(ui::KeyboardType::NumberPad);
    sbCodeField_->setPlaceholder("请输入设备编号");
    sbCodeField_->setDelegate(this);
    // A preset number is fixed: the field shows it but is disabled, so the request goes out for
    // that terminal.
    if (!SBNum_.empty()) {
        sbCodeField_->setText(SBNum_);
        sbCodeField_->setEnabled(false);
    }
    view()->addSubview(sbCodeField_);

    if (unbind)
        getZXCodeBtn_ = codeButton(kCancellationTag, kCancellationTitle, 105);
    else
        getCodeBtn_ = codeButton(kActivationTag, kActivationTitle, 105);

    jhCodeLab_ = std::make_shared<ui::Label>(ui::Rect(10, 160, 300, 30));
    jhCodeLab_->setBackgroundColor(ui::Color::clearColor());
    jhCodeLab_->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(jhCodeLab_);

    auto rules = std::make_shared<ui::Label>(ui::Rect(10, 200, 300, 80));
    rules->setNumberOfLines(0);
    rules->setFont(ui::Font::systemFontOfSize(14));
    rules->setBackgroundColor(ui::Color::clearColor());
    rules->setText(reader::withLineBreaks(kRules));
    view()->addSubview(rules);

    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) doSingleTap();
    });
    tap_->setDelegate(this);
    view()->addGestureRecognizer(tap_);
}

bool BangDingPOSViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    // Climbs from the touched view to the root, so a touch on a label inside a button also counts
    // as the button. Refusing it here leaves the touch to the button instead of the
    // keyboard-dismissing tap.
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Button*>(v)) return false;
    return true;
}

void BangDingPOSViewController::doSingleTap() { dismissKeyboard(); }

void BangDingPOSViewController::dismissKeyboard() {
    if (sbCodeField_) sbCodeField_->resignFirstResponder();
}

bool BangDingPOSViewController::textField(ui::TextField* field, ns::Range range,
                                          const std::string& string) {
    if (!field) return true;
    std::string text = field->text();
    const bool take =
        CommonUtil::Custom_textField(text, range, string, 8, false, true, false, false);
    // The helper works on a copy of the text and may rewrite it while refusing the edit. That
    // rewritten text has to be stored by hand, since the field changes itself only when this
    // method returns true.
    if (!take && text != field->text()) field->setText(text);
    return take;
}

void BangDingPOSViewController::getJHCodeAction(ui::Control* sender) {
    dismissKeyboard();
    const std::string number = sbCodeField_ ? sbCodeField_->text() : "";
    if (number.empty()) {
        CommonUtil::commonAlert("提示", "请输入设备编号！");
        return;
    }
    // Remembered because the answer handler picks its branch from it. A null sender gives 0, which
    // matches neither tag, so no code would be displayed.
    flag_ = sender ? sender->tag() : 0;
    // The code's key is sent as "?" and read back under the same name in onApiSucess.
    ns::Dictionary dict{{"type", "BPOS_获取终端激活码"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@商户渠道", "CPOS"},
                        {"@设备编号", number},
                        {"@激活码类型", flag_ == kCancellationTag ? "注销" : "激活"},
                        {"@设备激活码", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_获取终端激活码"));
}

void BangDingPOSViewController::onApiSucess(const ns::Dictionary& answer,
                                            const ns::Dictionary& requestDict) {
    const ns::Value reply(answer);
    // A refused answer, or one to another request type, ends here with the button still enabled
    // and no countdown running.
    if (!answerAccepted(reply)) return;
    if (reader::answeredType(answer, requestDict) != "BPOS_获取终端激活码") return;
    const std::string code = reply["@设备激活码"].stringValue();
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    if (flag_ == kActivationTag && getCodeBtn_) {
        getCodeBtn_->setEnabled(false);
        i_ = kCountdownSeconds;
        // An older timer left running would decrement the same counter too, and the countdown
        // would go at double speed.
        if (timer_) timer_->invalidate();
        timer_ = ns::Timer::scheduledTimer(1, true, [weak, this](ns::Timer&) {
            if (auto alive = weak.lock()) timerAction();
        });
        // The label is the same in both modes; only the prefix tells an activation code from a
        // cancellation code.
        jhCodeLab_->setText("激活码：" + code);
    } else if (flag_ == kCancellationTag && getZXCodeBtn_) {
        getZXCodeBtn_->setEnabled(false);
        p_ = kCountdownSeconds;
        if (zxtimer_) zxtimer_->invalidate();
        zxtimer_ = ns::Timer::scheduledTimer(1, true, [weak, this](ns::Timer&) {
            if (auto alive = weak.lock()) ZXtimerAction();
        });
        jhCodeLab_->setText("注销码：" + code);
    } else {
        return;
    }
    jhCodeLab_->setTextColor(ui::Color::redColor());
    jhCodeLab_->setFont(ui::Font::boldSystemFontOfSize(20));
}

// One step of either countdown; counter and timer come by reference so both modes share it.
// Starting from 60, the first tick shows 59 and the sixtieth shows 0; the sixty-first finds the
// counter below 1, stops the timer and restores the button and its title.
void BangDingPOSViewController::tick(int& counter, std::shared_ptr<ns::Timer>& timer,
                                     ui::Button* button, const char* idleTitle) {
    if (counter < 1) {
        if (timer) timer->invalidate();
        if (button) {
            button->setEnabled(true);
            button->setTitle(idleTitle, ui::ControlStateNormal);
        }
        // Returns before the decrement, so the counter rests at 0 and never turns negative.
        return;
    }
    --counter;
    if (button) button->setTitle(std::to_string(counter), ui::ControlStateNormal);
}

void BangDingPOSViewController::timerAction() {
    tick(i_, timer_, getCodeBtn_.get(), kActivationTitle);
}

void BangDingPOSViewController::ZXtimerAction() {
    tick(p_, zxtimer_, getZXCodeBtn_.get(), kCancellationTitle);
}

void BangDingPOSViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace reader
