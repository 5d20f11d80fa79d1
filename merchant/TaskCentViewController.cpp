#include "merchant/TaskCentViewController.h"

#include <typeinfo>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenOfClass.h"
#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "core/util/CommonUtil.h"
#include "merchant/TaskCenterVerifyViewController.h"
#include "merchant/TaskDetailViewController.h"
#include "merchant/TaskPhotoScreen.h"
#include "merchant/TaskRow.h"
#include "photos/TaskTakePhotoViewController.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

TaskCentViewController::TaskCentViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

TaskCentViewController::~TaskCentViewController() {
    for (auto* t : {&loadTimer_, &refreshTimer_})
        if (*t) (*t)->invalidate();
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
        table_->setPullDelegate(nullptr);
    }
}

const char* TaskCentViewController::stateText(const std::string& state) {
    if (state == ReviewFlagState::NotSubmitted) return "待上传";
    if (state == ReviewFlagState::Failed) return "审核失败";
    if (state == ReviewFlagState::UnderReview) return "审核中";
    return "";
}

void TaskCentViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    list_.restart(1);
    req_list(list_.currentPage());
}

void TaskCentViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    calnceRequest();
}

void TaskCentViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    if (!isLoadList_) return;
    if (table_ && table_->pullRefreshTableIsLoadingMore()) return;  // the mark waits
    list_.rewind(1);
    if (table_) table_->setPullRefreshTableIsLoadingMore(true);
    later(loadTimer_, 0.1, &TaskCentViewController::loadMoreDataToTable_start);
    isLoadList_ = false;
}

void TaskCentViewController::later(std::shared_ptr<ns::Timer>& slot, double seconds,
                                   void (TaskCentViewController::*step)()) {
    if (slot) slot->invalidate();
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    slot = ns::Timer::scheduledTimer(seconds, false, [weak, this, step](ns::Timer&) {
        if (auto alive = weak.lock()) (this->*step)();
    });
}

void TaskCentViewController::req_list(int) {
    ns::Dictionary dict{{"type", kListQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@@结果集1", "?"},
                        {"@总数量", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kListQuery));
}

void TaskCentViewController::loadMoreDataToTable_start() {
    if (list_.pageDue())
        req_list(list_.currentPage());
    else
        loadMoreDataToTable_end();
}

void TaskCentViewController::loadMoreDataToTable_end() {
    if (table_) table_->setPullRefreshTableIsLoadingMore(false);
}

void TaskCentViewController::refreshTable_start() {
    if (!table_) return;
    table_->setPullLastRefreshDate(ns::Date::now());
    table_->setPullRefreshTableIsRefreshing(false);
}

void TaskCentViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    loadMoreDataToTable_end();
    const ns::Value reply(answer);
    if (!answerAccepted(reply, {kListQuery})) return;
    ns::Array names;
    for (const auto& name : task::pieces(task::text(answer, "@返回备注1")))
        names.push_back(ns::Value(name));
    if (names.empty()) names.push_back(ns::Value(""));  // a missing list gives one empty name
    Global::setTakePhotoTypeArray(ns::Value(names));
    list_.takePage(reply);
    drawTableView();
}

void TaskCentViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    loadMoreDataToTable_end();
}

void TaskCentViewController::drawTableView() {
    const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
    if (list_.empty()) {
        if (table_) table_->setHidden(true);
        if (!emptyNotice_) {
            emptyNotice_ = std::make_shared<ui::Label>(ui::Rect(0, 0, frame.width(), 44));
            emptyNotice_->setText(kEmptyNotice);
            emptyNotice_->setTextAlignment(ui::TextAlignment::Center);
            emptyNotice_->setBackgroundColor(ui::Color::clearColor());
            view()->addSubview(emptyNotice_);
        }
        return;
    }
    if (!table_) {
        table_ = std::make_shared<widgets::PullRefreshTableView>(
            ui::Rect(0, 0, frame.width(), frame.height() - 44));
        table_->setRowHeight(kRowHeight);
        table_->setDataSource(this);
        table_->setDelegate(this);
        table_->setPullDelegate(this);
        table_->setPullArrowImage(ui::Image::imageNamed("blackArrow"));
        table_->setPullBackgroundColor(ui::Color::clearColor());
        table_->setPullTextColor(ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1));
        table_->setBackgroundColor(ui::Color::clearColor());
        table_->setShowsVerticalScrollIndicator(false);
        table_->setShowsHorizontalScrollIndicator(false);
        table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        view()->addSubview(table_);
    }
    if (emptyNotice_) {
        emptyNotice_->removeFromSuperview();
        emptyNotice_.reset();
    }
    table_->setHidden(false);
    table_->reloadData();
}

long TaskCentViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return long(list_.rows().size());
}

std::optional<double> TaskCentViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                               ui::IndexPath) {
    return kRowHeight;
}

