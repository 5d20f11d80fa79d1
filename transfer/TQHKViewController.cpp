/*
 * Builds the withdrawal form from the overview answer in responseResult_, sends its requests and
 * applies the answers to the same controls. The answer must be set before viewDidLoad, which reads
 * the amount, the cards and the switch state from it. Both request callbacks branch on the query
 * name and release the matching guard, withdrawing_ or pendingSwitch_, together with its button.
 * The card lists pickerDict_ and pickerArray_ run in parallel, and cardDict_ is the row an order
 * is placed for. An accepted order leads on to TQHKresultView.
 */
#include "transfer/TQHKViewController.h"

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/FundsLabels.h"
#include "transfer/TQHKresultView.h"
#include "widgets/FormRow.h"
#include "widgets/StyledTextFields.h"

using namespace core;
using transfer::funds::text;

namespace transfer {

namespace {

// A remark amount: missing or null shows "0".
std::string remark(const ns::Value& v) { return v.isNilOrNull() ? "0" : v.stringValue(); }

// An empty string passes, so "50." counts as having valid decimals; an empty whole part is turned
// down by atLeastTen instead.
bool allDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The whole-yuan part is at least 10 (digits only; leading zeros count for nothing).
bool atLeastTen(const std::string& whole) {
    if (!allDigits(whole)) return false;
    // Counting digits instead of converting them means that a very long number cannot overflow.
    // "0010" is cut to "10" and passes, "009" is cut to "9" and fails, and "000" has no digit left
    // to count.
    const auto first = whole.find_first_not_of('0');
    if (first == std::string::npos) return false;
    const std::string digits = whole.substr(first);
    return digits.size() >= 2;
}

// Goes out as "@备注1" with the order and the overview request; a missing or null key3 counts as
// "no".
std::string guideMark() { return text(Global::getGuide()["key3"]) == "guide" ? "guide" : "no"; }

}  // namespace

TQHKViewController::TQHKViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

// A card number ending in 1234 gives the bank name followed by "(1234)"; a missing name or number
// leaves its place empty.
std::string TQHKViewController::pickerEntry(const ns::Value& cardRow) {
    return text(cardRow["银行卡开户行名称"]) + "(" + funds::lastFour(text(cardRow["银行卡号"])) +
           ")";
}

bool TQHKViewController::isValidAmount(const std::string& amount) {
    // "10" and "10.50" pass. "9.99" fails because its whole part has one digit, "10.505" because
    // it has three decimals, and "10.5.1" because of the second point. Signs and spaces fail in
    // allDigits.
    const auto dot = amount.find('.');
    if (dot == std::string::npos) return atLeastTen(amount);
    if (amount.find('.', dot + 1) != std::string::npos) return false;
    const std::string decimals = amount.substr(dot + 1);
    return atLeastTen(amount.substr(0, dot)) && decimals.size() <= 2 && allDigits(decimals);
}

std::shared_ptr<ui::Button> TQHKViewController::button(
    const ui::Rect& frame, const std::string& title,
    void (TQHKViewController::*action)(ui::Control*)) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title, ui::ControlStateNormal);
    b->setTitle(title, ui::ControlStateHighlighted);
    // The handler captures a raw this, so the weak pointer turns a tap after the screen is gone
    // into nothing. A shared_ptr must already own the screen when this runs: in the constructor
    // weak_from_this() would be empty and the buttons would never act.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    b->addTarget(
        [weak, this, action](ui::Control* sender) {
            if (weak.lock()) (this->*action)(sender);
        },
        ui::ControlEventTouchUpInside);
    myScrollView_->addSubview(b);
    return b;
}

void TQHKViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setTitle(kTitle);
    isTakePhoto_ = text(responseResult_["@是否需要拍照"]);

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_ = std::make_shared<ui::ScrollView>(app);
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    myScrollView_->setShowsVerticalScrollIndicator(false);
    myScrollView_->setContentSize(ui::Size{app.size.width, app.size.height + 50});
    view()->addSubview(myScrollView_);

    const std::string available = text(responseResult_["@可提现金额"]);
    lbl1_ = widgets::blueLabel("可提现金额：" + (available.empty() ? "0.00" : available) + "元",
                               ui::Rect(10, 10, 300, 24));
    lbl1_->setFont(ui::Font::systemFontOfSize(16));
    myScrollView_->addSubview(lbl1_);
    // The two remark amounts, side by side under one caption.
    // 16 points, as the amount above: five characters of 17 do not fit the caption's 80.
    auto other = widgets::blueLabel("其他金额：", ui::Rect(10, 38, 80, 21));
    other->setFont(ui::Font::systemFontOfSize(16));
    myScrollView_->addSubview(other);
    money1Lbl_ = widgets::blueLabel("", ui::Rect(90, 38, 100, 21));
    money2Lbl_ = widgets::blueLabel("/", ui::Rect(190, 38, 20, 21));
    money2Lbl_->setTextAlignment(ui::TextAlignment::Center);
    money3Lbl_ = widgets::blueLabel("", ui::Rect(210, 38, 100, 21));
    money3Lbl_->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& l : {money1Lbl_, money2Lbl_, money3Lbl_}) myScrollView_->addSubview(l);
    // Needs the money labels built above; a later overview answer repaints them through the same
    // method.
    showRemarks(responseResult_);

    auto field = [&](double y, const std::string& placeholder, const char* background) {
        auto f = std::make_shared<widgets::TVTableTextField>(ui::Rect(10, y, 300, 44));
        f->setPlaceholder(placeholder);
        f->setBackground(ui::Image::imageNamed(background));
        f->setFont(ui::Font::systemFontOfSize(17));
        f->setReturnKeyType(ui::ReturnKeyType::Done);
        f->setDelegate(this);
        myScrollView_->addSubview(f);
        return f;
    };
    cardTxt_ = field(68, "请选择提现银行卡", "pos_home_txt_top");
    moneyTxt_ = field(112, "请输入提现金额", "pos_home_txt_bottom");
    moneyTxt_->setKeyboardType(ui::KeyboardType::DecimalPad);
    // setCards makes the first row the chosen card, so the field is given the first entry to show
    // the card an order would use. Without cards the placeholder stays and req_tx stops at its
    // first check.
    setCards(responseResult_["@@结果集1"]);
    if (!pickerArray_.empty()) cardTxt_->setText(pickerArray_.front());

    nextBtn_ = button(ui::Rect(10, 170, 300, 44), "确认提现", &TQHKViewController::btnAction);
    nextBtn_->setTag(kNextTag);
    nextBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    switchBtn_ = button(ui::Rect(10, 224, 150, 32), "", &TQHKViewController::req_zidongtixian);
    switchBtn_->setTitleColor(widgets::darkBlue(), ui::ControlStateNormal);
    tishiBtn_ = button(ui::Rect(170, 224, 32, 32), "?", &TQHKViewController::tishiClick);
    tishiBtn_->setTitleColor(widgets::darkBlue(), ui::ControlStateNormal);
    tishiLbl_ = widgets::blueLabel("自动提现说明", ui::Rect(204, 229, 106, 21));
    tishiLbl_->setFont(ui::Font::systemFontOfSize(14));
    myScrollView_->addSubview(tishiLbl_);
    // Two answer fields decide whether the switch, its help button and its label show. "@返回备注4"
    // equal to "1" hides them, and so does a "@返回备注3" other than "0" or "1", whatever the first
    // field said.
    const bool hidden = text(responseResult_["@返回备注4"]) == "1";
    for (ui::View* v :
         {static_cast<ui::View*>(switchBtn_.get()), static_cast<ui::View*>(tishiBtn_.get()),
          static_cast<ui::View*>(tishiLbl_.get())})
        v->setHidden(hidden);
    const std::string state = text(responseResult_["@返回备注3"]);
    if (state == "0" || state == "1") {
        setSwitchTitle(state == "1");
    } else {
        for (ui::View* v :
             {static_cast<ui::View*>(switchBtn_.get()), static_cast<ui::View*>(tishiBtn_.get()),
              static_cast<ui::View*>(tishiLbl_.get())})
            v->setHidden(true);
        switchBtn_->setTitle("", ui::ControlStateNormal);
        switchBtn_->setTitle("", ui::ControlStateHighlighted);
    }
    switchFlag_ = responseResult_["@返回备注3"].intValue();

    recordsBtn_ =
        button(ui::Rect(10, 262, 300, 32), "提现记录", &TQHKViewController::txSearchAction);
    recordsBtn_->setTitleColor(widgets::darkBlue(), ui::ControlStateNormal);

    juzi_ = widgets::blueLabel("", ui::Rect(10, 300, 300, 60));
    juzi_->setFont(ui::Font::systemFontOfSize(14));
    juzi_->setHidden(true);
    // The hint is read just once, here, so it has to be set before the view loads. A value that is
    // not a string is treated like an empty one.
    if (juzi1_.isString() && !juzi1_.str().empty()) {
        juzi_->setText(juzi1_.str());
        juzi_->setHidden(false);
    }
    myScrollView_->addSubview(juzi_);

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (weak.lock()) dismissKeyboard();
    });
    tap_->setDelegate(this);
    view()->addGestureRecognizer(tap_);
    CustomDrawView();
}

void TQHKViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    Global::setViewDirection("");
}

// Refills both lists together, so that an index means the same card in each; getSelectedRow relies
// on that. A value that is no array leaves the lists empty and cardDict_ unset. A first row that
// is no dictionary gives an empty cardDict_, which req_tx also reports as no card chosen.
void TQHKViewController::setCards(const ns::Value& rows) {
    pickerDict_.clear();
    pickerArray_.clear();
    if (const ns::Array* list = rows.array()) pickerDict_ = *list;
    for (const auto& row : pickerDict_) pickerArray_.push_back(pickerEntry(row));
    if (pickerDict_.empty()) {
        cardDict_.reset();
    } else if (const ns::Dictionary* first = pickerDict_.front().dictionary()) {
        cardDict_ = *first;
    } else {
        cardDict_ = ns::Dictionary();
    }
}

void TQHKViewController::showRemarks(const ns::Dictionary& answer) {
    money1Lbl_->setText(remark(answer["@返回备注1"]) + "元");
    money3Lbl_->setText(remark(answer["@返回备注2"]) + "元");
}

// The title names what the next tap does, not the present state: while the switch is on it reads
// "关闭自动提现".
void TQHKViewController::setSwitchTitle(bool on) {
    const std::string title = std::string(on ? "关闭" : "开启") + "自动提现";
    switchBtn_->setTitle(title, ui::ControlStateNormal);
    switchBtn_->setTitle(title, ui::ControlStateHighlighted);
}

void TQHKViewController::btnAction(ui::Control*) { req_tx(); }

void TQHKViewController::req_tx() {
    // One order at a time: a second tap while the first is on its way sends nothing.
    if (withdrawing_) return;
    const std::string cardNo = cardDict_ ? text((*cardDict_)["银行卡号"]) : std::string();
    const std::string amount = moneyTxt_->text();
    const char* problem = nullptr;
    // The first problem found is the one shown. An empty amount is tested before isValidAmount,
    // which would also turn it down but with the message for a wrong amount.
    if (cardNo.empty())
        problem = "提现银行卡未选择，请选择后再进行操作";
    else if (amount.empty())
        problem = "提现金额不能为空，请填写后再进行操作";
    else if (!isValidAmount(amount))
        problem = "您输入的提现金额有误，请确认后再次输入";
    if (problem) {
        CommonUtil::commonAlert("提示", problem);
        return;
    }
    // cardDict_ can be dereferenced here: an unset one gave an empty cardNo and has already
    // returned above.
    ns::Dictionary dict{{"type", kWithdrawQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@银行卡号", cardNo},
                        {"@提现银行卡Gid", text((*cardDict_)["logGid"])},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@提现金额", amount},
                        {"@流水号", "888888"}};
    // Several of these names are read back from the answer: the order number in onApiSucess, and
    // the amount, the times and the card fields in TQHKresultView.
    for (const char* key :
         {"@订单号", "@申请时间", "@订单状态", "@返回提取金额", "@预计到账时间",
          "@返回银行卡开户行名称", "@返回银行卡类型", "@返回银行卡号", "@返回持卡人姓名"})
        dict.set(key, "?");
    dict.set("schema", "oem_personal");
    dict.set("@备注1", guideMark());
    // Flag and button change together before the request leaves. Each way a request can end has to
    // undo both, as the two callbacks and the session-expired alert do, or no further order could
    // be placed from this screen.
    withdrawing_ = true;
    nextBtn_->setEnabled(false);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kWithdrawQuery));
}

