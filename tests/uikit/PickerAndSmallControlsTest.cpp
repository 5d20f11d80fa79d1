/*
 * Covers the wheel picker, the date picker, the segmented control, the switch, the activity
 * spinner and the action sheet. Most controls are shown in a simulated window and tapped at
 * computed points, while the date picker is turned by a direct call and the spinner is only
 * started and stopped. Recurring themes are that a user's change is reported once and that a
 * program's own selection is not reported.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/uikit/AlertView.h"
#include "platform/uikit/DatePicker.h"
#include "platform/uikit/PickerView.h"
#include "platform/uikit/SmallControls.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {
// Serves as both data source and delegate. The columns can be altered during a test, but the
// picker has to be told to reload; choices are stored as row first, then component.
struct Cities : PickerViewDataSource, PickerViewDelegate {
    std::vector<std::vector<std::string>> columns{{"北京", "上海", "广州"}, {"东城区", "西城区"}};
    std::vector<std::pair<long, long>> picked;
    long numberOfComponentsInPickerView(PickerView*) override { return long(columns.size()); }
    long pickerViewNumberOfRowsInComponent(PickerView*, long c) override {
        return long(columns[std::size_t(c)].size());
    }
    std::optional<std::string> pickerViewTitleForRow(PickerView*, long r, long c) override {
        return columns[std::size_t(c)][std::size_t(r)];
    }
    std::optional<double> pickerViewWidthForComponent(PickerView*, long c) override {
        return c == 0 ? 140 : 155;
    }
    void pickerViewDidSelectRow(PickerView*, long r, long c) override { picked.push_back({r, c}); }
};
}  // namespace

TEST(UikitPicker, ComponentsRowsSelectionAndTaps) {
    Cities data;
    test::UiDriver d;
    auto picker = std::make_shared<PickerView>(Rect(0, 100, 320, 216));
    picker->setDataSource(&data);
    picker->setDelegate(&data);
    d.show(picker);
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->rectForComponent(0).width(), 140);
    EXPECT_EQ(picker->titleForRow(1, 0), "上海");

    picker->selectRow(5, 0, false);  // clamped, and no delegate call for the program's own choice
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_TRUE(data.picked.empty());

    // A tap one row above the middle of the first wheel turns it back by one.
    Rect c0 = picker->rectForComponent(0);
    // Half of the 216-point height is 108, and 36 points less lands on the row above. The wheel
    // goes from row 2 to row 1 and, unlike selectRow, tells the delegate.
    d.window().tapAt(picker->convertPointToView({c0.midX(), 108 - 36}, nullptr));
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(data.picked, (std::vector<std::pair<long, long>>{{1, 0}}));

    data.columns[1] = {};
    picker->reloadComponent(1);
    // With no rows left there is nothing to select, which is expressed as -1 rather than row 0.
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
}

TEST(UikitDatePicker, WheelsChangeTheDateInLocalTime) {
    test::UiDriver d;
    DatePicker picker;
    picker.setDatePickerMode(DatePickerMode::Date);
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 31;
    tm.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time applies. Noon keeps the
    // day the same if the clock shifts by an hour.
    tm.tm_isdst = -1;
    picker.setDate(ns::Date{double(std::mktime(&tm))});
    int changes = 0;
    picker.addTarget([&](Control*) { ++changes; }, ControlEventValueChanged);
    picker.spin(1, 1);  // February: the 31st becomes the 29th of a leap year
    std::time_t t = std::time_t(picker.date().secondsSince1970);
    std::tm out{};
    localtime_r(&t, &out);
    EXPECT_EQ(out.tm_mon, 1);
    EXPECT_EQ(out.tm_mday, 29);
    EXPECT_EQ(changes, 1);
    // The day wheel follows the month: 29 rows for February 2024, where January had 31.
    EXPECT_EQ(picker.wheels()->numberOfRowsInComponent(2), 29);

    // The structure still holds 31 January, so the new maximum lies before the current 29 February
    // and must pull the date back.
    picker.setMaximumDate(ns::Date{double(std::mktime(&tm))});
    EXPECT_LE(picker.date().secondsSince1970, double(std::mktime(&tm)));
}

TEST(UikitSmallControls, SegmentsSwitchAndSpinner) {
    test::UiDriver d;
    auto host = std::make_shared<View>(Rect(0, 0, 320, 200));
    auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"收入", "支出"});
    seg->setFrame(Rect(10, 10, 200, 30));
    // Created with no size, yet the tap further down has to hit it, so the switch must bring its
    // own.
    auto sw = std::make_shared<Switch>(Rect(10, 60, 0, 0));
    host->addSubview(seg);
    host->addSubview(sw);
    d.show(host);
    std::vector<long> segs;
    seg->addTarget(
        [&](Control* c) {
            segs.push_back(static_cast<SegmentedControl*>(c)->selectedSegmentIndex());
        },
        ControlEventValueChanged);
    // Two segments share 200 points, so x 150 falls in the second one, index 1.
    d.window().tapAt(seg->convertPointToView({150, 15}, nullptr));
    d.window().tapAt(
        seg->convertPointToView({150, 15}, nullptr));  // the same segment again: no change
    EXPECT_EQ(segs, (std::vector<long>{1}));
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);

    int flips = 0;
    sw->addTarget([&](Control*) { ++flips; }, ControlEventValueChanged);
    ASSERT_TRUE(d.tap(sw.get()));
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(flips, 1);

    ActivityIndicatorView spinner(ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner.bounds().size, (Size{37, 37}));
    // The spinner is visible only while it is animating, so it starts out hidden.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
}

TEST(UikitActionSheet, ButtonOrderAndClicks) {
    test::UiDriver d;
    // The small view merely gives the window some content; the sheet is shown in the window
    // itself.
    d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
    struct Log : ActionSheetDelegate {
        std::vector<long> clicked;
        void actionSheet(ActionSheet*, long i) override { clicked.push_back(i); }
    } log;
    auto sheet = std::make_shared<ActionSheet>("选择照片", &log, "取消", "删除",
                                               std::vector<std::string>{"拍照", "从相册选择"});
    // Indexes follow the order destructive, others, cancel: 0 for the destructive button, 1 and 2
    // for the two others, and 3 for cancel, although cancel is passed first.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "拍照");
    sheet->showInView(&d.window());
    ASSERT_TRUE(d.tapText("从相册选择"));
    EXPECT_EQ(log.clicked, (std::vector<long>{2}));
    EXPECT_EQ(d.currentActionSheet(), nullptr);
}
