#include "records/SZMXViewController.h"

#include "core/client/HttpClient.h"
#include "core/request/POSApi.h"
#include "core/request/ResponseCode.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "records/RecordCell.h"
#include "records/RecordViews.h"
#include "records/SZMXDetailViewController.h"
#include "records/SessionRequest.h"

using namespace core;

namespace records {

namespace {
constexpr double kTabsHeight = 50;
}

SZMXViewController::SZMXViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

SZMXViewController::~SZMXViewController() {
    if (loadTimer_) loadTimer_->invalidate();
}

void SZMXViewController::drawNavBar() {
    customNavBarView(defaultLeftArray(), rightArray(selectType_ == kAll ? "刷新" : "收支汇总"),
                     titleArray(screenTitle()));
    setTitle(screenTitle());
}

void SZMXViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    drawNavBar();

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const char* titles[] = {"全部", "收入", "支出"};
    for (int i = 0; i < 3; ++i) {
        auto tab = std::make_shared<ui::Button>(ui::Rect(10 + i * 102, 10, 96, 34));
        tab->setTag(i);
        tab->setTitle(titles[i]);
        tab->setTitleColor(ui::Color::whiteColor());
        tab->setBackgroundImage(ui::Image::imageNamed("btnShortRed"));
        tab->addTarget(
            [weak, this](ui::Control* sender) {
                if (weak.lock()) btnAction(sender);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(tab);
        tabs_[i] = tab;
    }

    msgLbl_ = std::make_shared<ui::Label>(ui::Rect(10, 60, 300, 30));
    msgLbl_->setText("暂无数据");
    msgLbl_->setTextColor(ui::Color::blackColor());
    msgLbl_->setBackgroundColor(ui::Color::clearColor());
    msgLbl_->setHidden(true);
    view()->addSubview(msgLbl_);

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    table_ = std::make_shared<widgets::PullRefreshTableView>(
        ui::Rect(0, kTabsHeight, app.size.width, app.size.height - 44 - kTabsHeight));
    table_->setDelegate(this);
    table_->setDataSource(this);
    table_->setPullDelegate(this);
    table_->setPullArrowImage(ui::Image::imageNamed("blackArrow"));
    table_->setPullBackgroundColor(ui::Color::clearColor());
    table_->setPullTextColor(ui::Color::blackColor());
    table_->setBackgroundColor(ui::Color::clearColor());
    table_->setBackgroundView(nullptr);
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table_);

    list_.restart(0);
    selectType_ = kAll;
    if (!table_->pullRefreshTableIsLoadingMore()) {
        table_->setPullRefreshTableIsLoadingMore(true);
        tabs_[0]->setBackgroundImage(ui::Image::imageNamed("btnShortReded"));
        loadLater(0.5);
    }
}

bool SZMXViewController::loading() const {
    return table_ && table_->pullRefreshTableIsLoadingMore();
}

void SZMXViewController::loadLater(double seconds) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    if (loadTimer_) loadTimer_->invalidate();
    loadTimer_ = ns::Timer::scheduledTimer(seconds, false, [weak, this](ns::Timer&) {
        if (auto alive = weak.lock()) loadMoreDataToTable_start();
    });
}

