#include "transfer/plugin/IdCardAuthViewController.h"

#include <random>

#include "core/json/JSONParser.h"
#include "core/request/ResponseCode.h"
#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/plugin/AuthResultViewController.h"
#include "transfer/plugin/PluginScreens.h"
#include "widgets/FormRow.h"

using namespace core;

namespace transfer {

namespace {

constexpr const char* kSwipeNotification = "NOTI_SWIPE_GETCARDNO";

}  // namespace

IdCardAuthViewController::~IdCardAuthViewController() {
    if (observing_) ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void IdCardAuthViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    ns::NotificationCenter::defaultCenter().addObserver(
        this, kSwipeNotification, [this](const ns::Notification& n) { didGetCardNo(n); });
    observing_ = true;
    setTitle(kTitle);
    setNavBarDelegate(this);
    PluginScreens::customLeftButton(*this, [this] { leftBtnCallback(); });
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    scrollView_ = std::make_shared<ui::ScrollView>(view()->bounds());
    view()->addSubview(scrollView_);

    auto field = [&](double y, double width, const char* placeholder) {
        auto t = std::make_shared<widgets::TVTableTextField>(ui::Rect(13, y, width, 43));
        t->setPlaceholder(placeholder);
        t->setReturnKeyType(ui::ReturnKeyType::Done);
        t->setDelegate(this);
        scrollView_->addSubview(t);
        return t;
    };
    numberTxt_ = field(20, 245, "请刷卡获取刷卡器编号");
    numberTxt_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    numberTxt_->setText(number_);
    auto swipeBtn = std::make_shared<ui::Button>(ui::Rect(263, 20, 43, 43));
    swipeBtn->setImage(ui::Image::imageNamed("recipient_btn"));
    swipeBtn->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) getCardNoBySwipe();
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(swipeBtn);
    trueNameTxt_ = field(73, 293, "请输入真实姓名");
    idCardTxt_ = field(126, 293, "请输入身份证号码");
    idCardTxt_->setKeyboardType(ui::KeyboardType::ASCIICapable);
    idCardTxt_->setReturnKeyType(ui::ReturnKeyType::Default);

    auto submit = std::make_shared<ui::Button>(ui::Rect(13, 189, 293, 43));
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    submit->setBackgroundImage(image);
    submit->setTitle("确定");
    submit->setTitleColor(ui::Color::blackColor());
    submit->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) submitClicked();
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(submit);

    auto note = std::make_shared<ui::Label>(ui::Rect(13, 242, 293, 80));
    note->setFont(ui::Font::systemFontOfSize(14));
    note->setNumberOfLines(0);
    note->setBackgroundColor(ui::Color::clearColor());
    note->setText(kNote);
    scrollView_->addSubview(note);
    widgets::addRule(*scrollView_, "xuxian", ui::Rect(13, 328, 293, 1));
    PluginScreens::installSingleTap(*this, [this] { dismissKeyboard(); });
}

// ---- reader number ----

void IdCardAuthViewController::getCardNoBySwipe() { PluginScreens::openSwipe(*this, "TN", {}); }

void IdCardAuthViewController::didGetCardNo(const ns::Notification& note) {
    if (numberTxt_ && note.userInfo.dictionary() &&
        note.userInfo.dictionary()->contains("DEVICE_NUMBER"))
        numberTxt_->setText(note.userInfo["DEVICE_NUMBER"].stringValue());
}

// ---- input ----

bool IdCardAuthViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

bool IdCardAuthViewController::textFieldShouldBeginEditing(ui::TextField* field) {
    if (field != numberTxt_.get()) return true;
    // The reader number is read by swiping, never typed.
    getCardNoBySwipe();
    return false;
}

bool IdCardAuthViewController::textField(ui::TextField* field, ns::Range range,
                                         const std::string& string) {
    if (field == numberTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 12, false, true, false, false);
    if (field == trueNameTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 20, true, false, true, false);
    if (field == idCardTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 18, false, true, true, false);
    return PluginScreens::filter(*this, field, range, string, 32, false, false, false, false);
}

void IdCardAuthViewController::dismissKeyboard() {
    for (auto* f : {numberTxt_.get(), trueNameTxt_.get(), idCardTxt_.get()})
        if (f) f->resignFirstResponder();
}

void IdCardAuthViewController::leftBtnCallback() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- the check ----

std::string IdCardAuthViewController::validate(const std::string& number, const std::string& name,
                                               const std::string& idCard) {
    if (number.empty()) return "刷卡器编号不能为空，请填写后再进行操作";
    if (ns::utf16Length(number) <= 9) return "您输入的刷卡器编号格式有误，请确认后再次输入";
    if (name.empty()) return "姓名不能为空，请填写后再进行操作";
    if (idCard.empty()) return "身份证号码不能为空，请填写后再进行操作";
    const std::size_t n = ns::utf16Length(idCard);
    const std::string bad = "您输入的身份证号码格式有误，请确认后再次输入";
    if (n < 15 || n == 16 || n == 17) return bad;
    if (!commonRegex(idCard, kIdCardPattern)) return bad;
    return "";
}

