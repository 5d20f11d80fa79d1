#pragma once
// The trade query's result list: ten identical sample rows.

#include <memory>

#include "core/screens/BaseViewController.h"
#include "platform/uikit/TableView.h"

namespace payment {

class TradeListViewController : public core::BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
  public:
    void viewDidLoad() override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override { return 10; }
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    // The optional left button: back to the form.
    void leftBtnCallback();

    ui::TableView* myTableView() const { return myTableView_.get(); }

  private:
    std::shared_ptr<ui::TableView> myTableView_;
};

}  // namespace payment
