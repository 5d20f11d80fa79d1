#pragma once
// The province and city picker the registration and business forms share, over the bundle
// table "area.plist": index keys "0", "1", ... to one-key dictionaries (province), whose value
// is the same shape again (city), whose value is the district list (not shown). A missing or
// malformed table gives empty columns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/uikit/PickerView.h"
#include "platform/uikit/Toolbar.h"

namespace merchant {

class AreaPicker : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
  public:
    static constexpr const char* kFileName = "area.plist";

    // The single keys of an index-keyed table, in ascending index order.
    static std::vector<std::string> namesOf(const ns::Value& table);
    // The province entry ("%d" of the row) of the loaded table.
    ns::Value provinceEntry(long row) const;

    // Loads the table and puts the toolbar and the picker at the bottom of the view; "确定"
    // calls done with the chosen province and city.
    using Done = std::function<void(const std::string& province, const std::string& city)>;
    AreaPicker(ui::View& host, Done done);
    ~AreaPicker() override;
    void close();

    const std::vector<std::string>& province() const { return province_; }
    const std::vector<std::string>& city() const { return city_; }
    ui::PickerView* picker() const { return picker_.get(); }
    ui::Toolbar* subToolbar() const { return subToolbar_.get(); }
    // The "确定" button.
    void btnCloseClick();

    long numberOfComponentsInPickerView(ui::PickerView*) override { return 2; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView*, long component) override;
    std::shared_ptr<ui::View> pickerViewViewForRow(ui::PickerView*, long row, long component,
                                                   std::shared_ptr<ui::View> reusing) override;
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView*, long row,
                                                     long component) override;
    std::optional<double> pickerViewWidthForComponent(ui::PickerView*, long component) override;
    void pickerViewDidSelectRow(ui::PickerView*, long row, long component) override;

  private:
    void selectProvince(long row);

    ns::Value areaDic_;
    std::vector<std::string> province_, city_;
    std::string selectedProvince_;
    std::shared_ptr<ui::PickerView> picker_;
    std::shared_ptr<ui::Toolbar> subToolbar_;
    Done done_;
};

}  // namespace merchant
