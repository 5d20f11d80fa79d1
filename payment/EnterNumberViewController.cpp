#include "payment/EnterNumberViewController.h"

#include "core/json/JSONParser.h"
#include "core/model/Device.h"
#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

using Receiver = core::ScreenReceiver<EnterNumberViewController>;

void show(const std::string& title, const std::string& message) {
    std::make_shared<ui::AlertView>(title, message, nullptr, "确定")->show();
}

}  // namespace

EnterNumberViewController::EnterNumberViewController() = default;

EnterNumberViewController::~EnterNumberViewController() {
    if (numberTextField_) numberTextField_->setDelegate(nullptr);
}

void EnterNumberViewController::loadView() {
    BaseViewController::loadView();
    hintLbl_ = std::make_shared<ui::Label>(ui::Rect(20, 15, 280, 21));
    hintLbl_->setFont(ui::Font::systemFontOfSize(17));
    hintLbl_->setTextColor(ui::Color::colorWithRed(132 / 255.0, 132 / 255.0, 132 / 255.0, 1));
    hintLbl_->setBackgroundColor(ui::Color::clearColor());
    hintLbl_->setText("请输入刷卡器编号。");
    view()->addSubview(hintLbl_);
    const double buttonY = hintLbl_->frame().maxY() + 10;
    positionBtn_ = std::make_shared<ui::Button>(ui::Rect(20, buttonY, 140, 20));
    positionBtn_->setTitle("刷卡器编号位置?", ui::ControlStateNormal);
    positionBtn_->setTitleColor(ui::Color::blueColor(), ui::ControlStateNormal);
    positionBtn_->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(14));
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    positionBtn_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) showNumberPosition();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(positionBtn_);
    numberTextField_ =
        std::make_shared<ui::TextField>(ui::Rect(20, positionBtn_->frame().maxY() + 10, 280, 40));
    numberTextField_->setPlaceholder("请输入10-12位刷卡器编号");
    numberTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
    numberTextField_->setBackground(ui::Image::imageNamed("textfieldbg"));
    numberTextField_->setDelegate(this);
    view()->addSubview(numberTextField_);
    auto confirm = std::make_shared<ui::Button>(ui::Rect(20, 130, 280, 46));
    confirm->setTitle("确定", ui::ControlStateNormal);
    confirm->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    if (auto image = ui::Image::imageNamed("redLongBtn"))
        confirm->setBackgroundImage(image->stretchableImageWithLeftCapWidth(60, 20),
                                    ui::ControlStateNormal);
    confirm->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) verifyNumberClick(sender);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(confirm);
}

void EnterNumberViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarDelegate(this);
}

void EnterNumberViewController::viewDidLayoutSubviews() {
    if (const double guide = topLayoutGuideLength(); guide > 0) {
        ui::Rect b = view()->bounds();
        b.origin.y = -guide;
        view()->setBounds(b);
    }
}

bool EnterNumberViewController::textField(ui::TextField*, ns::Range range, const std::string&) {
    return range.location < 12;
}

void EnterNumberViewController::didKeyPressed(const std::string& text) {
    numberTextField_->setText(text);
}

void EnterNumberViewController::verifyNumberClick(ui::Control*) {
    const std::string number = numberTextField_->text();
    if (number.empty()) {
        show("错误提示", "刷卡器编号不能为空，请填写后再进行操作");
        return;
    }
    if (ns::utf16Length(number) <= 9) {
        show("错误提示", "您输入的刷卡器编号格式有误，请确认后再次输入");
        return;
    }
    const VerifyResult check = verifyNumber(number);
    if (check.ret != "1") return;
    if (!check.driverList.empty()) {
        verifySucc(check.driverList);
        return;
    }
    numberTextField_->resignFirstResponder();
    auto* nav = navigationController();
    if (auto hud =
            widgets::ProgressHUD::showHUDAddedTo(nav ? nav->view().get() : view().get(), true)) {
        hud->setLabelText("正在处理，请稍候");
        setHUD(hud);
    }
    if (!receiver_)
        receiver_ =
            std::make_shared<Receiver>(std::weak_ptr<ui::ViewController>(weak_from_this()), this);
    api_.setHttpConnDelegate(receiver_);
    api_.drivers(PluginShared::shared().pluginParamDict.get("appSign").stringValue());
}

void EnterNumberViewController::hideOverlay() {
    if (HUD()) HUD()->hide(true);
}

void EnterNumberViewController::didHttpSucc(const std::string&, const std::string& responseData) {
    hideOverlay();
    JSONParser parser;
    const ns::Value answer = parser.objectWithString(responseData);
    if (answer["rescode"].stringValue() != "1") {
        show("提示", "获取驱动列表失败");
        return;
    }
    updateDriverDb(answer["adx"]);
    std::vector<Driver> found;
    if (db())
        found = db()->getDriverListByNumberPrefix(ns::substringToIndex(numberTextField_->text(), 5))
                    .value_or(std::vector<Driver>{});
    if (found.empty()) {
        show("提示", "您输入的刷卡器编号格式有误，请确认后再次输入");
        return;
    }
    verifySucc(std::move(found));
}

void EnterNumberViewController::didHttpFail(const std::string&) {
    hideOverlay();
    show("网络连接", "网络连接失败，请检查您的网络，并稍候再试");
}

void EnterNumberViewController::verifySucc(std::vector<Driver> drivers) {
    auto device = std::make_shared<Device>();
    device->setNumber(numberTextField_->text());
    device->setCurrFlag(1);
    device->setDetectResult(0);
    device->setIsDb(false);
    device->setDriverList(std::move(drivers));
    auto swipe = std::make_shared<SwipeViewController>();
    swipe->setAmount(amount_);
    swipe->setCurrDevice(device);
    swipe->setDeviceList(std::vector<std::shared_ptr<Device>>{device});
    swipe->setPayOrderId(payOrderId_);
    swipe->setForWardType(1);
    if (!from().empty()) swipe->setFrom(from());
    if (auto* nav = navigationController()) nav->pushViewController(swipe, true);
}

void EnterNumberViewController::navBarLeftBtnForTVPAction() {
    // The caller hears how the operation ended before the plug-in goes.
    const int op = PluginState::gapiType();
    if (op != PluginOperation::Transfer && op != PluginOperation::Repay) back();
    if (auto* nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void EnterNumberViewController::navBarLeftAction() {
    clearAdx();
    if (auto caller = TolvaneEntry::pluginDelegate()) caller->balanceDidFinishWithRescode(0, "", 0);
}

void EnterNumberViewController::back() {
    if (numberTextField_) numberTextField_->resignFirstResponder();
    auto caller = TolvaneEntry::pluginDelegate();
    switch (PluginState::operation()) {
        case PluginOperation::Pay:
        case PluginOperation::ConfirmedPay:
        case PluginOperation::IdentityAuth:
            clearAdx();
            if (caller) caller->payDidFinishWithRescode(0, "", 0, "");
            break;
        case PluginOperation::Balance:
            clearAdx();
            if (caller) caller->balanceDidFinishWithRescode(0, "", 0);
            break;
        case PluginOperation::BindCard:
            clearAdx();
            if (caller) caller->bindBankCardDidFinishWithRescode(0, "");
            break;
        case PluginOperation::Transfer:
        case PluginOperation::Repay:
            if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
            break;
        case PluginOperation::ReadCardNo:
            clearAdx();
            if (caller) caller->getCardNoAndEQDeviceNoDidFinishWithRescode(0, "", "", "");
            break;
        default:
            break;
    }
}

}  // namespace payment
