#include "records/TQlistViewController.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "records/RecordCell.h"
#include "records/RecordViews.h"
#include "records/SessionRequest.h"
#include "records/TQdetailViewController.h"

using namespace core;

namespace records {

TQlistViewController::TQlistViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

TQlistViewController::~TQlistViewController() {
    if (loadTimer_) loadTimer_->invalidate();
}

void TQlistViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), rightArray("刷新"), titleArray(kTitle));
    setTitle(kTitle);
    list_.restart(1);

    msgLbl_ = std::make_shared<ui::Label>(ui::Rect(MarginLeft, MarginTop, ButtonWidth, 30));
    msgLbl_->setBackgroundColor(ui::Color::clearColor());
    msgLbl_->setText("暂无数据");
    msgLbl_->setTextColor(ui::Color::blackColor());
    msgLbl_->setHidden(true);
    view()->addSubview(msgLbl_);

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    table_ = std::make_shared<widgets::PullRefreshTableView>(
        ui::Rect(0, 0, app.size.width, app.size.height - 44));
    table_->setPullArrowImage(ui::Image::imageNamed("blackArrow"));
    table_->setPullBackgroundColor(ui::Color::clearColor());
    table_->setPullTextColor(ui::Color::blackColor());
    table_->setPullDelegate(this);
    table_->setBackgroundColor(ui::Color::clearColor());
    table_->setBackgroundView(nullptr);
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table_->setDelegate(this);
    table_->setDataSource(this);
    view()->addSubview(table_);

    if (!table_->pullRefreshTableIsLoadingMore()) {
        table_->setPullRefreshTableIsLoadingMore(true);
        later(0.5, &TQlistViewController::loadMoreDataToTable_start);
    }
}

void TQlistViewController::later(double seconds, void (TQlistViewController::*step)()) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    if (loadTimer_) loadTimer_->invalidate();
    loadTimer_ = ns::Timer::scheduledTimer(seconds, false, [weak, this, step](ns::Timer&) {
        if (auto alive = weak.lock()) (this->*step)();
    });
}

void TQlistViewController::req_list(int page) {
    ns::Dictionary dict = sessionRequest(kListType);
    dict.set("@页数", std::to_string(page));
    dict.set("@提现银行卡号", cardNo_.value_or(""));
    dict.set("@总记录数", "?");
    dict.set("@@结果集1", "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kListType));
}

void TQlistViewController::loadMoreDataToTable_start() {
    if (list_.pageDue())
        req_list(list_.currentPage());
    else
        loadMoreDataToTable_end();
}

void TQlistViewController::loadMoreDataToTable_end() {
    if (table_) table_->setPullRefreshTableIsLoadingMore(false);
}

void TQlistViewController::refreshTable_start() {
    table_->setPullLastRefreshDate(ns::Date::now());
    table_->setPullRefreshTableIsRefreshing(false);
}

void TQlistViewController::refreshTable_end() { refreshTable_start(); }

void TQlistViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    loadMoreDataToTable_end();
    const ns::Value reply(answer);
    if (!answerAccepted(reply, {kListType})) return;
    const bool hasRows = list_.takePage(reply);
    msgLbl_->setHidden(hasRows);
    table_->setHidden(!hasRows);
    table_->reloadData();
    // A new first page is shown from its top.
    if (list_.currentPage() == 2) table_->setContentOffset(ui::Point{0, 0});
}

void TQlistViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    loadMoreDataToTable_end();
}

void TQlistViewController::navBarLeftBtnForTVPAction() {
    if (table_ && table_->pullRefreshTableIsLoadingMore()) return;
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TQlistViewController::navBarRightBtnForTVPAction() {
    list_.restart(1);
    req_list(1);
}

long TQlistViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return static_cast<long>(list_.rows().size());
}

std::optional<double> TQlistViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                             ui::IndexPath) {
    return RecordCell::kRowHeight;
}

ui::TableViewCellPtr TQlistViewController::tableViewCellForRowAtIndexPath(ui::TableView* t,
                                                                          ui::IndexPath p) {
    auto cell = RecordCell::dequeue(t);
    const ns::Value& row = list_.rows()[static_cast<std::size_t>(p.row)];
    auto* time = cell->label(RecordCell::kTime);
    auto* title = cell->label(RecordCell::kTitle);
    auto* amount = cell->label(RecordCell::kAmount);
    title->setText(row["申请时间"].stringValue());
    amount->setText(row["提取金额"].stringValue() + "元");
    for (auto* l : {title, amount}) {
        l->setFont(ui::Font::systemFontOfSize(17));
        l->setTextColor(standardTextColor());
    }
    const double h = RecordCell::homeFrame(RecordCell::kTitle).size.height;
    cell->place(
        RecordCell::kTitle, 0,
        (RecordCell::kRowHeight - h) / 2 - RecordCell::homeFrame(RecordCell::kTitle).origin.y);
    cell->place(
        RecordCell::kAmount, -20,
        (RecordCell::kRowHeight - h) / 2 - RecordCell::homeFrame(RecordCell::kAmount).origin.y);
    title->setHidden(false);
    time->setHidden(true);
    cell->label(RecordCell::kState)->setHidden(true);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->stripe(p.row, "listCellBged");
    return cell;
}

void TQlistViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) {
    auto detail = std::make_shared<TQdetailViewController>();
    if (const auto* d = list_.rows()[static_cast<std::size_t>(p.row)].dictionary())
        detail->setDict(*d);
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
    t->deselectRowAtIndexPath(p, true);
}

void TQlistViewController::pullRefreshTableViewDidTriggerRefresh(widgets::PullRefreshTableView*) {
    later(0.0, &TQlistViewController::refreshTable_start);
}

void TQlistViewController::pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView*) {
    later(0.1, &TQlistViewController::loadMoreDataToTable_start);
}

}  // namespace records
