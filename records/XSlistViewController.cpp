/*
 * Shows a paged table of sales and loads further pages on demand. Loads started by the table go
 * through loadLater, then loadMoreDataToTable_start, which asks list_ whether a page is due; the
 * answer is passed to list_ and the table is redrawn from its rows. The table's loading mark
 * guards against starting a second load and is cleared on success, on failure and when no page is
 * due. The right bar button first means refresh and, after the first accepted answer, opens the
 * date panel.
 */
#include "records/XSlistViewController.h"

#include "core/util/CommonUtil.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "records/RecordCell.h"
#include "records/RecordViews.h"
#include "records/SessionRequest.h"
#include "records/XSDetailViewController.h"

using namespace core;

namespace records {

XSlistViewController::XSlistViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

XSlistViewController::~XSlistViewController() {
    // A pending timer is stopped here so that it does not outlive the screen it was set for.
    if (loadTimer_) loadTimer_->invalidate();
}

void XSlistViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), rightArray("刷新"), titleArray(kTitle));
    setTitle(kTitle);
    list_.restart(1);

    msgLbl_ = std::make_shared<ui::Label>(ui::Rect(10, 20, 300, 30));
    msgLbl_->setText("暂无数据");
    msgLbl_->setTextColor(ui::Color::blackColor());
    msgLbl_->setBackgroundColor(ui::Color::clearColor());
    msgLbl_->setHidden(true);
    view()->addSubview(msgLbl_);

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    table_ = std::make_shared<widgets::PullRefreshTableView>(
        ui::Rect(0, 0, app.size.width, app.size.height - 44));
    table_->setDelegate(this);
    table_->setDataSource(this);
    table_->setPullDelegate(this);
    table_->setPullArrowImage(ui::Image::imageNamed("blackArrow"));
    table_->setPullBackgroundColor(ui::Color::clearColor());
    table_->setPullTextColor(standardTextColor());
    table_->setBackgroundColor(ui::Color::clearColor());
    table_->setBackgroundView(nullptr);
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table_);

    // The mark is set before the delay starts, so a load that is still waiting already counts as
    // running.
    if (!table_->pullRefreshTableIsLoadingMore()) {
        table_->setPullRefreshTableIsLoadingMore(true);
        loadLater(kFirstLoadDelay);
    }
}

void XSlistViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    // On the first appearance the flag is normally false and viewDidLoad has already started the
    // load, so nothing is requested twice.
    if (!isLoadList_ || !table_) return;
    list_.rewind(1);
    if (!table_->pullRefreshTableIsLoadingMore()) {
        table_->setPullRefreshTableIsLoadingMore(true);
        loadLater(kFirstLoadDelay);
        // The flag is cleared only when the reload has really been scheduled. If another load is
        // running it stays set, and the next appearance tries again.
        isLoadList_ = false;
    }
}

void XSlistViewController::loadLater(double seconds) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // A new request replaces one that is still waiting, so at most one delayed load is pending.
    if (loadTimer_) loadTimer_->invalidate();
    loadTimer_ = ns::Timer::scheduledTimer(seconds, false, [weak, this](ns::Timer&) {
        if (auto alive = weak.lock()) loadMoreDataToTable_start();
    });
}

void XSlistViewController::req_list(int page) {
    ns::Dictionary dict = sessionRequest(kListType);
    dict.set("@页数", std::to_string(page));
    dict.set("@总记录数", "?");
    // A date that is not set is sent as an empty string, so both date keys are present in each
    // request.
    dict.set("@开始时间", dates_.beginDate.value_or(""));
    // The server reads the end date under this key.
    dict.set("@@结束时间", dates_.endDate.value_or(""));
    dict.set("@@结果集1", "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kListType));
}

// When no page is due there will be no answer to clear the loading mark, so it is cleared at once;
// otherwise the table would go on showing it.
void XSlistViewController::loadMoreDataToTable_start() {
    if (list_.pageDue())
        req_list(list_.currentPage());
    else
        loadMoreDataToTable_end();
}

void XSlistViewController::loadMoreDataToTable_end() {
    if (table_) table_->setPullRefreshTableIsLoadingMore(false);
}

void XSlistViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // This comes before the checks below, so a refused answer also ends the loading state.
    loadMoreDataToTable_end();
    const ns::Value reply(answer);
    if (!answerAccepted(reply, {kListType})) return;
    // The swap happens once, and dateButtonShown_ changes what navBarRightBtnForTVPAction does.
    // Title and flag must change together, or the button would not do what it says.
    if (!dateButtonShown_) {
        customNavBarView(defaultLeftArray(), rightArray("查询时间"), titleArray(kTitle));
        dateButtonShown_ = true;
    }
    const bool hasRows = list_.takePage(reply);
    // Message and table are shown in turn: when takePage reports no rows the table is hidden and
    // the message appears.
    msgLbl_->setHidden(hasRows);
    table_->setHidden(!hasRows);
    table_->reloadData();
    // A new first page is shown from its top.
    if (list_.currentPage() == 2) table_->setContentOffset(ui::Point{0, 0});
}

void XSlistViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    loadMoreDataToTable_end();
}

void XSlistViewController::navBarLeftBtnForTVPAction() {
    // The running request is cancelled before the screen is popped.
    calnceRequest();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void XSlistViewController::navBarRightBtnForTVPAction() {
    if (dateButtonShown_) {
        drawRightBtnAction();
        return;
    }
    // Until a first answer has been accepted the button retries page 1 directly, without the delay
    // or the loading mark.
    list_.restart(1);
    req_list(1);
}

void XSlistViewController::drawRightBtnAction() {
    // panel_ is set while the panel is open, so a second tap does not open another.
    if (panel_) return;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    panel_ = std::make_shared<DateRangePanel>(dates_, [weak, this](const DateRange& range) {
        if (!weak.lock()) return;
        panel_.reset();
        dates_ = range;
        // An incomplete range is stored but sends no request, and the rows on the screen stay.
        if (!dates_.complete()) return;
        list_.restart(1);
        req_list(1);
    });
    panel_->open(*view());
}

long XSlistViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return static_cast<long>(list_.rows().size());
}

std::optional<double> XSlistViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                             ui::IndexPath) {
    return RecordCell::kRowHeight;
}

ui::TableViewCellPtr XSlistViewController::tableViewCellForRowAtIndexPath(ui::TableView* t,
                                                                          ui::IndexPath p) {
    auto cell = RecordCell::dequeue(t);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    const ns::Value& row = list_.rows()[static_cast<std::size_t>(p.row)];
    cell->label(RecordCell::kTitle)->setText(row["订单类型"].stringValue());
    cell->label(RecordCell::kTime)->setText(row["交易时间"].stringValue());
    cell->label(RecordCell::kAmount)->setText(row["付款金额"].stringValue() + "元");
    // A flag of 1 replaces the sale's own state with "可加急结算"; any other value shows the state from
    // the row.
    cell->label(RecordCell::kState)
        ->setText(row["可加急结算标识"].intValue() == 1 ? "可加急结算"
                                                        : row["交易状态"].stringValue());
    cell->place(RecordCell::kAmount, -20);
    cell->place(RecordCell::kState, -20);
    cell->stripe(p.row, "listCellBged");
    return cell;
}

void XSlistViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) {
    ns::Dictionary record;
    // The row is copied, so filling the gaps below leaves list_ unchanged. A row that is not a
    // dictionary gives an empty record.
    if (const auto* d = list_.rows()[static_cast<std::size_t>(p.row)].dictionary()) record = *d;
    // Two passes are needed: this one adds expected keys the row lacks, and the next one replaces
    // null values under keys outside kRecordKeys. The detail screen then gets "" instead of null.
    for (const auto* key : XSDetailViewController::kRecordKeys)
        if (record[key].isNilOrNull()) record.set(key, "");
    for (const auto& key : record.keys())
        if (record[key].isNilOrNull()) record.set(key, "");
    auto detail = std::make_shared<XSDetailViewController>();
    detail->setDict(record);
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
    t->deselectRowAtIndexPath(p, true);
}

void XSlistViewController::pullRefreshTableViewDidTriggerRefresh(
    widgets::PullRefreshTableView* table) {
    table->setPullLastRefreshDate(ns::Date::now());
    table->setPullRefreshTableIsRefreshing(false);
}

void XSlistViewController::pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView*) {
    // The 0.1 second delay uses the same timer as the first load, so the check for a due page
    // applies here too.
    loadLater(kMoreLoadDelay);
}

}  // namespace records
