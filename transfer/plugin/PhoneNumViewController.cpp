#include "transfer/plugin/PhoneNumViewController.h"

#include "core/request/TolvaneApi.h"
#include "payment/PluginShared.h"
#include "payment/UITVNumericKeyboard.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace transfer {

namespace {

PhoneNumViewController::PendingResult& pendingSource() {
    static PhoneNumViewController::PendingResult f;
    return f;
}

// The pad keeps its delegate: it reaches the screen weakly, so neither keeps the other alive.
class PadDelegate : public payment::UITVNumericKeyboardDelegate {
  public:
    PadDelegate(std::weak_ptr<ui::ViewController> screen, PhoneNumViewController* raw)
        : screen_(std::move(screen)), raw_(raw) {}
    void didKeyPressed(const std::string& text) override {
        if (auto alive = screen_.lock()) raw_->didKeyPressed(text);
    }

  private:
    std::weak_ptr<ui::ViewController> screen_;
    PhoneNumViewController* raw_;
};

}  // namespace

void PhoneNumViewController::setPendingResultSource(PendingResult source) {
    pendingSource() = std::move(source);
}

PhoneNumViewController::~PhoneNumViewController() {
    if (timer_) timer_->invalidate();
    if (locked_) submitLock_.unlock();
}

void PhoneNumViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    navigationItem().setLeftBarButtonItem(nullptr);
    navigationItem().setHidesBackButton(true);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto skip = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
    auto arrow = ui::Image::imageNamed("btn_arrow_r");
    if (arrow) arrow = arrow->stretchableImageWithLeftCapWidth(10, 10);
    skip->setBackgroundImage(arrow);
    skip->setTitle("跳过");
    skip->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    skip->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) cancelClicked();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(skip));
    auto logo = std::make_shared<ui::ImageView>(ui::Image::imageNamed("logo"));
    logo->setFrame(ui::Rect(110, 15, 100, 40));
    view()->addSubview(logo);
    hintLbl_ = std::make_shared<ui::Label>(ui::Rect(13, 60, 293, 44));
    hintLbl_->setNumberOfLines(2);
    hintLbl_->setTextAlignment(ui::TextAlignment::Center);
    hintLbl_->setFont(ui::Font::systemFontOfSize(14));
    hintLbl_->setBackgroundColor(ui::Color::clearColor());
    hintLbl_->setText(kNote);
    view()->addSubview(hintLbl_);
    phoneNumTextField_ = std::make_shared<ui::TextField>(ui::Rect(13, 112, 293, 40));
    phoneNumTextField_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    phoneNumTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
    phoneNumTextField_->setDelegate(this);
    auto pad = std::make_shared<payment::UITVNumericKeyboard>();
    pad->setMax(kMaxDigits);
    pad->setTvKeyboardDelegate(std::make_shared<PadDelegate>(weak, this));
    phoneNumTextField_->setInputView(pad);
    view()->addSubview(phoneNumTextField_);
    auto submit = std::make_shared<ui::Button>(ui::Rect(13, 170, 293, 43));
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    submit->setBackgroundImage(image);
    submit->setTitle("提交");
    submit->setTitleColor(ui::Color::blackColor());
    submit->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) confirmClicked();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(submit);
    phoneNumTextField_->becomeFirstResponder();
}

bool PhoneNumViewController::textField(ui::TextField* field, ns::Range range,
                                       const std::string& string) {
    return PluginScreens::filter(*this, field, range, string, kMaxDigits, false, true, false,
                                 false);
}

void PhoneNumViewController::didKeyPressed(const std::string& text) {
    if (phoneNumTextField_) phoneNumTextField_->setText(text);
}

void PhoneNumViewController::confirmClicked() {
    const std::string phone = phoneNumTextField_ ? phoneNumTextField_->text() : "";
    if (phone.empty()) {
        alert_ = PluginScreens::alert("提示", "手机号码不能为空");
        return;
    }
    if (phone.size() != 11 || phone.find_first_not_of("0123456789") != std::string::npos) {
        alert_ = PluginScreens::alert("提示", "请输入正确格式的手机号");
        return;
    }
    // The voucher is sent on the side; its answer is not waited for.
    TolvaneApi api;
    api.uploadphone(req_.pbcclientgid(), phone, req_.payeeno());
    submitToServer();
}

void PhoneNumViewController::cancelClicked() { submitToServer(); }

void PhoneNumViewController::submitToServer() {
    // One wait at a time.
    if (!submitLock_.try_lock()) return;
    locked_ = true;
    if (phoneNumTextField_) phoneNumTextField_->resignFirstResponder();
    if (auto* nav = navigationController()) {
        if (auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true)) {
            hud->setLabelText("交易处理中，请稍候");
            hud->setDelegate(this);
            setHUD(hud);
        }
    }
    polls_ = 0;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    timer_ = ns::Timer::scheduledTimer(kPollInterval, true, [this, weak](ns::Timer&) {
        if (weak.lock()) queryTransactionResult();
    });
}

void PhoneNumViewController::stopWaiting() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (HUD()) HUD()->hide(true);
    if (locked_) {
        locked_ = false;
        submitLock_.unlock();
    }
}

void PhoneNumViewController::queryTransactionResult() {
    std::optional<ResultOrder> result = pendingSource() ? pendingSource()() : std::nullopt;
    if (!result || result->resultType == 0) {
        if (++polls_ < kMaxPolls) return;
        stopWaiting();
        alert_ = PluginScreens::alert("提示", kTimedOut);
        return;
    }
    stopWaiting();
    result->req = req_;
    result->apporderid = payment::PluginShared::shared().currOrderNo;
    PluginScreens::push(*this, PluginScreens::resultScreen(*result));
}

void PhoneNumViewController::didHttpSucc(const std::string&, const std::string&) {
    // The voucher's answer changes nothing on this screen.
    if (HUD()) HUD()->hide(true);
}

void PhoneNumViewController::didHttpFail(const std::string&) {
    if (HUD()) HUD()->hide(true);
    alert_ = PluginScreens::alert(PluginScreens::kNetTitle, PluginScreens::kNetMessage);
}

}  // namespace transfer
