#include "widgets/KeyBoardTopBar.h"

#include "platform/uikit/Application.h"

using namespace ui;

namespace widgets {

namespace {
bool tallScreen() {
    Size mode = Screen::mainScreen().currentModeSize();
    return mode.width == 640 && mode.height == 1136;
}
double appHeight() { return Screen::mainScreen().applicationFrame().height(); }
}  // namespace

KeyBoardTopBar::KeyBoardTopBar() {
    prev_ = std::make_shared<BarButtonItem>("上一项", BarButtonItemStyle::Bordered,
                                            [this](BarButtonItem*) { ShowPrevious(); });
    next_ = std::make_shared<BarButtonItem>("下一项", BarButtonItemStyle::Bordered,
                                            [this](BarButtonItem*) { ShowNext(); });
    space_ = std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    done_ = std::make_shared<BarButtonItem>("完成", BarButtonItemStyle::Done,
                                            [this](BarButtonItem*) { HiddenKeyBoard(); });
    view_ = std::make_shared<Toolbar>(Rect(0, appHeight(), 320, 44));
    view_->setBarStyle(BarStyle::BlackTranslucent);
    view_->setItems({prev_, next_, space_, done_});
}

long KeyBoardTopBar::indexOf(const TextField* field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].get() == field) return long(i);
    return -1;
}

void KeyBoardTopBar::ShowBar(const std::shared_ptr<TextField>& field, int offset) {
    offset_ = offset;
    current_ = field;
    if (allowPrevNext_)
        view_->setItems({prev_, next_, space_, done_});
    else
        view_->setItems({space_, done_});
    long i = indexOf(field.get());
    prev_->setEnabled(i >= 1);
    next_->setEnabled(i >= 0 && i + 1 < long(fields_.size()));
    double y;
    if (inNav_)
        y = tallScreen() ? appHeight() - 304 : offset_ + 156;
    else
        y = 201;
    View::animateWithDuration(0, [this, y] { view_->setFrame(Rect(0, y, 320, 44)); });
}

void KeyBoardTopBar::move(long delta) {
    if (fields_.empty() || !current_) return;
    long i = indexOf(current_.get());
    if (i < 0) return;
    long j = i + delta;
    if (j < 0 || j >= long(fields_.size())) return;
    current_->resignFirstResponder();
    auto target = fields_[std::size_t(j)];
    target->becomeFirstResponder();
    ShowBar(target, offset_);
}

void KeyBoardTopBar::ShowPrevious() { move(-1); }
void KeyBoardTopBar::ShowNext() { move(+1); }

void KeyBoardTopBar::HiddenKeyBoard() {
    if (current_) current_->resignFirstResponder();
    double y = tallScreen() ? appHeight() : 480;
    View::animateWithDuration(0.3, [this, y] { view_->setFrame(Rect(0, y, 320, 44)); });
    if (delegate_) delegate_->keyBoardBtnOkClick();
}

void KeyBoardTopBar::hiddenToolBar(bool hidden) { view_->setHidden(hidden); }

}  // namespace widgets
