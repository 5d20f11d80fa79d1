/*
 * Declares a list screen that acts as data source and delegate for its own table. Three pieces of
 * state work together: list_ holds the rows and the page position, dates_ the range sent with each
 * request, and the timer the next delayed load. The flags isLoadList_ and dateButtonShown_ decide
 * whether an appearance reloads the list and what the right bar button does.
 */
#pragma once
// Sales records: the merchant's card sales, ten a page, loaded as the list is scrolled to its
// end, optionally limited to a date range. A row opens the sale's detail. Screens that change a
// sale set isLoadList and pop back here; the list then reloads from page 1.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/Label.h"
#include "records/DateRangePanel.h"
#include "records/PagedList.h"
#include "widgets/PullRefreshTableView.h"

namespace records {

class XSlistViewController : public core::UIViewControllerForTVP,
                             public core::navBarBtnForTVPDelegate,
                             public core::httpResponseDelegate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public widgets::PullRefreshTableViewDelegate {
  public:
    static constexpr const char* kTitle = "销售记录";
    static constexpr const char* kListType = "BPOS_商户_销售记录列表";
    // Both delays are in seconds. The first applies to loads started when the screen is built or
    // shown again, the second to loads started by scrolling.
    static constexpr double kFirstLoadDelay = 0.5;
    static constexpr double kMoreLoadDelay = 0.1;

    XSlistViewController();
    ~XSlistViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    bool isLoadList() const { return isLoadList_; }
    // Setting the flag loads nothing by itself; it is read at the next viewDidAppear.
    void setIsLoadList(bool v) { isLoadList_ = v; }

    // Sends the request at once and does not check whether the page is due;
    // loadMoreDataToTable_start makes that check.
    void req_list(int page);
    void loadMoreDataToTable_start();
    void loadMoreDataToTable_end();
    void drawRightBtnAction();

    void navBarLeftBtnForTVPAction() override;
    void navBarRightBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long section) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) override;
    void pullRefreshTableViewDidTriggerRefresh(widgets::PullRefreshTableView* table) override;
    void pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView* table) override;

    // The screen keeps ownership of what these accessors return. The table and the label are null
    // before viewDidLoad.
    widgets::PullRefreshTableView* pullRefreshTableView() const { return table_.get(); }
    const PagedList& list() const { return list_; }
    const DateRange& dates() const { return dates_; }
    ui::Label* msgLbl() const { return msgLbl_.get(); }
    DateRangePanel* datePanel() const { return panel_.get(); }
    bool isDisplay() const { return panel_ != nullptr; }

  private:
    void loadLater(double seconds);

    std::shared_ptr<widgets::PullRefreshTableView> table_;
    std::shared_ptr<ui::Label> msgLbl_;
    // Null means that no panel is open; isDisplay relies on this.
    std::shared_ptr<DateRangePanel> panel_;
    std::shared_ptr<ns::Timer> loadTimer_;
    PagedList list_;
    // The range is kept after the panel closes, so later pages use the same dates and the next
    // panel starts from them.
    DateRange dates_;
    bool isLoadList_ = false;
    // Goes from false to true at the first accepted answer and is not set back.
    bool dateButtonShown_ = false;
};

}  // namespace records
