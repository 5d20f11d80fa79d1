/*
 * Holds a text string, measures it for scrolling and draws it word-wrapped inside a fixed margin.
 * Both edit methods work at the end of the text: they ask the delegate, change the string, measure
 * it again and then report the change, whereas setText skips the delegate. Focus changes go
 * through the responder helpers, which also decide when the keyboard shows and hides.
 */
#include "platform/uikit/TextView.h"

#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Keyboard.h"
#include "platform/uikit/detail/Responder.h"

namespace ui {

namespace {
constexpr double kInset = 8;
}

TextView::TextView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
}

TextView::~TextView() {
    if (isFirstResponder()) detail::forgetResponder(this);
}

void TextView::setText(const std::string& t) {
    text_ = t;
    updateContentSize();
}

void TextView::setFrame(const Rect& frame) {
    ScrollView::setFrame(frame);
    updateContentSize();
}

// The text is measured at the width less 8 on both sides, with 1e6 as a height no normal text
// reaches. A view 320 wide wraps at 304, and text 60 high gives a content height of 76.
void TextView::updateContentSize() {
    double w = bounds().width() - 2 * kInset;
    Size s = text_.empty() ? Size{} : sizeWithFont(text_, font_, {w, 1e6}, LineBreakMode::WordWrap);
    setContentSize({bounds().width(), s.height + 2 * kInset});
    setNeedsDisplay();
}

Size TextView::sizeThatFits(Size size) const {
    double w = (size.width > 0 ? size.width : bounds().width()) - 2 * kInset;
    Size s = text_.empty() ? Size{} : sizeWithFont(text_, font_, {w, 1e6}, LineBreakMode::WordWrap);
    return {size.width > 0 ? size.width : bounds().width(), s.height + 2 * kInset};
}

bool TextView::insertText(const std::string& t) {
    if (!editable_) return false;
    ns::Range r{ns::utf16Length(text_), 0};
    if (delegate_ && !delegate_->textView(this, r, t)) return false;
    text_ += t;
    updateContentSize();
    if (delegate_) delegate_->textViewDidChange(this);
    return true;
}

bool TextView::deleteBackward() {
    if (!editable_ || text_.empty()) return false;
    std::size_t len = ns::utf16Length(text_);
    ns::Range r{len - 1, 1};
    if (delegate_ && !delegate_->textView(this, r, "")) return false;
    text_ = ns::replaceCharactersInRange(text_, r, "");
    updateContentSize();
    if (delegate_) delegate_->textViewDidChange(this);
    return true;
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    // The delegate is asked before the editable check, so a read-only view consults it too.
    if (delegate_ && !delegate_->textViewShouldBeginEditing(this)) return false;
    if (!editable_) return false;
    if (!detail::makeFirstResponder(this)) return false;
    if (delegate_) delegate_->textViewDidBeginEditing(this);
    detail::showKeyboard();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (delegate_ && !delegate_->textViewShouldEndEditing(this)) return false;
    detail::clearFirstResponder();
    if (delegate_) delegate_->textViewDidEndEditing(this);
    // When focus is passing to another responder the keyboard stays up, which avoids hiding and
    // showing it again.
    if (!detail::responderSwitching()) detail::hideKeyboard();
    return true;
}

void TextView::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect r(kInset, kInset, bounds().width() - 2 * kInset, contentSize().height);
    ctx.drawText(text_, r, font_, textColor_, alignment_, LineBreakMode::WordWrap);
}

void TextView::touchesEnded(const std::vector<Touch>& touches) {
    // Read before the base call, which may end the drag; a finished scroll must not start editing.
    bool wasDragging = isDragging();
    ScrollView::touchesEnded(touches);
    if (!wasDragging) {
        if (editable_)
            becomeFirstResponder();
        else if (delegate_)
            delegate_->textViewShouldBeginEditing(this);
    }
}

}  // namespace ui
