/*
 * Declares the urgent sales list screen and the state it keeps: the pages in list_, the chosen
 * dates, the views and one timer. The screen is its own data source, table and pull delegate,
 * bar-button handler and receiver of answers, so control returns to it through those overrides.
 * The accessors expose state for reading; setIsLoadList is how a caller asks for a reload on the
 * next appearance.
 */
#pragma once
// The merchant's sales that may still be settled urgently: pages of ten from the sales-record
// interface restricted to urgent orders, narrowed to a date range from a panel that slides in.
// A tapped row opens the urgent-settlement application for that sale.
//
// Pulling the list down asks for page 1 again; a later page that comes back empty only ends the
// paging and keeps the rows already shown.

#include <memory>
#include <optional>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/DatePicker.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Toolbar.h"
#include "records/PagedList.h"
#include "widgets/PullRefreshTableView.h"

namespace urgent {

class KeJiajiViewController : public core::UIViewControllerForTVP,
                              public core::httpResponseDelegate,
                              public core::navBarBtnForTVPDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public widgets::PullRefreshTableViewDelegate {
  public:
    static constexpr const char* kTitle = "销售记录";
    static constexpr const char* kListQuery = "BPOS_商户_销售记录列表";
    // Tags of the panel's buttons. chooseAciton stores the start or end tag in clickBtnTag_, and
    // closeDatePicker selects the date field by it.
    static constexpr int kStartDateTag = 1;
    static constexpr int kEndDateTag = 2;
    static constexpr int kDateSubmitTag = 3;

    KeJiajiViewController();
    ~KeJiajiViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    bool isLoadList() const { return isLoadList_; }
    void setIsLoadList(bool v) { isLoadList_ = v; }
    const ns::Array& listArray() const { return list_.rows(); }
    int currentPage() const { return list_.currentPage(); }
    int totalPage() const { return list_.totalPage(); }
    const std::optional<std::string>& beginDate() const { return beginDate_; }
    const std::optional<std::string>& endDate() const { return endDate_; }
    bool isDisplay() const { return isDisplay_; }
    // The raw pointers stay owned by this object. They are null until viewDidLoad has built the
    // views, and datePicker() is null while no picker is open.
    widgets::PullRefreshTableView* pullRefreshTableView() const { return table_.get(); }
    ui::Label* msgLbl() const { return msgLbl_.get(); }
    ui::DatePicker* datePicker() const { return datePicker_.get(); }

    void req_list(int page);
    void drawRightBtnAction();
    void chooseAciton(int tag);
    void closeDatePicker();
    void submitAction();

    void navBarLeftBtnForTVPAction() override;
    void navBarRightBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    void pullRefreshTableViewDidTriggerRefresh(widgets::PullRefreshTableView*) override;
    void pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView*) override;

  private:
    void reloadFromFirstPage();
    void startLoadingMore(double delay);
    void loadMore();
    void after(double delay, void (KeJiajiViewController::*op)());
    void closePanel();

    // Supplies both the row count and the row contents, so the table has to be reloaded after it
    // changes.
    records::PagedList list_{records::PagedList::Paging::KeepsOnEmptyPage};
    // Unset until a date is picked, then yyyyMMdd text; sent with each page request, so a range
    // also applies to later pages.
    std::optional<std::string> beginDate_, endDate_;
    // answered_ turns true with the first accepted answer and stays so.
    bool isLoadList_ = false, isDisplay_ = false, answered_ = false;
    // pickerFlag_ is 1 while a picker blocks the opening of another.
    int pickerFlag_ = 0, clickBtnTag_ = 0;
    std::shared_ptr<widgets::PullRefreshTableView> table_;
    std::shared_ptr<ui::Label> msgLbl_;
    // Built by drawRightBtnAction and released by closePanel, whereas the table and msgLbl_ stay
    // for the life of the screen.
    std::shared_ptr<ui::View> subView_;
    std::shared_ptr<ui::Button> blueBtn1_, blueBtn2_;
    std::shared_ptr<ui::DatePicker> datePicker_;
    std::shared_ptr<ui::Toolbar> subToolbar_;
    // The one pending delayed call, replaced by after and stopped in the destructor.
    std::shared_ptr<ns::Timer> timer_;
};

}  // namespace urgent
