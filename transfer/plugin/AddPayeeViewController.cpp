/*
 * Builds a two-field form, checks what was typed and stores it as a payee through db(). The card
 * number has two shapes: it may be grouped by speraterCardNo() while the field is at rest, and it
 * is bare while being edited and when saved. A tap on the save button closes the keyboard, strips
 * spaces, validates, looks for a duplicate, inserts, then reloads the HistoryViewController on the
 * stack and pops to it. A failed check or insert ends in an alert and leaves the form open.
 */
#include "transfer/plugin/AddPayeeViewController.h"

#include "core/screens/PluginState.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/plugin/HistoryViewController.h"
#include "transfer/plugin/PluginScreens.h"

using namespace core;

namespace transfer {

void AddPayeeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    setNavBarDelegate(this);
    auto field = [&](double y, const char* placeholder) {
        auto t = std::make_shared<ui::TextField>(ui::Rect(13, y, 293, 43));
        t->setBackground(ui::Image::imageNamed("注册01.png"));
        // The text keeps clear of the background's rounded edge.
        t->setLeftView(std::make_shared<ui::View>(ui::Rect(0, 0, 10, 43)));
        t->setLeftViewMode(ui::TextFieldViewMode::Always);
        t->setPlaceholder(placeholder);
        t->setReturnKeyType(ui::ReturnKeyType::Done);
        t->setDelegate(this);
        view()->addSubview(t);
        return t;
    };
    payeeNameTxt_ = field(20, "请输入收款人姓名");
    payeeAccountTxt_ = field(73, "请输入收款人银行卡号");
    payeeAccountTxt_->setKeyboardType(ui::KeyboardType::NumberPad);
    auto save = std::make_shared<ui::Button>(ui::Rect(13, 136, 293, 46));
    save->setBackgroundImage(ui::Image::imageNamed("redLongBtn.png"));
    save->setBackgroundImage(ui::Image::imageNamed("redLongBtned.png"),
                             ui::ControlStateHighlighted);
    save->setTitle(kSave);
    // A shared pointer in the handler would make the screen own a button that owns the screen. The
    // weak one avoids that cycle, and a tap after the screen has gone does nothing.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    save->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) addBankCardAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(save);
    PluginScreens::installSingleTap(*this, [this] { dismissKeyboard(); });
}

void AddPayeeViewController::dismissKeyboard() {
    if (payeeNameTxt_) payeeNameTxt_->resignFirstResponder();
    if (payeeAccountTxt_) payeeAccountTxt_->resignFirstResponder();
}

bool AddPayeeViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

void AddPayeeViewController::textFieldDidBeginEditing(ui::TextField* field) {
    // Typing continues on the bare number, not on the grouped one.
    if (field == payeeAccountTxt_.get())
        field->setText(ns::replaceOccurrences(field->text(), " ", ""));
}

void AddPayeeViewController::textFieldDidEndEditing(ui::TextField* field) {
    // Shorter input is left as typed: 11 characters stay ungrouped, 12 are grouped.
    if (field == payeeAccountTxt_.get() && ns::utf16Length(field->text()) >= 12)
        field->setText(speraterCardNo(field->text()));
}

bool AddPayeeViewController::textField(ui::TextField* field, ns::Range range,
                                       const std::string& string) {
    if (field == payeeAccountTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 19, false, true, false, false);
    if (field == payeeNameTxt_.get())
        return PluginScreens::filter(*this, field, range, string, 20, true, false, true, false);
    return PluginScreens::filter(*this, field, range, string, 32, false, false, false, false);
}

// Reports just the first failure, so two empty fields give the name message. Expects the account
// with its spaces already removed, as a space counts as a non-digit.
std::string AddPayeeViewController::validate(const std::string& name, const std::string& account) {
    if (name.empty()) return "收款人姓名不能为空，请填写后再进行操作";
    if (account.empty()) return "收款人银行卡号不能为空，请填写后再进行操作";
    const bool digits = account.find_first_not_of("0123456789") == std::string::npos;
    // 15 digits fail, 16 pass.
    if (ns::utf16Length(account) <= 15 || !digits)
        return "您输入的收款人银行卡号格式有误，请确认后再次输入";
    return "";
}

void AddPayeeViewController::addBankCardAction() {
    // Closing the keyboard ends editing, which can group the card number again, so the spaces are
    // removed after it.
    dismissKeyboard();
    const std::string name = payeeNameTxt_->text();
    const std::string account = ns::replaceOccurrences(payeeAccountTxt_->text(), " ", "");
    const std::string failure = validate(name, account);
    if (!failure.empty()) {
        alert_ = PluginScreens::alert("错误提示", failure);
        return;
    }
    Transfer payee;
    payee.setPayeeAccount(account);
    payee.setPayeeName(name);
    payee.setPayeeOpenBank(std::string(kUnknownBank));
    // Read once, so that the duplicate check, the insert and the reload all work with the same
    // type.
    const int type = PluginState::gapiType();
    // A missing database and a known card number share this exit; db() decides which message is
    // shown.
    if (!db() || db()->isExistBankCardWithCardNo(account, type)) {
        alert_ = PluginScreens::alert("错误提示", db() ? kDuplicate : kSaveFailed);
        return;
    }
    if (!db()->addBankCardWithTransfer(payee, type)) {
        // Nothing was stored: the form keeps what was typed.
        alert_ = PluginScreens::alert("错误提示", kSaveFailed);
        return;
    }
    // The exact class is matched, which is what makes the static_cast below valid.
    auto list = PluginScreens::firstOnStack(
        *this, [](ui::ViewController* vc) { return typeid(*vc) == typeid(HistoryViewController); });
    if (!list) return;
    // The list gets its rows before the pop, so the new payee is there when it appears. A read
    // without a result gives it an empty list.
    static_cast<HistoryViewController*>(list.get())
        ->setShowTitleArray(
            db()->getBankCardListWithAgentNo2("", type).value_or(std::vector<Transfer>{}));
    navigationController()->popToViewController(list.get(), true);
}

void AddPayeeViewController::leftBtnAction() {
    dismissKeyboard();
    navBarLeftAction();
}

void AddPayeeViewController::navBarLeftAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace transfer
