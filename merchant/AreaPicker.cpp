/*
 * Shows a two-column province and city picker under a toolbar, fed from a nested table in the
 * bundle. Choosing a province rebuilds the city names before the second column is reloaded, so the
 * lists and the rows on screen stay in step. The button reads the selected rows, turns them into
 * names and hands them to the callback; it does not remove the views, which happens in close() or
 * on destruction.
 */
#include "merchant/AreaPicker.h"

#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"

namespace merchant {

namespace {

constexpr double kPickerHeight = 240, kToolbarHeight = 44, kStatusBar = 20;

// The limit of eight digits keeps the later atol conversion within the range of a long, even a
// 32-bit one.
bool isIndex(const std::string& key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           key.size() < 9;
}

// The one key of a one-key dictionary ("" otherwise).
std::string singleKey(const ns::Value& entry) {
    const auto* d = entry.dictionary();
    return d && d->size() >= 1 ? d->entryAt(0).first : std::string();
}

}  // namespace

// Keys that are not indexes are skipped, but an indexed entry that yields no name still takes a
// row with an empty title.
std::vector<std::string> AreaPicker::namesOf(const ns::Value& table) {
    std::vector<std::pair<long, std::string>> indexed;
    if (const auto* d = table.dictionary()) {
        for (const auto& [key, value] : *d)
            if (isIndex(key)) indexed.emplace_back(std::atol(key.c_str()), singleKey(value));
    }
    // Sorting on the converted number puts "10" after "2", which sorting the key strings would
    // not.
    std::sort(indexed.begin(), indexed.end());
    std::vector<std::string> names;
    for (auto& [index, name] : indexed) names.push_back(std::move(name));
    return names;
}

// The row number itself is the key, so rows and entries agree only while the table's indexes run
// from 0 without gaps.
ns::Value AreaPicker::provinceEntry(long row) const {
    const auto* d = areaDic_.dictionary();
    return d ? d->get(std::to_string(row)) : ns::Value();
}

AreaPicker::AreaPicker(ui::View& host, Done done) : done_(std::move(done)) {
    const std::string path = ns::pathForResource(kFileName, "");
    areaDic_ = path.empty() ? ns::Value() : ns::Plist::read(path);
    province_ = namesOf(areaDic_);
    // Both name lists are filled before the picker gets its data source, so its first queries find
    // them ready.
    selectProvince(0);

    const double appHeight = ui::Screen::mainScreen().applicationFrame().height();
    // The toolbar sits directly on top of the picker. With an application height of 460, the
    // toolbar starts at 460 - 240 - 20 - 44 = 156 and the picker at 200.
    subToolbar_ = std::make_shared<ui::Toolbar>(
        ui::Rect(0, appHeight - kPickerHeight - kStatusBar - kToolbarHeight, 320, kToolbarHeight));
    subToolbar_->setBarStyle(ui::BarStyle::BlackTranslucent);
    auto* self = this;
    subToolbar_->setItems(
        {std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace),
         std::make_shared<ui::BarButtonItem>(
             "确定", ui::BarButtonItemStyle::Done,
             [self](ui::BarButtonItem*) { self->btnCloseClick(); })});
    host.addSubview(subToolbar_);

    picker_ = std::make_shared<ui::PickerView>(
        ui::Rect(0, appHeight - kPickerHeight - kStatusBar, 320, kPickerHeight));
    picker_->setBackgroundColor(ui::Color::grayColor());
    picker_->setShowsSelectionIndicator(true);
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    if (!province_.empty()) picker_->selectRow(0, 0, false);
    host.addSubview(picker_);
}

AreaPicker::~AreaPicker() { close(); }

// May be called repeatedly, as the pointers are reset and the destructor calls it again. The
// picker's links to this object and the button handler holding a raw pointer to it are dropped
// first, so views kept alive elsewhere cannot call back into a destroyed object.
void AreaPicker::close() {
    if (picker_) {
        picker_->setDataSource(nullptr);
        picker_->setDelegate(nullptr);
        picker_->removeFromSuperview();
        picker_.reset();
    }
    if (subToolbar_) {
        subToolbar_->setItems({});
        subToolbar_->removeFromSuperview();
        subToolbar_.reset();
    }
}

void AreaPicker::selectProvince(long row) {
    selectedProvince_ = row >= 0 && std::size_t(row) < province_.size() ? province_[row] : "";
    const ns::Value entry = provinceEntry(row);
    // Steps through the province name to the city table: for {"0": {"P": {"0": {"C": ...}}}}, row
    // 0 selects "P" and city_ becomes {"C"}.
    city_ = namesOf(entry[selectedProvince_]);
}

long AreaPicker::pickerViewNumberOfRowsInComponent(ui::PickerView*, long component) {
    return long(component == 0 ? province_.size() : city_.size());
}

std::optional<std::string> AreaPicker::pickerViewTitleForRow(ui::PickerView*, long row,
                                                             long component) {
    const auto& names = component == 0 ? province_ : city_;
    if (row < 0 || std::size_t(row) >= names.size()) return std::nullopt;
    return names[row];
}

// Builds a new label on each call and ignores the view offered for reuse; a row out of range gets
// an empty text.
std::shared_ptr<ui::View> AreaPicker::pickerViewViewForRow(ui::PickerView* picker, long row,
                                                           long component,
                                                           std::shared_ptr<ui::View>) {
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, 100, 30));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(pickerViewTitleForRow(picker, row, component).value_or(""));
    return label;
}

std::optional<double> AreaPicker::pickerViewWidthForComponent(ui::PickerView*, long component) {
    return component == 0 ? 140.0 : 155.0;
}

void AreaPicker::pickerViewDidSelectRow(ui::PickerView* picker, long row, long component) {
    // A city choice needs no work here, since its row is read from the picker when the button is
    // pressed.
    if (component != 0) return;
    selectProvince(row);
    picker->reloadComponent(1);
    // The old city row may lie beyond the end of the new list, so the column goes back to its
    // first row.
    if (!city_.empty()) picker->selectRow(0, 1, true);
}

void AreaPicker::btnCloseClick() {
    std::string province, city;
    if (picker_) {
        const long p = picker_->selectedRowInComponent(0);
        const long c = picker_->selectedRowInComponent(1);
        // The range checks leave a name empty when its column has no rows; after close() both
        // names are empty and the callback still runs.
        if (p >= 0 && std::size_t(p) < province_.size()) province = province_[p];
        if (c >= 0 && std::size_t(c) < city_.size()) city = city_[c];
    }
    // The callback may destroy this picker, and done_ with it, so a local copy keeps the function
    // alive until it returns.
    Done done = done_;
    if (done) done(province, city);
}

}  // namespace merchant
