#pragma once
// The task centre: the tasks the platform gave the merchant, each with its state in words; a tap
// opens the task's next step (its photos, its detail, or its review). The list request brings
// the whole list each time; the page counters only decide whether a pull-up asks again.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Label.h"
#include "records/PagedList.h"
#include "widgets/PullRefreshTableView.h"

namespace merchant {

class TaskCentViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::navBarBtnForTVPDelegate,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public widgets::PullRefreshTableViewDelegate {
  public:
    static constexpr const char* kTitle = "任务中心";
    static constexpr const char* kListQuery = "任务列表";
    static constexpr const char* kEmptyNotice = "暂无任务";
    static constexpr double kRowHeight = 55;

    TaskCentViewController();
    ~TaskCentViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

    bool isLoadList() const { return isLoadList_; }
    void setIsLoadList(bool v) { isLoadList_ = v; }
    const ns::Array& listArray() const { return list_.rows(); }
    widgets::PullRefreshTableView* pullRefreshTableView() const { return table_.get(); }
    int currentPage() const { return list_.currentPage(); }
    int totalPage() const { return list_.totalPage(); }
    // The state in words of a "任务状态" value.
    static const char* stateText(const std::string& state);

    void req_list(int page);
    void loadMoreDataToTable_start();
    void loadMoreDataToTable_end();
    void refreshTable_start();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    void pullRefreshTableViewDidTriggerRefresh(widgets::PullRefreshTableView*) override;
    void pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView*) override;

  private:
    void drawTableView();
    void openRow(std::size_t index);
    // One pending start per kind: a pull-down does not drop a pending pull-up.
    void later(std::shared_ptr<ns::Timer>& slot, double seconds,
               void (TaskCentViewController::*step)());

    // The request carries no page: each answer brings the whole list again.
    records::PagedList list_{records::PagedList::Paging::Replaces, "@总数量"};
    int selectNum_ = -1;
    bool isLoadList_ = false;
    std::shared_ptr<widgets::PullRefreshTableView> table_;
    std::shared_ptr<ui::Label> emptyNotice_;
    std::shared_ptr<ns::Timer> loadTimer_, refreshTimer_;
};

}  // namespace merchant
