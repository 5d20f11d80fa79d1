#include "transfer/plugin/HistoryViewController.h"

#include "core/screens/PluginState.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/plugin/AddPayeeViewController.h"
#include "transfer/plugin/PluginScreens.h"

using namespace core;

namespace transfer {

namespace {

constexpr int kDeleteAlertBase = 1000;  // the alert's tag is this plus the row

}  // namespace

HistoryViewController::HistoryViewController(std::vector<Transfer> titleArray)
    : showTitleArray_(std::move(titleArray)) {}

void HistoryViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    setNavBarDelegate(this);
    auto probe = std::make_shared<ui::Label>();
    probe->setFont(ui::Font::systemFontOfSize(14));
    probe->setText("删除");
    const double width = probe->sizeThatFits(ui::Size{1000, 30}).width + 25;
    rightBtn_ = std::make_shared<ui::Button>(ui::Rect(0, 0, width, 30));
    auto image = ui::Image::imageNamed("tvp_right_bar");
    if (image) image = image->stretchableImageWithLeftCapWidth(10, 10);
    rightBtn_->setBackgroundImage(image);
    rightBtn_->setTitle("删除");
    rightBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    rightBtn_->setTitleColor(ui::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    rightBtn_->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) rightBtnAction();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(rightBtn_));
}

double HistoryViewController::tableHeight(std::size_t payees) {
    return payees <= 7 ? double(payees + 1) * kRowHeight : 360;
}

std::string HistoryViewController::rowText(const Transfer& payee) {
    const std::string account = payee.payeeAccount().value_or("");
    const std::size_t n = ns::utf16Length(account);
    const std::string last = n >= 4 ? ns::substringFromIndex(account, n - 4) : account;
    return payee.payeeName().value_or("") + " " +
           ns::substringToIndex(account, std::min<std::size_t>(6, n)) + "****" + last;
}

void HistoryViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The list and its button are built anew each time the book is shown.
    std::vector<ui::ViewPtr> old;
    for (const auto& v : view()->subviews())
        if (dynamic_cast<ui::Button*>(v.get()) || dynamic_cast<ui::TableView*>(v.get()))
            old.push_back(v);
    for (const auto& v : old) v->removeFromSuperview();
    const double width = view()->bounds().width() - 10;
    const double height = tableHeight(showTitleArray_.size());
    myTableView_ = std::make_shared<ui::TableView>(ui::Rect(5, 0, width, height));
    myTableView_->setBackgroundColor(ui::Color::clearColor());
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myTableView_->setDataSource(this);
    myTableView_->setDelegate(this);
    view()->addSubview(myTableView_);
    auto add = std::make_shared<ui::Button>(ui::Rect(5, height, width, 46));
    add->setBackgroundImage(ui::Image::imageNamed("redLongBtn.png"));
    add->setBackgroundImage(ui::Image::imageNamed("redLongBtned.png"), ui::ControlStateHighlighted);
    add->setTitle(kAdd);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    add->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) addBankCardAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(add);
}

long HistoryViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return showTitleArray_.empty() ? 1 : long(showTitleArray_.size());
}

ui::TableViewCellPtr HistoryViewController::tableViewCellForRowAtIndexPath(ui::TableView*,
                                                                           ui::IndexPath p) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    if (showTitleArray_.empty()) {
        cell->textLabel()->setText(kEmpty);
        cell->textLabel()->setTextColor(ui::Color::grayColor());
        return cell;
    }
    deleteIndexPath_ = p;
    auto label = std::make_shared<ui::Label>(ui::Rect(10, 0, 220, kRowHeight));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(rowText(showTitleArray_[std::size_t(p.row)]));
    cell->contentView()->addSubview(label);
    if (delFlag_) {
        auto del = std::make_shared<ui::Button>(ui::Rect(0, 0, 60, 30));
        del->setBackgroundImage(ui::Image::imageNamed("btn_round"));
        del->setTitle("删除");
        del->setTitleColor(ui::Color::redColor());
        del->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        del->setTag(int(p.row));
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        del->addTarget(
            [this, weak](ui::Control* sender) {
                if (weak.lock()) deleteAction(sender);
            },
            ui::ControlEventTouchUpInside);
        cell->setAccessoryView(del);
    }
    return cell;
}

void HistoryViewController::rightBtnAction() {
    delFlag_ = !delFlag_;
    rightBtn_->setTitle(delFlag_ ? "完成" : "删除");
    if (myTableView_) myTableView_->reloadData();
}

void HistoryViewController::deleteAction(ui::Control* sender) {
    if (!sender || !deleteIndexPath_) return;
    alert_ = std::make_shared<ui::AlertView>("提示", "您确定要删除选中的收款人信息吗？", this,
                                             "取消", std::vector<std::string>{"确定"});
    alert_->setTag(kDeleteAlertBase + sender->tag());
    alert_->show();
}

void HistoryViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert || alert->tag() < kDeleteAlertBase || buttonIndex != 1) return;
    const std::size_t row = std::size_t(alert->tag() - kDeleteAlertBase);
    if (row >= showTitleArray_.size()) return;
    const std::string account = showTitleArray_[row].payeeAccount().value_or("");
    // The list follows the book: a row the store could not delete stays.
    if (!db() || !db()->removeBankCardWith(account, PluginState::gapiType())) {
        alert_ = PluginScreens::alert("错误提示", "收款人删除失败，请稍后再试");
        return;
    }
    showTitleArray_.erase(showTitleArray_.begin() + long(row));
    if (myTableView_) myTableView_->reloadData();
}

void HistoryViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) {
    t->deselectRowAtIndexPath(p, true);
    if (showTitleArray_.empty() || std::size_t(p.row) >= showTitleArray_.size()) return;
    const Transfer chosen = showTitleArray_[std::size_t(p.row)];
    if (auto d = delegate_.lock()) d->selectedResponse(chosen);
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void HistoryViewController::addBankCardAction() {
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<AddPayeeViewController>(), true);
}

void HistoryViewController::navBarLeftAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace transfer
