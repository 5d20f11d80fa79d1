/*
 * Runs the list of bound readers and the requests that query, add and remove them. Unbinding is a
 * chain: a row button stores its row in eqRow_, a confirmation alert leads to a password alert,
 * and a short one-shot timer then sends the digest with the row's reader number. A reader number
 * reported by the plug-in goes straight into a bind request. Derived screens call buildList before
 * showRows or removeUnboundRow, because those two use the label and table it creates.
 */
#include "reader/screens/BoundReaderListViewController.h"

#include "core/request/RequestEnvelope.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/ReaderScreenText.h"

using namespace core;

namespace reader {

BoundReaderListViewController::BoundReaderListViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

BoundReaderListViewController::~BoundReaderListViewController() {
    // Cancels an unbind request that was confirmed but has not been sent yet.
    if (removeTimer_) removeTimer_->invalidate();
    if (bridge_) bridge_->setDelegate(nullptr);
    // Alerts still on screen must not call back into a screen that is gone.
    for (const auto& alert : ui::AlertView::visibleAlerts()) {
        if (alert->delegate() == this) alert->setDelegate(nullptr);
        // The password field got this screen as its delegate in willPresentAlertView, separately
        // from the alert's own delegate.
        if (auto* field = alert->textFieldAtIndex(0); field && field->delegate() == this)
            field->setDelegate(nullptr);
    }
    if (myTableView_) {
        myTableView_->setDataSource(nullptr);
        myTableView_->setDelegate(nullptr);
    }
}

// Stacks the rules, then the empty-list message and the table in the same area. The result is the
// table's top: with top 10 and rules 60 high it is 10 + 60 + 10 = 80, and the message sits at 100.
double BoundReaderListViewController::buildList(const std::string& rules, double top) {
    auto rulesLabel = std::make_shared<ui::Label>(ui::Rect(10, top, 300, 0));
    rulesLabel->setNumberOfLines(0);
    rulesLabel->setFont(ui::Font::systemFontOfSize(14));
    rulesLabel->setTextColor(ui::Color::colorWithRed(76.0 / 255, 76.0 / 255, 76.0 / 255, 1));
    rulesLabel->setBackgroundColor(ui::Color::clearColor());
    rulesLabel->setText(reader::withLineBreaks(rules));
    rulesLabel->sizeToFit();
    // Sizing to fit may also change the width, so only the measured height is kept and the width
    // goes back to 300.
    rulesLabel->setFrame(ui::Rect(10, top, 300, rulesLabel->frame().height()));
    view()->addSubview(rulesLabel);
    const double listTop = top + rulesLabel->frame().height() + 10;

    msgLbl_ = std::make_shared<ui::Label>(ui::Rect(10, listTop + 20, 300, 30));
    msgLbl_->setTextAlignment(ui::TextAlignment::Center);
    msgLbl_->setBackgroundColor(ui::Color::clearColor());
    msgLbl_->setHidden(true);
    view()->addSubview(msgLbl_);

    // Keeps 60 points free below the table; the clamp stops long rules from giving a negative
    // height.
    myTableView_ = std::make_shared<ui::TableView>(
        ui::Rect(0, listTop, 320, std::max(0.0, reader::contentHeight() - listTop - 60)));
    myTableView_->setBackgroundColor(ui::Color::clearColor());
    myTableView_->setRowHeight(kRowHeight);
    // Stays hidden, with no data source, until showRows has rows for it.
    myTableView_->setHidden(true);
    view()->addSubview(myTableView_);
    return listTop;
}

void BoundReaderListViewController::send(ns::Dictionary dict) {
    // The dictionary must already carry its "type", which also serves as the request name.
    const std::string type = dict["type"].str();
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, type));
}

void BoundReaderListViewController::req_getDeviceInfo() {
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("查询绑定小蜂鸟");
    addQueryFields(dict);
    // Set after the hook, so a derived screen's extra fields cannot replace it.
    dict.set("@@结果集1", "?");
    send(std::move(dict));
}

void BoundReaderListViewController::req_addDeviceInfo(const std::string& number) {
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("添加绑定小蜂鸟");
    // The session fields are blanked, not removed, so the request keeps the same set of keys.
    if (!bindWithSession()) {
        dict.set("@用户编号", "");
        dict.set("@访问凭证", "");
    }
    dict.set("@小蜂鸟编号", number);
    send(std::move(dict));
}

void BoundReaderListViewController::req_removeDevice(const std::string& passwordDigest) {
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("解除绑定小蜂鸟");
    dict.set("@登录密码", passwordDigest);
    // The range check covers a list that shrank after the tap: a stale index gives an empty value
    // instead of a read past the end. The reference is bound to a temporary copy, which lives
    // until the method returns.
    const ns::Value& row = eqRow_ >= 0 && std::size_t(eqRow_) < listArray_.size()
                               ? listArray_[std::size_t(eqRow_)]
                               : ns::Value();
    dict.set("@小蜂鸟编号", row["小蜂鸟编号"].stringValue());
    send(std::move(dict));
}

void BoundReaderListViewController::showRows(const ns::Value& rows) {
    // Anything that is not an array counts as an empty list and leads to the message.
    listArray_ = rows.array() ? *rows.array() : ns::Array{};
    if (listArray_.empty()) {
        myTableView_->setHidden(true);
        msgLbl_->setText("暂无绑定设备");
        msgLbl_->setHidden(false);
    } else {
        msgLbl_->setHidden(true);
        myTableView_->setHidden(false);
        myTableView_->setDataSource(this);
        myTableView_->setDelegate(this);
        myTableView_->reloadData();
    }
}

