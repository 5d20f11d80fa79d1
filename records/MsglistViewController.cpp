#include "records/MsglistViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "records/MsgDetailViewController.h"

using namespace core;

namespace records {

namespace {

// A message row: title and time on the first line, the text under them, the unread dot left.
ui::TableViewCellPtr makeCell() {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clearColor());
    ui::View* content = cell->contentView();
    const ui::Color text = ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1);
    auto label = [&](int tag, const ui::Rect& frame, double size, ui::Color colour) {
        auto l = std::make_shared<ui::Label>(frame);
        l->setTag(tag);
        l->setFont(ui::Font::systemFontOfSize(size));
        l->setTextColor(colour);
        l->setBackgroundColor(ui::Color::clearColor());
        content->addSubview(l);
        return l;
    };
    label(MsglistViewController::kTitleTag, ui::Rect(24, 6, 170, 22), 15, text);
    label(MsglistViewController::kTimeTag, ui::Rect(196, 6, 116, 22), 11, ui::Color::grayColor())
        ->setTextAlignment(ui::TextAlignment::Right);
    label(MsglistViewController::kContentTag, ui::Rect(24, 28, 288, 22), 13,
          ui::Color::darkGrayColor());
    auto dot = std::make_shared<ui::ImageView>(ui::Image::imageNamed("msgnew"));
    dot->setFrame(ui::Rect(8, 12, 10, 10));
    dot->setTag(MsglistViewController::kUnreadTag);
    content->addSubview(dot);
    auto line = std::make_shared<ui::View>(ui::Rect(0, 54, 320, 1));
    line->setBackgroundColor(ui::Color::colorWithRed(0.85, 0.85, 0.85, 1));
    content->addSubview(line);
    return cell;
}

}  // namespace

MsglistViewController::MsglistViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

MsglistViewController::~MsglistViewController() {
    for (auto& t : pending_)
        if (t) t->invalidate();
    if (pullRefreshTableView_) {
        pullRefreshTableView_->setDataSource(nullptr);
        pullRefreshTableView_->setDelegate(nullptr);
        pullRefreshTableView_->setPullDelegate(nullptr);
    }
}

void MsglistViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                     ns::Array{ns::Value("刷新"), ns::Value("pos_home_nav_btn"),
                               ns::Value("pos_home_nav_btned")},
                     ns::Array{ns::Value(kTitle)});
    list_.rewind(1);
    req_list(list_.currentPage());
}

void MsglistViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    if (!isLoadList_) return;
    list_.rewind(1);
    // While a load runs the mark stays for the next appearance.
    if (pullRefreshTableView_ && pullRefreshTableView_->pullRefreshTableIsLoadingMore()) return;
    if (pullRefreshTableView_) pullRefreshTableView_->setPullRefreshTableIsLoadingMore(true);
    later(0.1, &MsglistViewController::loadMoreDataToTable_start);
    isLoadList_ = false;
}

void MsglistViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    calnceRequest();
}

void MsglistViewController::later(double seconds, void (MsglistViewController::*fn)()) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    pending_.push_back(ns::Timer::scheduledTimer(seconds, false, [weak, this, fn](ns::Timer&) {
        if (auto alive = weak.lock()) (this->*fn)();
    }));
}

void MsglistViewController::req_list(int page) {
    ns::Dictionary dict{{"type", kListInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@页数", std::to_string(page)},
                        {"@总记录数", "?"},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kListInterface));
}

void MsglistViewController::req_modifyFlag(const ns::Value& row) {
    ns::Dictionary dict{{"type", kReadInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@消息GidVar", row["logGid"].stringValue()},
                        {"@消息接收组", row["消息接收组"].stringValue()},
                        {"@消息类型", row["消息类型"].stringValue()},
                        {"@消息标题", row["消息标题"].stringValue()},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kReadInterface));
}

void MsglistViewController::refreshTable_start() {
    if (!pullRefreshTableView_) return;
    pullRefreshTableView_->setPullLastRefreshDate(ns::Date::now());
    pullRefreshTableView_->setPullRefreshTableIsRefreshing(false);
}