ui::TableViewCellPtr TaskCentViewController::tableViewCellForRowAtIndexPath(ui::TableView* t,
                                                                            ui::IndexPath p) {
    auto cell = t->dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        // The task cell: name and time on the left, the state on the right.
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
        const struct {
            int tag;
            ui::Rect frame;
            double size;
        } labels[] = {{1, ui::Rect(15, 6, 200, 24), 16},
                      {2, ui::Rect(15, 30, 200, 20), 12},
                      {3, ui::Rect(215, 15, 95, 24), 14}};
        for (const auto& l : labels) {
            auto label = std::make_shared<ui::Label>(l.frame);
            label->setTag(l.tag);
            label->setFont(ui::Font::systemFontOfSize(l.size));
            label->setBackgroundColor(ui::Color::clearColor());
            if (l.tag == 2) label->setTextColor(ui::Color::grayColor());
            if (l.tag == 3) {
                label->setTextAlignment(ui::TextAlignment::Right);
                label->setTextColor(ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1));
            }
            cell->contentView()->addSubview(label);
        }
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    if (p.row < 0 || std::size_t(p.row) >= list_.rows().size()) return cell;
    const ns::Dictionary* row = list_.rows()[std::size_t(p.row)].dictionary();
    const ns::Dictionary empty;
    const ns::Dictionary& r = row ? *row : empty;
    if (auto* l = dynamic_cast<ui::Label*>(cell->viewWithTag(1)))
        l->setText(task::text(r, "任务名称"));
    if (auto* l = dynamic_cast<ui::Label*>(cell->viewWithTag(2)))
        l->setText(task::text(r, "insertTime"));
    if (auto* l = dynamic_cast<ui::Label*>(cell->viewWithTag(3)))
        l->setText(stateText(task::text(r, "任务状态")));
    return cell;
}

void TaskCentViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) {
    t->deselectRowAtIndexPath(p, true);
    if (p.row < 0 || std::size_t(p.row) >= list_.rows().size()) return;
    selectNum_ = int(p.row);
    openRow(std::size_t(p.row));
}

void TaskCentViewController::openRow(std::size_t index) {
    const ns::Dictionary* found = list_.rows()[index].dictionary();
    const ns::Dictionary row = found ? *found : ns::Dictionary();
    const std::string name = task::text(row, "任务名称");
    const std::string order =
        task::text(row, name == task::kUrgentSettlement ? "订单号" : "订单标示");
    const std::string title = task::text(row, "输入框标题");
    const std::string content = task::text(row, "输入框提示");
    const std::string alter = task::text(row, "输入框注释");
    const std::string state = task::text(row, "任务状态");
    auto* nav = navigationController();
    if (!nav) return;
    if (state == ReviewFlagState::UnderReview || state == ReviewFlagState::Failed) {
        auto review = std::make_shared<TaskCenterVerifyViewController>();
        review->setTaskName(name);
        review->setOrderId(order);
        review->setInputTitle(title);
        review->setInputContent(content);
        review->setInputAlter(alter);
        review->setParamDict(row);
        nav->pushViewController(review, true);
    } else if (state == "0" && name == task::kWithdrawalPhoto) {
        TaskPhotoInput in;
        in.slots = task::withdrawalSlots(row);
        in.row = row;
        in.titleStrInfo = task::kInstruction;
        in.taskName = name;
        nav->pushViewController(makeTaskPhotoScreen(in), true);
    } else if (state == "0") {
        auto detail = std::make_shared<TaskDetailViewController>();
        detail->setSlots(task::slotsForRow(row, Global::getTakePhotoTypeArray()));
        detail->setTitleStrInfo(task::kInstruction);
        detail->setInputTitle(title);
        detail->setInputContent(content);
        detail->setInputAlter(alter);
        detail->setOrderId(task::text(row, "订单标示"));
        detail->setTaskName(name);
        detail->setParamDict(row);
        detail->setInfoArray(task::detailTexts(row, "未完成"));
        nav->pushViewController(detail, true);
    }
}

void TaskCentViewController::pullRefreshTableViewDidTriggerRefresh(widgets::PullRefreshTableView*) {
    later(refreshTimer_, 0, &TaskCentViewController::refreshTable_start);
}

void TaskCentViewController::pullRefreshTableViewDidTriggerLoadMore(
    widgets::PullRefreshTableView*) {
    later(loadTimer_, 0.1, &TaskCentViewController::loadMoreDataToTable_start);
}

void TaskCentViewController::navBarLeftBtnForTVPAction() {
    calnceRequest();
    auto* nav = navigationController();
    if (!nav) return;
    if (auto* home = firstHomeScreen(nav))
        nav->popToViewController(home, true);
    else
        nav->popViewControllerAnimated(true);
}

}  // namespace merchant
