#pragma once
// The slide-in panel on which the merchant picks a start and an end date ("yyyyMMdd"): two
// buttons that open a date picker, and "确定", which checks the range. It has no cancel: it
// closes only on a valid range, then tells its owner.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/Button.h"
#include "platform/uikit/DatePicker.h"
#include "platform/uikit/Toolbar.h"
#include "platform/uikit/View.h"

namespace records {

struct DateRange {
    std::optional<std::string> beginDate, endDate;
    bool complete() const { return beginDate && endDate; }
};

class DateRangePanel : public ui::View {
  public:
    enum Tag { kBeginTag = 1, kEndTag = 2, kSubmitTag = 3 };
    static constexpr double kSlideSeconds = 0.5;

    // Runs when the accepted panel has slid out and left the screen, with the dates.
    using Closed = std::function<void(const DateRange&)>;

    DateRangePanel(DateRange range, Closed closed);

    // What is wrong with the range, as the alert says it; nothing when it may be taken.
    static std::optional<std::string> rangeProblem(const DateRange& range);

    // Puts the panel outside the host's screen and slides it in.
    void open(ui::View& host);

    // The picker for the start (1) or end (2) button; ignored while one is open.
    void chooseAciton(int tag);
    void closeDatePicker();
    void submitAction();

    const DateRange& range() const { return range_; }
    bool pickerOpen() const { return pickerOpen_; }
    ui::DatePicker* datePicker() const { return picker_.get(); }

  private:
    ui::Rect outsideFrame() const;

    DateRange range_;
    Closed closed_;
    bool pickerOpen_ = false;
    bool closing_ = false;
    int clickBtnTag_ = 0;
    std::shared_ptr<ui::Button> beginBtn_, endBtn_;
    std::shared_ptr<ui::DatePicker> picker_;
    std::shared_ptr<ui::Toolbar> toolbar_;
};

}  // namespace records
