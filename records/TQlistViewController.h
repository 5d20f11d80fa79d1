#pragma once
// Withdrawal records: the merchant's withdrawals of settled funds, ten a page, all cards or one
// card's. A row opens the record's detail.

#include <memory>
#include <optional>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/Label.h"
#include "records/PagedList.h"
#include "widgets/PullRefreshTableView.h"

namespace records {

class TQlistViewController : public core::UIViewControllerForTVP,
                             public core::navBarBtnForTVPDelegate,
                             public core::httpResponseDelegate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public widgets::PullRefreshTableViewDelegate {
  public:
    static constexpr const char* kTitle = "提取货款记录";
    static constexpr const char* kListType = "BPOS_商户_提现记录";

    TQlistViewController();
    ~TQlistViewController() override;

    void viewDidLoad() override;

    // Only this card's withdrawals; none: all cards.
    const std::optional<std::string>& cardNo() const { return cardNo_; }
    void setCardNo(std::optional<std::string> v) { cardNo_ = std::move(v); }

    void req_list(int page);
    void loadMoreDataToTable_start();
    void loadMoreDataToTable_end();
    void refreshTable_start();
    void refreshTable_end();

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
    const PagedList& list() const { return list_; }
    ui::Label* msgLbl() const { return msgLbl_.get(); }

  private:
    void later(double seconds, void (TQlistViewController::*step)());

    std::optional<std::string> cardNo_;
    std::shared_ptr<widgets::PullRefreshTableView> table_;
    std::shared_ptr<ui::Label> msgLbl_;
    std::shared_ptr<ns::Timer> loadTimer_;
    PagedList list_;
};

}  // namespace records
