#pragma once
// The merchant's statements: income and expense ("BPOS_商户_收支明细") or wealth points
// ("商户_财富值明细"). Three tabs choose all, income or expense entries, each a paged list; on
// the income and expense tabs the right button shows a summary of a chosen period. An income
// or expense entry opens its detail.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "records/DateRangePanel.h"
#include "records/PagedList.h"
#include "widgets/PullRefreshTableView.h"

namespace records {

class SZMXViewController : public core::UIViewControllerForTVP,
                           public core::navBarBtnForTVPDelegate,
                           public core::httpResponseDelegate,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public widgets::PullRefreshTableViewDelegate {
  public:
    static constexpr const char* kTitle = "收支明细";
    static constexpr const char* kWealthTitle = "财富值明细";
    static constexpr const char* kStatementType = "BPOS_商户_收支明细";
    static constexpr const char* kWealthType = "商户_财富值明细";
    static constexpr const char* kSummaryType = "BPOS_商户_收单汇总";
    // View types, the tags of the tab buttons.
    enum SelectType { kAll = 0, kIncome = 1, kExpense = 2 };

    SZMXViewController();
    ~SZMXViewController() override;

    void viewDidLoad() override;

    // Which statement: kStatementType or kWealthType.
    std::string type() const { return type_; }
    void setType(const std::string& v) { type_ = v; }

    void req_list(int page, int selectType);
    void req_list();
    void loadMoreDataToTable_start();
    void loadMoreDataToTable_end();
    void btnAction(ui::Control* sender);
    void drawRightBtnAction();
    void setLabHidden();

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

    widgets::PullRefreshTableView* pullRefreshTableView() const { return table_.get(); }
    ui::Button* btn(int index) const { return tabs_[index].get(); }
    int selectType() const { return selectType_; }
    const PagedList& list() const { return list_; }
    ui::Label* msgLbl() const { return msgLbl_.get(); }
    DateRangePanel* datePanel() const { return panel_.get(); }
    // The summary lines on screen (title, text), empty when none is shown.
    std::vector<std::pair<std::string, std::string>> summary() const;

  private:
    bool isWealth() const { return type_ != kStatementType; }
    std::string screenTitle() const { return isWealth() ? kWealthTitle : kTitle; }
    void drawNavBar();
    void loadLater(double seconds);
    bool loading() const;
    void drawSummary(const std::string& timeDesc, const std::string& timeStr,
                     const std::string& sumaryDesc, const std::string& sumaryStr,
                     const std::string& settleTitle, const std::string& settleMoney);
    void showDetail(const ns::Value& answer, const std::string& opType);

    std::string type_;
    int selectType_ = kAll;
    std::shared_ptr<widgets::PullRefreshTableView> table_;
    std::shared_ptr<ui::Button> tabs_[3];
    std::shared_ptr<ui::Label> msgLbl_;
    std::shared_ptr<ui::Label> timeLbl_, timeLblStr_, moneyLbl_, moneyLblStr_, settleTitle_,
        settleMoney_;
    std::shared_ptr<DateRangePanel> panel_;
    std::shared_ptr<ns::Timer> loadTimer_;
    PagedList list_;
    DateRange dates_;
};

}  // namespace records
