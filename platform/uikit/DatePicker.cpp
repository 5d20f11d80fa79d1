/*
 * Drives a PickerView as both its data source and its delegate, with date_ as the single source of
 * truth. A turned wheel arrives in pickerViewDidSelectRow, which changes one field of the local
 * time, passes the result through setDate for clamping, sets the wheels again and sends
 * ControlEventValueChanged. Wheel numbers are mapped to five fixed fields: year, month, day, hour,
 * minute. The time modes show just the last two, so they add 3 to the component.
 */
#include "platform/uikit/DatePicker.h"

#include <ctime>

#include "platform/foundation/Strings.h"

namespace ui {

namespace {
constexpr int kFirstYear = 1970;
// Years run from 1970 to 1970 + 131 - 1 = 2100.
constexpr int kYears = 131;

std::tm local(double seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

double fromLocal(std::tm tm) {
    // -1 lets mktime work out whether daylight saving applies on the new date; the flag copied
    // from the old date could shift the hour by one.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

int daysInMonth(int year, int month0) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year through the 400 rule, while 2100 is not, as it divides by 100 but not by
    // 400.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month0 == 1 && leap ? 29 : days[month0];
}
}  // namespace

DatePicker::DatePicker(const Rect& frame) : Control(frame) {
    picker_ = std::make_shared<PickerView>(bounds());
    picker_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(picker_);
    // The day wheel's row count is computed from date_, so the date is set before the picker gets
    // its data source.
    date_ = ns::Date{static_cast<double>(std::time(nullptr))};
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    syncWheels();
}

void DatePicker::setDatePickerMode(DatePickerMode m) {
    mode_ = m;
    picker_->reloadAllComponents();
    syncWheels();
}

void DatePicker::setDate(ns::Date d, bool) {
    // The upper bound is applied last, so it wins if the minimum lies after the maximum. No event
    // is sent from here; that is left to pickerViewDidSelectRow.
    if (min_ && d.secondsSince1970 < min_->secondsSince1970) d = *min_;
    if (max_ && d.secondsSince1970 > max_->secondsSince1970) d = *max_;
    date_ = d;
    syncWheels();
}

long DatePicker::numberOfComponentsInPickerView(PickerView*) {
    switch (mode_) {
        case DatePickerMode::Date:
            return 3;
        case DatePickerMode::Time:
        case DatePickerMode::CountDownTimer:
            return 2;
        case DatePickerMode::DateAndTime:
            return 5;
    }
    return 0;
}

long DatePicker::pickerViewNumberOfRowsInComponent(PickerView*, long c) {
    bool time = mode_ == DatePickerMode::Time || mode_ == DatePickerMode::CountDownTimer;
    // In the time modes wheel 0 becomes field 3 (hour) and wheel 1 becomes field 4 (minute).
    long k = time ? c + 3 : c;
    std::tm tm = local(date_.secondsSince1970);
    switch (k) {
        case 0:
            return kYears;
        case 1:
            return 12;
        case 2:
            // The day wheel's length depends on the chosen month and year, so the wheels need a
            // reload whenever the date changes.
            return daysInMonth(tm.tm_year + 1900, tm.tm_mon);
        case 3:
            return 24;
        case 4:
            return 60;
    }
    return 0;
}

std::optional<std::string> DatePicker::pickerViewTitleForRow(PickerView*, long row, long c) {
    bool time = mode_ == DatePickerMode::Time || mode_ == DatePickerMode::CountDownTimer;
    long k = time ? c + 3 : c;
    switch (k) {
        case 0:
            return ns::stringWithFormat("%ld年", kFirstYear + row);
        case 1:
            return ns::stringWithFormat("%ld月", row + 1);
        case 2:
            return ns::stringWithFormat("%ld日", row + 1);
        case 3:
            return ns::stringWithFormat("%02ld", row);
        case 4:
            return ns::stringWithFormat("%02ld", row);
    }
    return std::nullopt;
}

void DatePicker::pickerViewDidSelectRow(PickerView*, long row, long c) {
    bool time = mode_ == DatePickerMode::Time || mode_ == DatePickerMode::CountDownTimer;
    long k = time ? c + 3 : c;
    std::tm tm = local(date_.secondsSince1970);
    switch (k) {
        case 0:
            // tm_year counts from 1900: row 54 is 2024, stored as 124.
            tm.tm_year = int(kFirstYear + row - 1900);
            break;
        case 1:
            tm.tm_mon = int(row);
            break;
        case 2:
            tm.tm_mday = int(row + 1);
            break;
        case 3:
            tm.tm_hour = int(row);
            break;
        case 4:
            tm.tm_min = int(row);
            break;
    }
    int dim = daysInMonth(tm.tm_year + 1900, tm.tm_mon);
    // Keeps the day inside the new month. Going from 31 January to February 2023 gives the 28th;
    // without this, mktime would carry 31 February over to 3 March.
    if (tm.tm_mday > dim) tm.tm_mday = dim;
    setDate(ns::Date{fromLocal(tm)});
    picker_->reloadAllComponents();
    // Setting the wheels again moves them back to the real date when setDate clamped the choice.
    syncWheels();
    sendActionsForControlEvents(ControlEventValueChanged);
}

// The argument order is swapped: the picker takes the row first.
void DatePicker::spin(long component, long row) { picker_->spinToRow(row, component); }

void DatePicker::syncWheels() {
    std::tm tm = local(date_.secondsSince1970);
    // Row numbers in field order, so day 1 is row 0 and the year is counted from 1970.
    long values[5] = {tm.tm_year + 1900 - kFirstYear, tm.tm_mon, tm.tm_mday - 1, tm.tm_hour,
                      tm.tm_min};
    bool time = mode_ == DatePickerMode::Time || mode_ == DatePickerMode::CountDownTimer;
    // Reload before selecting, so that rows are chosen against the new month's length, such as row
    // 30 after a change from a 30-day month to one with 31.
    picker_->reloadAllComponents();
    for (long c = 0; c < picker_->numberOfComponents(); ++c)
        picker_->selectRow(values[time ? c + 3 : c], c, false);
}

void DatePicker::layoutSubviews() { picker_->setFrame(bounds()); }

}  // namespace ui