void TQHKViewController::req_zidongtixian(ui::Control*) {
    // The switch follows the server: the new state is asked for and taken only on "0000".
    if (pendingSwitch_) return;
    // A switchFlag_ of 1 asks for 0, and any other value asks for 1. The flag itself is left alone
    // until the answer is in, so a failed request has nothing to roll back.
    const int wanted = switchFlag_ == 1 ? 0 : 1;
    pendingSwitch_ = wanted;
    switchBtn_->setEnabled(false);
    ns::Dictionary dict{{"type", kSwitchQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"schema", "oem_personal"},
                        {"@开关标识", std::to_string(wanted)}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kSwitchQuery));
}

// Relies on the order number in Global, which onApiSucess stores when an order is accepted.
void TQHKViewController::req_CancellTakePhoto() {
    ns::Dictionary dict{{"type", kCancelPhotoQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@提现订单号", Global::getOrderIdTXStr()},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kCancelPhotoQuery));
}

// The answer does more than refresh the amounts: when it brings cards, onApiSucess also opens the
// picker.
void TQHKViewController::req_list() {
    ns::Dictionary dict{{"type", kOverviewQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@可提现金额", "?"},
                        {"@@结果集1", "?"},
                        {"@是否需要拍照", "?"},
                        {"schema", "oem_personal"},
                        {"@备注1", guideMark()}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kOverviewQuery));
}

void TQHKViewController::tishiClick(ui::Control*) {
    auto* nav = navigationController();
    if (!nav) return;
    // When the registry has no screen to give, the tap does nothing.
    if (auto next = ScreenRegistry::make(ScreenName::AutoWithdrawalNotice))
        nav->pushViewController(next, true);
}

void TQHKViewController::txSearchAction(ui::Control*) {
    auto* nav = navigationController();
    if (!nav) return;
    if (auto next = ScreenRegistry::make(ScreenName::WithdrawalRecords))
        nav->pushViewController(next, true);
}

void TQHKViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TQHKViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const std::string type = response::type(answer);
    const bool ok = response::succeeded(answer);
    // The guards are released before success is looked at, so an order or switch that the server
    // refused can be tried again.
    if (type == kWithdrawQuery) {
        withdrawing_ = false;
        nextBtn_->setEnabled(true);
    }
    if (type == kSwitchQuery) {
        // Must run before the reset below, which discards the wanted state. On a refusal
        // switchFlag_ and the title stay as they were.
        if (ok && pendingSwitch_) switchFlag_ = *pendingSwitch_;
        pendingSwitch_.reset();
        switchBtn_->setEnabled(true);
    }
    if (!ok) {
        auto alert =
            std::make_shared<ui::AlertView>("提示", response::description(answer),
                                            type == kCancelPhotoQuery ? this : nullptr, "确定");
        if (type == kCancelPhotoQuery) alert->setTag(kCancelPhotoAlertTag);
        alert->show();
        return;
    }
    if (type == kWithdrawQuery) {
        Global::setOrderIdTXStr(text(answer["@订单号"]));
        // The placed order is always shown, whatever the photo flag says, so that the merchant
        // does not take a quiet success for a failure and withdraw again.
        auto result = std::make_shared<TQHKresultView>();
        // Has to come before the push, because the result screen builds its rows from this
        // dictionary once, when its view loads.
        result->setResponseDict(answer);
        if (auto* nav = navigationController()) nav->pushViewController(result, true);
    } else if (type == kSwitchQuery) {
        // switchFlag_ already holds the confirmed state at this point.
        setSwitchTitle(switchFlag_ != 0);
    } else if (type == kOverviewQuery) {
        lbl1_->setText("可提现金额：" + text(answer["@可提现金额"]) + "元");
        isTakePhoto_ = text(answer["@是否需要拍照"]);
        showRemarks(answer);
        // Returning before setCards keeps the earlier cards and the earlier choice when the new
        // list is empty.
        if (answer["@@结果集1"].count() == 0) {
            CommonUtil::commonAlert("提示", "提现卡列表为空");
            return;
        }
        // setCards would move the choice to the first row while cardTxt_ still shows the earlier
        // card. Putting the old choice back keeps the field and the order on the same card until
        // the user picks another.
        const std::optional<ns::Dictionary> chosen = cardDict_;
        setCards(answer["@@结果集1"]);
        cardDict_ = chosen;
        openPicker();
    }
}

void TQHKViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary& requestDict) {
    // The query name comes from the request here, while onApiSucess takes it from the answer. A
    // failed overview request has no guard to release, so it has no branch.
    const std::string type = text(requestDict["type"]);
    if (type == kWithdrawQuery) {
        withdrawing_ = false;
        nextBtn_->setEnabled(true);
    } else if (type == kSwitchQuery) {
        pendingSwitch_.reset();
        switchBtn_->setEnabled(true);
    } else if (type == kCancelPhotoQuery) {
        auto alert =
            std::make_shared<ui::AlertView>("提示", "网络连接超时，请重新发送请求", this, "确定");
        alert->setTag(kCancelPhotoAlertTag);
        alert->show();
    }
}

void TQHKViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    if (alert->tag() == kSessionExpiredAlertTag) {
        // The session ended while an order or a switch was on its way.
        withdrawing_ = false;
        pendingSwitch_.reset();
        nextBtn_->setEnabled(true);
        switchBtn_->setEnabled(true);
        UIViewControllerForTVP::alertView(alert, buttonIndex);
    }
}

bool TQHKViewController::textFieldShouldBeginEditing(ui::TextField* field) {
    // The card field is never typed into: refusing the edit keeps the keyboard away, and the
    // picker supplies its text.
    if (field != cardTxt_.get()) return true;
    openPicker();
    return false;
}

void TQHKViewController::openPicker() {
    dismissKeyboard();
    // The superview keeps its own hold on the old picker, so replacing only the pointer would
    // leave that one on screen under the new one.
    if (customPicker_) customPicker_->removeFromSuperview();
    customPicker_ = std::make_shared<widgets::CustomPicker>();
    customPicker_->setNavigationControllerHeight(44);
    customPicker_->initPickerDate(pickerArray_);
    customPicker_->setDelegate(this);
    view()->addSubview(customPicker_);
}

void TQHKViewController::getSelectedRow(const std::string& row, long index) {
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned
    // index.
    if (index < 0 || std::size_t(index) >= pickerDict_.size()) return;
    cardTxt_->setText(row);
    const ns::Dictionary* picked = pickerDict_[std::size_t(index)].dictionary();
    cardDict_ = picked ? *picked : ns::Dictionary();
}

bool TQHKViewController::textField(ui::TextField* field, ns::Range range,
                                   const std::string& replacement) {
    if (field != moneyTxt_.get()) return true;
    if (!CommonUtil::textField_money(field->text(), range, replacement)) return false;
    std::string current = field->text();
    // current starts as the field's text and may come back changed. If the edit is refused but
    // current was changed, the new text is set by hand, since returning false makes the field drop
    // the keystroke.
    const bool allowed =
        CommonUtil::Custom_textField(current, range, replacement, 10, false, false, false, true);
    if (!allowed && current != field->text()) field->setText(current);
    return allowed;
}

bool TQHKViewController::textFieldShouldReturn(ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

// Touches on a control are left to that control, and the tap that closes the keyboard takes the
// rest. The cast gives null for a plain view, which lets the tap through.
bool TQHKViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    return !dynamic_cast<ui::Control*>(touch.view);
}

// Only the amount field can hold the keyboard, as the card field refuses editing. The field is
// created in viewDidLoad, so this must not run earlier.
void TQHKViewController::dismissKeyboard() { moneyTxt_->resignFirstResponder(); }

}  // namespace transfer
