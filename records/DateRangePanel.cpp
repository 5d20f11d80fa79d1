/*
 * Takes a start and an end date through one shared date picker and hands them over once they form
 * a valid range. chooseAciton notes which button was pressed and shows the picker, closeDatePicker
 * writes the chosen date into that side of range_, and submitAction checks the range and slides
 * the panel out. The owner's callback runs last, after the panel has left its host. pickerOpen_
 * and closing_ keep a second picker or a second close from starting.
 */
#include "records/DateRangePanel.h"

#include "core/util/CommonUtil.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"

using namespace core;

namespace records {

namespace {
constexpr const char* kDateFormat = "yyyyMMdd";
constexpr double kNavBarHeight = 44;

ui::Rect panelFrame() {
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    return ui::Rect(0, 0, app.size.width, app.size.height - kNavBarHeight);
}
}  // namespace

DateRangePanel::DateRangePanel(DateRange range, Closed closed)
    : ui::View(panelFrame()), range_(std::move(range)), closed_(std::move(closed)) {
    setBackgroundColor(ui::Color::colorWithWhite(0, 0.5));
    auto red = ui::Image::imageNamed("btnRed");
    auto redPressed = ui::Image::imageNamed("btnReded");
    double y = 20;
    for (auto [tag, title] :
         {std::pair{kBeginTag, "请选择开始时间"}, std::pair{kEndTag, "请选择结束时间"},
          std::pair{kSubmitTag, "确定"}}) {
        auto button = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 40));
        button->setTag(tag);
        button->setTitle(title);
        button->setTitleColor(ui::Color::whiteColor());
        if (red) button->setBackgroundImage(red->stretchableImageWithLeftCapWidth(60, 20));
        if (redPressed)
            button->setBackgroundImage(redPressed->stretchableImageWithLeftCapWidth(60, 20),
                                       ui::ControlStateHighlighted);
        // shared_from_this can't be used in a constructor, and a strong reference here would make
        // the panel and its buttons own each other.
        button->addTarget(
            [this, tag = tag](ui::Control*) {
                if (tag == kSubmitTag)
                    submitAction();
                else
                    chooseAciton(tag);
            },
            ui::ControlEventTouchUpInside);
        addSubview(button);
        if (tag == kBeginTag) beginBtn_ = button;
        if (tag == kEndTag) endBtn_ = button;
        y += 45;
    }
}

// Lies above and to the right of the screen: for a frame of 320 by 460 the origin is x 640, y 44 -
// 920 = -876.
ui::Rect DateRangePanel::outsideFrame() const {
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    ui::Rect r = frame();
    r.origin.x = 2 * app.size.width;
    r.origin.y = kNavBarHeight - 2 * app.size.height;
    return r;
}

// The panel must be owned by a shared_ptr. It is placed outside before it joins the host, so it
// doesn't show at its final place before the slide.
void DateRangePanel::open(ui::View& host) {
    setFrame(outsideFrame());
    host.addSubview(shared_from_this());
    ui::View::animateWithDuration(kSlideSeconds, [this] {
        ui::Rect r = frame();
        r.origin = ui::Point{0, 0};
        setFrame(r);
    });
}

std::optional<std::string> DateRangePanel::rangeProblem(const DateRange& range) {
    if (range.beginDate && !range.endDate) return "请选择结束时间";
    if (!range.beginDate && range.endDate) return "请选择开始时间";
    if (!range.beginDate && !range.endDate) return "请选择开始时间和结束时间";
    ns::DateFormatter f(kDateFormat);
    const auto begin = f.dateFromString(*range.beginDate);
    const auto end = f.dateFromString(*range.endDate);
    if (!begin || !end) return "请选择开始时间和结束时间";
    const long long seconds =
        static_cast<long long>(end->secondsSince1970 - begin->secondsSince1970);
    // Two equal dates differ by 0 and pass. An end one day of 24 hours before the start gives
    // -86400 and is refused, as the test is strict.
    if (seconds > -86400) return std::nullopt;
    return "开始时间不能大于结束时间！";
}

void DateRangePanel::chooseAciton(int tag) {
    if (pickerOpen_) return;
    pickerOpen_ = true;
    clickBtnTag_ = tag;
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    picker_ = std::make_shared<ui::DatePicker>();
    picker_->setDatePickerMode(ui::DatePickerMode::Date);
    ui::Rect pr = picker_->frame();
    // Sets the picker on the lower edge of the panel: with a screen height of 460 and a picker
    // height of 216 it starts at 200, and the toolbar above it at 156.
    pr.origin = ui::Point{0, app.size.height - kNavBarHeight - pr.size.height};
    picker_->setFrame(pr);
    toolbar_ = std::make_shared<ui::Toolbar>(ui::Rect(0, pr.origin.y - 44, 320, 44));
    toolbar_->setBarStyle(ui::BarStyle::BlackTranslucent);
    toolbar_->setItems(
        {std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace),
         std::make_shared<ui::BarButtonItem>("确定", ui::BarButtonItemStyle::Done,
                                             [this](ui::BarButtonItem*) { closeDatePicker(); })});
    addSubview(picker_);
    addSubview(toolbar_);
}

void DateRangePanel::closeDatePicker() {
    if (!picker_) return;
    pickerOpen_ = false;
    const std::string text = ns::DateFormatter(kDateFormat).stringFromDate(picker_->date());
    if (clickBtnTag_ == kEndTag) {
        range_.endDate = text;
        endBtn_->setTitle(text);
    } else if (clickBtnTag_ == kBeginTag) {
        range_.beginDate = text;
        beginBtn_->setTitle(text);
    }
    toolbar_->removeFromSuperview();
    picker_->removeFromSuperview();
    toolbar_.reset();
    picker_.reset();
}

void DateRangePanel::submitAction() {
    if (closing_) return;
    if (auto problem = rangeProblem(range_)) {
        CommonUtil::commonAlert("提示", *problem);
        return;
    }
    pickerOpen_ = false;
    closing_ = true;
    // The shared pointer in the completion keeps the panel alive when removal from the host drops
    // the last other reference, so closed_ and range_ can still be read.
    auto self = std::static_pointer_cast<DateRangePanel>(shared_from_this());
    ui::View::animateWithDuration(
        kSlideSeconds, [this] { setFrame(outsideFrame()); },
        [self](bool) {
            self->removeFromSuperview();
            if (self->closed_) self->closed_(self->range_);
        });
}

}  // namespace records