void SZMXViewController::req_list(int page, int selectType) {
    ns::Dictionary dict = sessionRequest(type_);
    dict.set("@查看类型", ns::Value(selectType));  // a JSON number
    dict.set("@页数", std::to_string(page));
    dict.set("@总记录数", "?");
    dict.set("@@结果集1", "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, type_));
}

void SZMXViewController::req_list() {
    ns::Dictionary dict = sessionRequest(kSummaryType);
    dict.set("@查询类型", "全部");
    dict.set("@开始时间", dates_.beginDate.value_or(""));
    dict.set("@结束时间", dates_.endDate.value_or(""));
    dict.set("@收入_付款金额", "?");
    dict.set("@收入_结算金额", "?");
    dict.set("@支出金额", "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kSummaryType));
}

void SZMXViewController::loadMoreDataToTable_start() {
    if (list_.pageDue())
        req_list(list_.currentPage(), selectType_);
    else
        loadMoreDataToTable_end();
}

void SZMXViewController::loadMoreDataToTable_end() {
    if (table_) table_->setPullRefreshTableIsLoadingMore(false);
}

void SZMXViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    loadMoreDataToTable_end();
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    const std::string answered = response::type(reply);
    if (answered == type_) {
        const bool hasRows = list_.takePage(reply);
        msgLbl_->setHidden(hasRows);
        table_->setHidden(!hasRows);
        table_->reloadData();
        // A new first page is shown from its top.
        if (list_.currentPage() == 2) table_->setContentOffset(ui::Point{0, 0});
    } else if (answered == kSummaryType) {
        const std::string period =
            dates_.beginDate.value_or("") + " - " + dates_.endDate.value_or("");
        if (selectType_ == kExpense)
            drawSummary("起止时间:", period, "支出总额:", reply["@支出金额"].stringValue(), "", "");
        else if (selectType_ == kIncome)
            drawSummary("起止时间:", period, "货款代销总额:", reply["@收入_付款金额"].stringValue(),
                        "结算总额:", reply["@收入_结算金额"].stringValue());
        else
            drawSummary("", "", "", "", "", "");
        dates_ = DateRange{};
        list_.clear();
        table_->reloadData();
        table_->setHidden(true);
        msgLbl_->setHidden(true);
    }
}

void SZMXViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    loadMoreDataToTable_end();
}

void SZMXViewController::drawSummary(const std::string& timeDesc, const std::string& timeStr,
                                     const std::string& sumaryDesc, const std::string& sumaryStr,
                                     const std::string& settleTitle,
                                     const std::string& settleMoney) {
    setLabHidden();
    auto make = [&](const ui::Rect& frame, const std::string& text) {
        auto l = std::make_shared<ui::Label>(frame);
        l->setBackgroundColor(ui::Color::clearColor());
        l->setTextColor(ui::Color::blackColor());
        l->setText(text);
        view()->addSubview(l);
        return l;
    };
    timeLbl_ = make(ui::Rect(MarginLeft, 80, 100, 30), timeDesc);
    timeLblStr_ = make(ui::Rect(110, 80, ButtonWidth, 30), timeStr);
    moneyLbl_ = make(ui::Rect(MarginLeft, 110, 130, 30), sumaryDesc);
    moneyLblStr_ = make(ui::Rect(120, 110, ButtonWidth, 30), sumaryStr);
    if (selectType_ == kIncome) {
        settleTitle_ = make(ui::Rect(MarginLeft, 140, 130, 30), settleTitle);
        settleMoney_ = make(ui::Rect(120, 140, ButtonWidth, 30), settleMoney);
    }
}

void SZMXViewController::setLabHidden() {
    for (auto* l :
         {&timeLbl_, &timeLblStr_, &moneyLbl_, &moneyLblStr_, &settleTitle_, &settleMoney_}) {
        if (!*l) continue;
        (*l)->setHidden(true);
        (*l)->removeFromSuperview();
        l->reset();
    }
}

std::vector<std::pair<std::string, std::string>> SZMXViewController::summary() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (timeLbl_) out.push_back({timeLbl_->text(), timeLblStr_->text()});
    if (moneyLbl_) out.push_back({moneyLbl_->text(), moneyLblStr_->text()});
    if (settleTitle_) out.push_back({settleTitle_->text(), settleMoney_->text()});
    return out;
}

void SZMXViewController::btnAction(ui::Control* sender) {
    if (loading()) return;
    int tapped = -1;
    for (int i = 0; i < 3; ++i)
        if (sender == tabs_[i].get()) tapped = i;
    if (tapped < 0) {
        loadMoreDataToTable_start();
        return;
    }
    setLabHidden();
    table_->setHidden(false);
    table_->setPullRefreshTableIsLoadingMore(true);
    list_.rewind(0);
    selectType_ = tabs_[tapped]->tag();
    for (int i = 0; i < 3; ++i)
        tabs_[i]->setBackgroundImage(
            ui::Image::imageNamed(i == tapped ? "btnShortReded" : "btnShortRed"));
    drawNavBar();
    loadMoreDataToTable_start();
}

