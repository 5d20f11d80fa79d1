#pragma once
// The payee book of the current plug-in operation (transfer or repayment, each its own book):
// the list with choosing, a delete mode and the way to add a payee.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Transfer.h"
#include "core/screens/BaseViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/TableView.h"

namespace transfer {

// Hears the payee the user chose.
class HVCDelegate {
  public:
    virtual ~HVCDelegate() = default;
    virtual void selectedResponse(const core::Transfer& payee) = 0;
    virtual void selectedResponseAndName(const std::string& /*cardNo*/,
                                         const std::string& /*name*/) {}
};

class HistoryViewController : public core::BaseViewController,
                              public core::NavBarBtnActionDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::AlertViewDelegate {
  public:
    explicit HistoryViewController(std::vector<core::Transfer> titleArray = {});

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    const std::vector<core::Transfer>& showTitleArray() const { return showTitleArray_; }
    void setShowTitleArray(std::vector<core::Transfer> rows) { showTitleArray_ = std::move(rows); }
    std::shared_ptr<HVCDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HVCDelegate> d) { delegate_ = std::move(d); }
    bool delFlag() const { return delFlag_; }
    ui::Button* rightBtn() const { return rightBtn_.get(); }
    ui::TableView* myTableView() const { return myTableView_.get(); }

    void rightBtnAction();
    void deleteAction(ui::Control* sender);
    void addBankCardAction();
    void navBarLeftAction() override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override {
        return kRowHeight;
    }
    void tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) override;

    // The table's height for so many payees.
    static double tableHeight(std::size_t payees);
    // "name first6****last4".
    static std::string rowText(const core::Transfer& payee);

    static constexpr const char* kTitle = "常用收款人";
    static constexpr const char* kEmpty = "暂无常用收款人信息";
    static constexpr const char* kAdd = "添加常用收款人";
    static constexpr double kRowHeight = 45;

  private:
    std::vector<core::Transfer> showTitleArray_;
    std::weak_ptr<HVCDelegate> delegate_;
    bool delFlag_ = false;
    std::optional<ui::IndexPath> deleteIndexPath_;
    std::shared_ptr<ui::Button> rightBtn_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::AlertView> alert_;
};

}  // namespace transfer