void IdCardAuthViewController::showAlert(const std::string& msg) {
    alert_ = PluginScreens::alert(kErrorTitle, msg);
}

void IdCardAuthViewController::submitClicked() {
    // The number the request sends is the one checked and shown on the result: the field's,
    // which a swipe may have replaced since the screen opened.
    const std::string number = numberTxt_ ? numberTxt_->text() : number_;
    const std::string name = trueNameTxt_ ? trueNameTxt_->text() : "";
    const std::string idCard = idCardTxt_ ? idCardTxt_->text() : "";
    const std::string failure = validate(number, name, idCard);
    if (!failure.empty()) return showAlert(failure);
    dismissKeyboard();
    if (auto* nav = navigationController()) {
        if (auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true)) {
            hud->setLabelText("处理中，请稍候");
            hud->setDelegate(this);
            setHUD(hud);
        }
    }
    const ns::Dictionary& p = payment::PluginShared::shared().pluginParamDict;
    ns::Dictionary d{
        {"type", kQuery},        {"@认证类型", "2"},  {"@商户编号", p.get("partner").stringValue()},
        {"@小蜂鸟编号", number}, {"@真实姓名", name}, {"@身份证号", idCard}};
    for (const char* k :
         {"@实名认证标识", "@认证身份证号", "@认证人姓名", "@返回小蜂鸟编号", "@提额标识"})
        d.set(k, "?");
    d.set("@商户名称", p.get("partnerName").stringValue());
    d.set("@位置信息", "");
    PluginScreens::addDeviceFields(d);
    for (const char* k : {"@请求类型", "@请求响应码", "@请求响应描述"}) d.set(k, "?");
    if (!receiver_)
        receiver_ = std::make_shared<Receiver<IdCardAuthViewController>>(shared_from_this(), this);
    PluginScreens::send(d, kQuery, receiver_);
}

void IdCardAuthViewController::didHttpSucc(const std::string&, const std::string& responseData) {
    JSONParser parser;
    const ns::Value answer = parser.objectWithString(responseData);
    if (HUD()) HUD()->hide(true);
    const std::string code = response::code(answer);
    if (code == "1") {
        auto result = std::make_shared<AuthResultViewController>();
        const std::string number = numberTxt_ ? numberTxt_->text() : number_;
        result->setDisplayInfoArray(ns::Value(ns::Array{
            ns::Dictionary{{"title", "刷卡器编号："}, {"content", number}},
            ns::Dictionary{{"title", "姓名："}, {"content", answer["@认证人姓名"].stringValue()}},
            ns::Dictionary{{"title", "身份证号码："},
                           {"content", answer["@认证身份证号"].stringValue()}}}));
        result->setDeviceNumber(number);
        result->setIsImprove(answer["@提额标识"].stringValue());
        result->setTempCardNo(tempCardNo_);
        if (auto* nav = navigationController()) nav->pushViewController(result, true);
        return;
    }
    if (code == "-2") {
        PluginState::pluginOrderType() = kQuery;
        alert_ = std::make_shared<ui::AlertView>(kErrorTitle, kFeeMessage, this, "刷卡支付",
                                                 std::vector<std::string>{"取消"});
        alert_->setTag(kFeeAlertTag);
        alert_->show();
        return;
    }
    showAlert(response::description(answer));
}

void IdCardAuthViewController::didHttpFail(const std::string&) {
    // The overlay does not stay up: the form stays filled for another attempt.
    if (HUD()) HUD()->hide(true);
    alert_ = PluginScreens::alert(PluginScreens::kNetTitle, PluginScreens::kNetMessage);
}

// ---- the fee ----

void IdCardAuthViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert || alert->tag() != kFeeAlertTag || buttonIndex != 0) return;
    PluginState::pluginOrderType() = kQuery;
    PluginState::setOperation(PluginOperation::ConfirmedPay);
    // The card is read on the swipe screen; with no saved reader its number is typed first.
    PluginScreens::openSwipe(*this, "", std::string(kFeeOrderId));
}

ns::Dictionary IdCardAuthViewController::feeOrderInfo() {
    static std::mt19937 random{std::random_device{}()};
    const std::string orderNo =
        ns::DateFormatter("yyyyMMddHHmmss").stringFromDate(ns::clock().wallTime()) +
        std::to_string(500 + std::uniform_int_distribution<int>(0, 500)(random));
    ns::Array rows{ns::Dictionary{{"title", "订单编号："}, {"content", orderNo}},
                   ns::Dictionary{{"title", "交易类型："}, {"content", "实名认证收费"}},
                   ns::Dictionary{{"title", "订单金额："}, {"content", "5.00"}},
                   ns::Dictionary{{"title", "交易时间："}, {"content", PluginScreens::nowText()}}};
    return ns::Dictionary{{"tableViewInfo", rows}};
}

void IdCardAuthViewController::gotoIdCardConfimView() {
    PluginState::pluginOrderType() = kQuery;
    PluginState::setOperation(PluginOperation::ConfirmedPay);
    ConfimOrder order;
    order.amount = 5.0;
    order.tableViewInfoDict = feeOrderInfo();
    PluginScreens::push(*this, PluginScreens::confimScreen(order));
}

}  // namespace transfer