void SZMXViewController::navBarRightBtnForTVPAction() {
    if (loading()) return;
    setLabHidden();
    table_->setHidden(false);
    table_->setPullRefreshTableIsLoadingMore(true);
    list_.rewind(0);
    if (selectType_ == kIncome || selectType_ == kExpense) {
        loadMoreDataToTable_end();
        drawRightBtnAction();
    } else {
        loadMoreDataToTable_start();
    }
}

void SZMXViewController::drawRightBtnAction() {
    if (panel_) return;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    panel_ = std::make_shared<DateRangePanel>(dates_, [weak, this](const DateRange& range) {
        if (!weak.lock()) return;
        panel_.reset();
        dates_ = range;
        if (!dates_.complete()) return;
        list_.restart(1);
        table_->reloadData();
        req_list();
    });
    panel_->open(*view());
}

void SZMXViewController::navBarLeftBtnForTVPAction() {
    if (loading()) return;
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

long SZMXViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return static_cast<long>(list_.rows().size());
}

std::optional<double> SZMXViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                           ui::IndexPath) {
    return RecordCell::kRowHeight;
}

ui::TableViewCellPtr SZMXViewController::tableViewCellForRowAtIndexPath(ui::TableView* t,
                                                                        ui::IndexPath p) {
    auto cell = RecordCell::dequeue(t);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(isWealth() ? ui::TableViewCellAccessoryType::None
                                      : ui::TableViewCellAccessoryType::DisclosureIndicator);
    const ns::Value& row = list_.rows()[static_cast<std::size_t>(p.row)];
    cell->label(RecordCell::kTitle)->setText(row["操作类型"].stringValue());
    cell->label(RecordCell::kTime)->setText(row["插入时间"].stringValue());
    cell->label(RecordCell::kAmount)
        ->setText(isWealth() ? row["财富值"].stringValue() + "点"
                             : row["金额"].stringValue() + "元");
    cell->label(RecordCell::kState)->setText("");
    const ui::Rect title = RecordCell::homeFrame(RecordCell::kTitle);
    cell->label(RecordCell::kTitle)
        ->setFrame(ui::Rect(title.origin.x, title.origin.y, title.size.width, 21));
    cell->place(RecordCell::kTime, 0,
                title.origin.y + 23 - RecordCell::homeFrame(RecordCell::kTime).origin.y);
    cell->place(RecordCell::kAmount, -20);
    for (int tag : {RecordCell::kTitle, RecordCell::kTime, RecordCell::kAmount})
        cell->label(tag)->setHidden(false);
    cell->stripe(p.row, "listCellBg");
    return cell;
}

void SZMXViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) {
    t->deselectRowAtIndexPath(p, true);
    if (isWealth()) return;
    const ns::Value row = list_.rows()[static_cast<std::size_t>(p.row)];
    const std::string opType = row["操作类型"].stringValue();
    HttpClient client;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto* nav = navigationController();
    client.httpRequest(
        POSApi().req_search_szmx_detail(row["Gid"].stringValue(), opType),
        nav ? nav->view().get() : view().get(), true, true,
        [weak, this, opType](const ns::Value& answer) {
            if (weak.lock()) showDetail(answer, opType);
        },
        [] {}, nullptr);
}

void SZMXViewController::showDetail(const ns::Value& answer, const std::string& opType) {
    // A refusal (an expired session too) says why instead of doing nothing.
    const std::string code = response::code(answer);
    if (!code.empty() && code != response::kSuccess) {
        UIAlert_util("提示", response::description(answer));
        return;
    }
    const ns::Array* rows = answer["@@结果集1"].array();
    if (!rows || rows->empty() || !(*rows)[0].dictionary()) return;
    ns::Dictionary detail = *(*rows)[0].dictionary();
    detail.set("操作类型", opType);
    auto screen = std::make_shared<SZMXDetailViewController>();
    screen->setDict(detail);
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void SZMXViewController::pullRefreshTableViewDidTriggerRefresh(
    widgets::PullRefreshTableView* table) {
    table->setPullLastRefreshDate(ns::Date::now());
    table->setPullRefreshTableIsRefreshing(false);
}

void SZMXViewController::pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView*) {
    loadLater(0.1);
}

}  // namespace records