void BoundReaderListViewController::removeUnboundRow(const ns::Dictionary& requestDict) {
    // The list may have been reloaded since the row was tapped: go by the number sent.
    const ns::Value number = ns::Value(requestDict)["@小蜂鸟编号"];
    // A negative eqRow_ turns into a huge unsigned value, so the bounds check below skips the
    // erase.
    std::size_t row = std::size_t(eqRow_);
    if (number.isString()) {
        // Starts at "not found". If the tapped row was 0 but the sent number now stands at index
        // 2, row 2 goes; if the number is no longer listed, nothing is erased.
        row = listArray_.size();
        for (std::size_t k = 0; k < listArray_.size(); ++k)
            if (listArray_[k]["小蜂鸟编号"].stringValue() == number.str()) {
                row = k;
                break;
            }
    }
    if (row < listArray_.size()) listArray_.erase(listArray_.begin() + long(row));
    // Rebuilding the cells renews the button tags too; otherwise the rows below the erased one
    // would keep tags that are one too high.
    myTableView_->reloadData();
}

// ---- unbinding ----

void BoundReaderListViewController::removeDeviceAlert(ui::Control* sender) {
    // The tag is the row number given when the cell was built; it must survive both alerts until
    // the request is put together.
    eqRow_ = sender ? sender->tag() : 0;
    auto alert = std::make_shared<ui::AlertView>("提示", "您确定要解除该设备的绑定吗？", this,
                                                 "确定", std::vector<std::string>{"取消"});
    alert->setTag(kConfirmAlertTag);
    alert->show();
}

void BoundReaderListViewController::willPresentAlertView(ui::AlertView* alert) {
    if (!alert) return;
    // Both alerts pass through here, but only one with a text field is set up. Being its delegate
    // brings the password typing through textField below.
    if (ui::TextField* field = alert->textFieldAtIndex(0)) {
        field->setDelegate(this);
        field->setPlaceholder("");
        field->setTag(kPasswordFieldTag);
        field->setSecureTextEntry(true);
    }
}

void BoundReaderListViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    // Checked before the button index, so the base class sees every button of its own alert.
    if (alert->tag() == kSessionExpiredAlertTag) {
        UIViewControllerForTVP::alertView(alert, buttonIndex);
        return;
    }
    // Index 0 moves on to the next step; any other button abandons the unbind.
    if (buttonIndex != 0) return;
    if (alert->tag() == kConfirmAlertTag) {
        auto prompt = std::make_shared<ui::AlertView>("请输入账户登录密码：", "", this, "确定",
                                                      std::vector<std::string>{"取消"});
        prompt->setTag(kPasswordAlertTag);
        // The style must be set before show, so that the input field exists when
        // willPresentAlertView looks for it.
        prompt->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
        prompt->show();
    } else if (alert->tag() == kPasswordAlertTag) {
        ui::TextField* field = alert->textFieldAtIndex(0);
        const std::string password = field ? field->text() : "";
        if (field) field->setDelegate(nullptr);
        if (password.empty()) {
            CommonUtil::commonAlert("提示", "登录密码不能为空，请填写后再进行操作");
            return;
        }
        // Digested right away, so the timer's callback captures the digest and not the typed
        // password.
        const std::string digest = cryptLoginPwd(password);
        // Replacing a pending timer means two quick confirmations send one request, not two.
        if (removeTimer_) removeTimer_->invalidate();
        auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
        removeTimer_ = ns::Timer::scheduledTimer(0.1, false, [weak, this, digest](ns::Timer&) {
            if (auto alive = weak.lock()) req_removeDevice(digest);
        });
    }
}

bool BoundReaderListViewController::textField(ui::TextField* field, ns::Range range,
                                              const std::string& string) {
    if (!field) return true;
    std::string text = field->text();
    const bool take =
        CommonUtil::Custom_textField(text, range, string, 32, false, true, true, false);
    if (!take && text != field->text()) field->setText(text);
    return take;
}

// ---- the plug-in's reader-number read ----

void BoundReaderListViewController::getDeviceNumberDidFinishWithRescode(
    int rescode, const std::string&, const std::string& deviceNumber) {
    // Code 1 with a number is the only result that binds; a cancelled read, reported as 0 with
    // empty strings, is ignored.
    if (rescode == 1 && !deviceNumber.empty()) req_addDeviceInfo(deviceNumber);
}

// ---- table ----

long BoundReaderListViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return long(listArray_.size());
}

ui::TableViewCellPtr BoundReaderListViewController::tableViewCellForRowAtIndexPath(
    ui::TableView* table, ui::IndexPath path) {
    static const std::string kCellId = "BoundReaderCell";
    ui::TableViewCellPtr cell = table ? table->dequeueReusableCellWithIdentifier(kCellId) : nullptr;
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const ns::Value& row =
        std::size_t(path.row) < listArray_.size() ? listArray_[std::size_t(path.row)] : ns::Value();
    cell->textLabel()->setText(row["小蜂鸟编号"].stringValue());

    // Created anew even for a recycled cell, so no tag or target from an earlier row is left
    // behind.
    auto button = std::make_shared<ui::Button>(ui::Rect(-5, 0, 43, 29));
    button->setTitle("解绑", ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(14));
    button->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    reader::setButtonImages(*button, "jiebang_btn", "jiebang_btn_dwon", reader::buttonGrey());
    button->setTag(int(path.row));
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    button->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) removeDeviceAlert(sender);
        },
        ui::ControlEventTouchUpInside);
    cell->setAccessoryView(button);
    // Refers to the button of the cell built last, not to the one tapped.
    eqBtn_ = button;
    return cell;
}

void BoundReaderListViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace reader
