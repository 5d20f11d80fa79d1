#pragma once
// "系统消息": the platform's messages, ten to a page, loaded further as the list is pulled up;
// opening one marks it read on the server first.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "records/PagedList.h"
#include "widgets/PullRefreshTableView.h"

namespace records {

class MsglistViewController : public core::UIViewControllerForTVP,
                              public core::httpResponseDelegate,
                              public core::navBarBtnForTVPDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public widgets::PullRefreshTableViewDelegate {
  public:
    MsglistViewController();
    ~MsglistViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void req_list(int page);
    void req_modifyFlag(const ns::Value& row);
    bool isLoadList() const { return isLoadList_; }
    void setIsLoadList(bool on) { isLoadList_ = on; }

    void refreshTable_start();
    void refreshTable_end();
    void loadMoreDataToTable_start();
    void loadMoreDataToTable_end();

    long tableViewNumberOfRowsInSection(ui::TableView* table, long section) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView* table,
                                                        ui::IndexPath path) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override {
        return 55;
    }
    void tableViewDidSelectRowAtIndexPath(ui::TableView* table, ui::IndexPath path) override;
    void pullRefreshTableViewDidTriggerRefresh(widgets::PullRefreshTableView* table) override;
    void pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView* table) override;

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    void navBarRightBtnForTVPAction() override;

    const ns::Array& listArray() const { return list_.rows(); }
    int currentPage() const { return list_.currentPage(); }
    int totalPage() const { return list_.totalPage(); }
    widgets::PullRefreshTableView* pullRefreshTableView() const {
        return pullRefreshTableView_.get();
    }

    static constexpr const char* kTitle = "系统消息";
    static constexpr const char* kListInterface = "NPOS更多_系统消息列表";
    static constexpr const char* kReadInterface = "NPOS更多_系统消息阅读";
    static constexpr int kTitleTag = 101;
    static constexpr int kContentTag = 102;
    static constexpr int kTimeTag = 103;
    static constexpr int kUnreadTag = 106;

  private:
    void later(double seconds, void (MsglistViewController::*fn)());

    PagedList list_;
    long selectNum_ = 0;
    bool isLoadList_ = false;
    std::shared_ptr<widgets::PullRefreshTableView> pullRefreshTableView_;
    std::vector<std::shared_ptr<ns::Timer>> pending_;
};

}  // namespace records
