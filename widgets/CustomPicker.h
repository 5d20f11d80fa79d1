#pragma once
// A panel over the screen with a one-column wheel and a dark bar whose "确定" button reports
// the chosen string to the delegate and closes the panel.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/PickerView.h"
#include "platform/uikit/Toolbar.h"
#include "platform/uikit/View.h"

namespace widgets {

class CustomPickerDelegate {
  public:
    virtual ~CustomPickerDelegate() = default;
    // The row the user picked: its text and index.
    virtual void getSelectedRow(const std::string& row, long index) {
        (void)row;
        (void)index;
    }
};

class CustomPicker : public ui::View,
                     private ui::PickerViewDataSource,
                     private ui::PickerViewDelegate {
  public:
    CustomPicker();

    // Read by initPickerDate, so call it first.
    void setNavigationControllerHeight(int height) { navHeight_ = height; }
    // Lays the panel out with its rows.
    CustomPicker& initPickerDate(std::vector<std::string> rows);

    CustomPickerDelegate* delegate() const { return delegate_; }
    void setDelegate(CustomPickerDelegate* d) { delegate_ = d; }
    const std::vector<std::string>& pickerData() const { return data_; }
    void setPickerData(std::vector<std::string> rows) { data_ = std::move(rows); }
    std::shared_ptr<ui::PickerView> safeQuestionPicker() const { return picker_; }
    void setSafeQuestionPicker(std::shared_ptr<ui::PickerView> p) { picker_ = std::move(p); }
    std::shared_ptr<ui::Toolbar> toolbar() const { return bar_; }

    // The OK button's action.
    void btnCloseClick();

  private:
    long numberOfComponentsInPickerView(ui::PickerView*) override { return 1; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView*, long) override {
        return long(data_.size());
    }
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView*, long row, long) override;

    std::shared_ptr<ui::PickerView> picker_;
    std::shared_ptr<ui::Toolbar> bar_;
    std::vector<std::string> data_;
    CustomPickerDelegate* delegate_ = nullptr;
    int navHeight_ = 0;
};

}  // namespace widgets
