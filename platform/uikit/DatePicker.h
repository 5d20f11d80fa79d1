/*
 * Declares a control that shows a date on wheels and keeps it within optional bounds. Code sets
 * the date through setDate, which sends no event, while a wheel choice by the user ends in
 * ControlEventValueChanged. The picker interfaces are inherited privately, so outside code cannot
 * treat this object as a data source or delegate.
 */
#pragma once
// Picks a date (year, month, day wheels), a time, or both, in local time.

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/PickerView.h"

namespace ui {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control, private PickerViewDataSource, private PickerViewDelegate {
  public:
    explicit DatePicker(const Rect& frame = Rect(0, 0, 320, 216));

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode m);
    ns::Date date() const { return date_; }
    // The animated flag has no effect on the result or on how the wheels move.
    void setDate(ns::Date d, bool animated = false);
    std::optional<ns::Date> minimumDate() const { return min_; }
    void setMinimumDate(std::optional<ns::Date> d) {
        min_ = d;
        // Runs the current date through the clamp again, so a date before the new minimum moves up
        // to it at once. Passing nullopt removes the bound and leaves the date unchanged.
        setDate(date_);
    }
    std::optional<ns::Date> maximumDate() const { return max_; }
    void setMaximumDate(std::optional<ns::Date> d) {
        max_ = d;
        setDate(date_);
    }
    PickerView* wheels() { return picker_.get(); }

    // A turn of one wheel by the user (component order: year, month, day / hour, minute).
    void spin(long component, long row);

    void layoutSubviews() override;

  private:
    long numberOfComponentsInPickerView(PickerView*) override;
    long pickerViewNumberOfRowsInComponent(PickerView*, long component) override;
    std::optional<std::string> pickerViewTitleForRow(PickerView*, long row,
                                                     long component) override;
    void pickerViewDidSelectRow(PickerView*, long row, long component) override;
    void syncWheels();

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    // Seconds since 1970; converted to local time whenever a wheel needs a field.
    ns::Date date_;
    std::optional<ns::Date> min_, max_;
    std::shared_ptr<PickerView> picker_;
};

}  // namespace ui
