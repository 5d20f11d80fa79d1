#pragma once
// The common part of the identity result screens: a table of title/content rows (given as
// {"title", "content"} dictionaries or as two arrays), the header "身份信息已通过" and the
// reader and card numbers carried on to the limit-raise photos.

#include <memory>
#include <string>

#include "core/screens/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/TableView.h"

namespace transfer {

class AuthTableViewController : public core::BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
  public:
    const ns::Value& displayInfoArray() const { return displayInfoArray_; }
    void setDisplayInfoArray(ns::Value rows) { displayInfoArray_ = std::move(rows); }
    const ns::Array& leftArray() const { return leftArray_; }
    void setLeftArray(ns::Array a) { leftArray_ = std::move(a); }
    const ns::Array& rightArray() const { return rightArray_; }
    void setRightArray(ns::Array a) { rightArray_ = std::move(a); }
    const std::string& deviceNumber() const { return deviceNumber_; }
    void setDeviceNumber(std::string n) { deviceNumber_ = std::move(n); }
    const std::string& tempCardNo() const { return tempCardNo_; }
    void setTempCardNo(std::string c) { tempCardNo_ = std::move(c); }
    ui::TableView* myTableView() const { return myTableView_.get(); }

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override {
        return kRowHeight;
    }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView*, long) override {
        return headerHeight();
    }
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView*, long) override;

    static constexpr double kRowHeight = 30;
    static constexpr const char* kPassed = "身份信息已通过";

  protected:
    // Builds the arrays from the rows (when they are an array) and the table at the top.
    void buildTable(double height);
    virtual double headerHeight() const = 0;
    // The content as shown for its title.
    virtual std::string shownContent(const std::string& title, const std::string& content) {
        (void)title;
        return content;
    }
    // A button on "btn_big" under the table.
    std::shared_ptr<ui::Button> addButton(double y, const std::string& title,
                                          std::function<void()> action);

  private:
    ns::Value displayInfoArray_;
    ns::Array leftArray_, rightArray_;
    std::string deviceNumber_, tempCardNo_;
    std::shared_ptr<ui::TableView> myTableView_;
};

}  // namespace transfer
