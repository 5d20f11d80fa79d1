#include "transfer/plugin/TransferFormViewController.h"

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "records/WebViewViewController.h"
#include "transfer/plugin/PluginScreens.h"

using namespace core;

namespace transfer {

namespace {

constexpr const char* kSwipeNotification = "NOTI_SWIPE_GETCARDNO";

std::shared_ptr<ui::Button> bigButton(const ui::Rect& frame, const std::string& title) {
    auto btn = std::make_shared<ui::Button>(frame);
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    btn->setBackgroundImage(image);
    btn->setTitle(title);
    btn->setTitleColor(ui::Color::blackColor());
    return btn;
}

}  // namespace

TransferFormViewController::~TransferFormViewController() {
    if (observing_) ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TransferFormViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    type_ = static_cast<int>(PluginState::operation() == PluginOperation::Repay
                                 ? PluginOperation::Repay
                                 : PluginOperation::Transfer);
    setTitle(type_ == PluginOperation::Repay ? kRepaymentTitle : kTransferTitle);
    setNavBarDelegate(this);
    ns::NotificationCenter::defaultCenter().addObserver(
        this, kSwipeNotification, [this](const ns::Notification& n) { didGetCardNo(n); });
    observing_ = true;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto on = [this, weak](void (TransferFormViewController::*fn)()) {
        return [this, weak, fn](ui::Control*) {
            if (weak.lock()) (this->*fn)();
        };
    };
    auto field = [&](double y, double width, const char* placeholder, ui::KeyboardType k) {
        auto t = std::make_shared<widgets::TVTableTextField>(ui::Rect(13, y, width, 43));
        t->setPlaceholder(placeholder);
        t->setKeyboardType(k);
        t->setReturnKeyType(ui::ReturnKeyType::Done);
        t->setDelegate(this);
        view()->addSubview(t);
        return t;
    };
    accountTxt_ =
        field(15, 200, type_ == PluginOperation::Repay ? "请输入信用卡卡号" : "请输入收款卡号",
              ui::KeyboardType::NumberPad);
    // A grouped 19-digit card number (23 characters) fits the 160 points of text at 13 points.
    accountTxt_->setFont(ui::Font::systemFontOfSize(13));
    auto swipe = std::make_shared<ui::Button>(ui::Rect(218, 15, 43, 43));
    swipe->setImage(ui::Image::imageNamed("recipient_btn"));
    swipe->setTag(1);
    swipe->addTarget(on(&TransferFormViewController::getCardNoBySwipe),
                     ui::ControlEventTouchUpInside);
    view()->addSubview(swipe);
    auto book = std::make_shared<ui::Button>(ui::Rect(263, 15, 43, 43));
    book->setTitle("常用");
    book->setTitleColor(ui::Color::darkGrayColor());
    book->setTag(2);
    book->addTarget(on(&TransferFormViewController::openPayeeBook), ui::ControlEventTouchUpInside);
    view()->addSubview(book);
    nameTxt_ =
        field(68, 293, type_ == PluginOperation::Repay ? "请输入持卡人姓名" : "请输入收款人姓名",
              ui::KeyboardType::Default);
    amountTxt_ =
        field(121, 293, type_ == PluginOperation::Repay ? "请输入还款金额" : "请输入转账金额",
              ui::KeyboardType::DecimalPad);
    auto next = bigButton(ui::Rect(13, 184, 293, 43), "下一步");
    next->addTarget(on(&TransferFormViewController::nextClicked), ui::ControlEventTouchUpInside);
    view()->addSubview(next);
    auto limits = bigButton(ui::Rect(13, 237, 141, 43), "查询限额");
    limits->addTarget(on(&TransferFormViewController::searchImprove),
                      ui::ControlEventTouchUpInside);
    view()->addSubview(limits);
    auto agreement = bigButton(ui::Rect(165, 237, 141, 43), "协议账户");
    agreement->addTarget(on(&TransferFormViewController::searchAgreement),
                         ui::ControlEventTouchUpInside);
    view()->addSubview(agreement);
    // The operation's agreement and its frequently asked questions, as pages of the platform.
    const bool repay = type_ == PluginOperation::Repay;
    auto link = [&](double y, const std::string& title, const std::string& page, int type) {
        auto btn = std::make_shared<ui::Button>(ui::Rect(13, y, 293, 30));
        btn->setTitle(title);
        btn->setTitleColor(ui::Color::colorWithRed(30 / 255.0, 110 / 255.0, 200 / 255.0));
        btn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        btn->addTarget(
            [this, weak, page, type](ui::Control*) {
                if (!weak.lock() || !navigationController()) return;
                navigationController()->pushViewController(
                    std::make_shared<records::WebViewViewController>(page, type), true);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(btn);
    };
    const std::string agreementPage = repay ? "信用卡还款业务协议" : "转账汇款业务协议";
    link(290, "《" + agreementPage + "》", agreementPage, 0);
    link(322, repay ? "还款常见问题" : "转账常见问题", repay ? "还款常见问题" : "转账常见问题",
         repay ? 5 : 4);
    PluginScreens::installSingleTap(*this, [this] { dismissKeyboard(); });
}

// ---- the swipe screen ----

void TransferFormViewController::getCardNoBySwipe() { PluginScreens::openSwipe(*this, "TT", {}); }
void TransferFormViewController::searchImprove() {
    PluginScreens::openSwipe(*this, "TN_SEARCH_IMPROVE", {});
}
void TransferFormViewController::searchAgreement() {
    PluginScreens::openSwipe(*this, "TN_SEARCH_AGREEMENT", {});
}

void TransferFormViewController::didGetCardNo(const ns::Notification& note) {
    if (!accountTxt_ || !note.userInfo.dictionary() ||
        !note.userInfo.dictionary()->contains("CARD_NO"))
        return;
    const std::string card = note.userInfo["CARD_NO"].stringValue();
    accountTxt_->setText(ns::utf16Length(card) >= 12 ? speraterCardNo(card) : card);
}

// ---- the payee book ----

void TransferFormViewController::openPayeeBook() {
    std::vector<Transfer> rows;
    if (db()) rows = db()->getBankCardListWithAgentNo2("", type_).value_or(std::vector<Transfer>{});
    auto list = std::make_shared<HistoryViewController>(std::move(rows));
    list->setDelegate(std::dynamic_pointer_cast<TransferFormViewController>(shared_from_this()));
    if (auto* nav = navigationController()) nav->pushViewController(list, true);
}

void TransferFormViewController::selectedResponse(const Transfer& payee) {
    const std::string account = payee.payeeAccount().value_or("");
    if (accountTxt_)
        accountTxt_->setText(ns::utf16Length(account) >= 12 ? speraterCardNo(account) : account);
    if (nameTxt_) nameTxt_->setText(payee.payeeName().value_or(""));
}

// ---- the order ----

std::string TransferFormViewController::validate() const {
    const std::string account = ns::replaceOccurrences(accountTxt_->text(), " ", "");
    const bool repay = type_ == PluginOperation::Repay;
    if (account.empty()) return repay ? "信用卡卡号不能为空" : "收款人银行卡号不能为空";
    if (ns::utf16Length(account) < 16 ||
        account.find_first_not_of("0123456789") != std::string::npos)
        return repay ? "您输入的信用卡卡号格式有误" : "您输入的收款人银行卡号格式有误";
    if (nameTxt_->text().empty()) return repay ? "持卡人姓名不能为空" : "收款人姓名不能为空";
    const std::string amount = amountTxt_->text();
    if (amount.empty()) return repay ? "还款金额不能为空" : "转账金额不能为空";
    const std::size_t dot = amount.find('.');
    const bool wellFormed =
        amount.find_first_not_of("0123456789.") == std::string::npos && dot != 0 &&
        (dot == std::string::npos ||
         (amount.find('.', dot + 1) == std::string::npos && amount.size() - dot - 1 <= 2));
    // In cents, so that "0.00" and "0.0" are refused alike.
    long long cents = 0;
    if (wellFormed) {
        const std::string whole = amount.substr(0, dot);
        std::string frac = dot == std::string::npos ? "" : amount.substr(dot + 1);
        frac.resize(2, '0');
        if (whole.size() > 12) return "金额格式有误";
        cents = std::stoll(whole.empty() ? "0" : whole) * 100 + std::stoll(frac);
    }
    if (!wellFormed || cents <= 0) return "金额格式有误";
    return "";
}

void TransferFormViewController::nextClicked() {
    dismissKeyboard();
    const std::string failure = validate();
    alert_ = PluginScreens::alert("提示", failure.empty() ? kNoOrder : failure);
}

void TransferFormViewController::openConfim(const Transfer& order, const std::string& payOrderId,
                                            const ns::Dictionary& tableViewInfoDict,
                                            const std::string& codeSignStr) {
    ConfimOrder c;
    c.transfer = order;
    c.payOrderId = payOrderId;
    c.isUpdateCodeSign = true;
    c.tableViewInfoDict = tableViewInfoDict;
    c.codeSignStr = codeSignStr;
    PluginScreens::push(*this, PluginScreens::confimScreen(c));
}

// ---- leaving ----

void TransferFormViewController::navBarLeftAction() {
    auto delegate = payment::PluginShared::shared().pluginDelegate.lock();
    clearAdx();
    // The user left: code 0, as the other screens that end these operations answer.
    const ns::Dictionary result{{"rescode", "0"}, {"resmsg", ""}};
    if (!delegate) return;
    if (type_ == PluginOperation::Repay)
        delegate->repaymentDidFinishWithResultDict(result);
    else
        delegate->transferDidFinishWithResultDict(result);
}

// ---- input ----

bool TransferFormViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

void TransferFormViewController::textFieldDidBeginEditing(ui::TextField* field) {
    if (field == accountTxt_.get()) field->setText(ns::replaceOccurrences(field->text(), " ", ""));
}

void TransferFormViewController::textFieldDidEndEditing(ui::TextField* field) {
    if (field == accountTxt_.get() && ns::utf16Length(field->text()) >= 12)
        field->setText(speraterCardNo(field->text()));
}

bool TransferFormViewController::textField(ui::TextField* field, ns::Range range,
                                           const std::string& string) {
    if (field == accountTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 19, false, true, false, false);
    if (field == nameTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 20, true, false, true, false);
    if (field == amountTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 12, false, false, false, true);
    return PluginScreens::filter(*this, field, range, string, 32, false, false, false, false);
}

void TransferFormViewController::dismissKeyboard() {
    for (auto* f : {accountTxt_.get(), nameTxt_.get(), amountTxt_.get()})
        if (f) f->resignFirstResponder();
}

}  // namespace transfer
