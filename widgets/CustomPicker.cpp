/*
 * Builds a panel with a toolbar above a wheel, feeds the wheel from data_ as its data source and
 * delegate, and on the OK button reports the selected row before leaving the superview.
 */
#include "widgets/CustomPicker.h"

#include "platform/uikit/Application.h"

using namespace ui;

namespace widgets {

CustomPicker::CustomPicker() : View(Rect()) {}

CustomPicker& CustomPicker::initPickerDate(std::vector<std::string> rows) {
    double A = Screen::mainScreen().applicationFrame().height();
    double N = navHeight_;
    setFrame(Rect(0, 0, 320, A));
    // The platform's grey on iOS 7 and later, which is the platform here.
    setBackgroundColor(Color::grayColor());

    auto flexible = std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    auto done = std::make_shared<BarButtonItem>("确定", BarButtonItemStyle::Done,
                                                [this](BarButtonItem*) { btnCloseClick(); });
    // Bar and wheel are stacked upwards from A - N: with A = 460 and N = 44 the bar starts at 156
    // and the wheel at 200, ending at 416.
    bar_ = std::make_shared<Toolbar>(Rect(0, A - 44 - 216 - N, 320, 44));
    bar_->setBarStyle(BarStyle::BlackTranslucent);
    bar_->sizeToFit();
    bar_->setItems({flexible, done}, true);
    addSubview(bar_);

    data_ = std::move(rows);

    picker_ = std::make_shared<PickerView>(Rect(0, A - 216 - N, 320, 216));
    picker_->setDelegate(this);
    picker_->setDataSource(this);
    picker_->setShowsSelectionIndicator(true);
    addSubview(picker_);
    return *this;
}

std::optional<std::string> CustomPicker::pickerViewTitleForRow(PickerView*, long row, long) {
    if (row < 0 || row >= long(data_.size())) return std::nullopt;
    return data_[std::size_t(row)];
}

void CustomPicker::btnCloseClick() {
    // Keeps a shared panel alive to the end of this method, even if the delegate or the removal
    // drops its last other reference.
    auto keep = weak_from_this().lock();
    // With no rows there is nothing to report; the panel just closes.
    long row = picker_ ? picker_->selectedRowInComponent(0) : -1;
    // The row is checked against the current rows, since setPickerData can replace them after
    // layout.
    if (delegate_ && row >= 0 && row < long(data_.size()))
        delegate_->getSelectedRow(data_[std::size_t(row)], row);
    removeFromSuperview();
}

}  // namespace widgets