void MsglistViewController::refreshTable_end() { refreshTable_start(); }

void MsglistViewController::loadMoreDataToTable_start() {
    if (list_.pageDue())
        req_list(list_.currentPage());
    else
        loadMoreDataToTable_end();
}

void MsglistViewController::loadMoreDataToTable_end() {
    if (pullRefreshTableView_) pullRefreshTableView_->setPullRefreshTableIsLoadingMore(false);
}

void MsglistViewController::pullRefreshTableViewDidTriggerRefresh(widgets::PullRefreshTableView*) {
    later(0, &MsglistViewController::refreshTable_start);
}

void MsglistViewController::pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView*) {
    later(0.1, &MsglistViewController::loadMoreDataToTable_start);
}

long MsglistViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return static_cast<long>(list_.rows().size());
}

ui::TableViewCellPtr MsglistViewController::tableViewCellForRowAtIndexPath(ui::TableView* table,
                                                                           ui::IndexPath path) {
    ui::TableViewCellPtr cell = table->dequeueReusableCellWithIdentifier("Cell");
    if (!cell) cell = makeCell();
    const ns::Value& row = list_.rows()[static_cast<std::size_t>(path.row)];
    auto text = [&](int tag, const char* key) {
        if (auto* l = dynamic_cast<ui::Label*>(cell->viewWithTag(tag)))
            l->setText(row[key].stringValue());
    };
    text(kTitleTag, "消息标题");
    text(kContentTag, "消息内容");
    text(kTimeTag, "发送时间");
    if (ui::View* dot = cell->viewWithTag(kUnreadTag))
        dot->setHidden(row["阅读标识"].stringValue() == "1");
    return cell;
}

void MsglistViewController::tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath path) {
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= list_.rows().size()) return;
    selectNum_ = path.row;
    req_modifyFlag(list_.rows()[static_cast<std::size_t>(path.row)]);
}

void MsglistViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    loadMoreDataToTable_end();
    const ns::Value a(answer);
    if (!answerAccepted(a)) return;
    const std::string type = response::type(a);
    if (type == kListInterface) {
        if (!list_.takePage(a)) {
            if (pullRefreshTableView_) pullRefreshTableView_->setHidden(true);
            return;
        }
        if (!pullRefreshTableView_) {
            const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
            pullRefreshTableView_ = std::make_shared<widgets::PullRefreshTableView>(
                ui::Rect(0, 0, app.width(), app.height() - 44));
            pullRefreshTableView_->setDataSource(this);
            pullRefreshTableView_->setDelegate(this);
            pullRefreshTableView_->setPullArrowImage(ui::Image::imageNamed("blackArrow"));
            pullRefreshTableView_->setPullBackgroundColor(ui::Color::clearColor());
            pullRefreshTableView_->setPullTextColor(
                ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1));
            pullRefreshTableView_->setPullDelegate(this);
            pullRefreshTableView_->setBackgroundColor(ui::Color::clearColor());
            pullRefreshTableView_->setShowsHorizontalScrollIndicator(false);
            pullRefreshTableView_->setShowsVerticalScrollIndicator(false);
            pullRefreshTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
            view()->addSubview(pullRefreshTableView_);
        }
        pullRefreshTableView_->setHidden(false);
        pullRefreshTableView_->reloadData();
    } else if (type == kReadInterface) {
        if (static_cast<std::size_t>(selectNum_) >= list_.rows().size()) return;
        auto detail = std::make_shared<MsgDetailViewController>();
        detail->setInfoDict(list_.rows()[static_cast<std::size_t>(selectNum_)]);
        if (auto* nav = navigationController()) nav->pushViewController(detail, true);
    }
}

void MsglistViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    loadMoreDataToTable_end();
}

void MsglistViewController::navBarLeftBtnForTVPAction() {
    calnceRequest();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void MsglistViewController::navBarRightBtnForTVPAction() {
    list_.restart(1);
    req_list(list_.currentPage());
}

}  // namespace records
