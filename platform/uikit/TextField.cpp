/*
 * Implements a one-line text input: editing with undo, focus changes, clipboard, layout, drawing
 * and touch. The text is stored as UTF-8, but ranges, the selection and the caret count UTF-16
 * units, so index work goes through the ns helpers. Typing, deleting, cutting, pasting and undoing
 * all pass through replace(), which asks the delegate, records history and tells listeners,
 * whereas setText() skips all three. Gaining focus sets editing_, which decides whether a caret or
 * selection is drawn and whether long text scrolls. Drawing and touch share textStartX(), so a tap
 * is matched against the glyphs where they were painted.
 */
#include "platform/uikit/TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Keyboard.h"
#include "platform/uikit/detail/Responder.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

TextField::TextField(const Rect& frame) : Control(frame) {
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
    setOpaque(false);
}

TextField::~TextField() {
    // Drops the responder record directly instead of calling resignFirstResponder(), which would
    // run delegate and event code on an object already being destroyed.
    if (isFirstResponder()) detail::forgetResponder(this);
}

namespace {
// The system clipboard; without a GUI application, one kept in the process.
std::string& localClipboard() {
    // Created on first use and shared by all fields, so text copied in one can be pasted in
    // another.
    static std::string text;
    return text;
}
std::string clipboardText() {
    if (detail::textAvailable()) return QGuiApplication::clipboard()->text().toStdString();
    return localClipboard();
}
// Makes the same choice of store as clipboardText(); if the two differed, a paste would not find
// what was just copied.
void setClipboardText(const std::string& text) {
    if (detail::textAvailable())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    else
        localClipboard() = text;
}
}  // namespace

// Replaces everything without asking the delegate or sending an event. History is dropped because
// each entry holds a full earlier text, and undoing would bring back content from before the call.
// The caret goes to the end: "abc" gives {3, 0}.
void TextField::setText(const std::string& text) {
    text_ = text;
    undo_.clear();
    redo_.clear();
    lastKind_ = EditKind::Other;
    selection_ = {ns::utf16Length(text_), 0};
    setNeedsDisplay();
}

// Clamps to the text: with 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}. Clamping the
// location first keeps len - loc from wrapping below zero. Resetting lastKind_ ends a typing run,
// so text typed after the caret moves is a new undo step.
void TextField::setSelectedRange(ns::Range r) {
    std::size_t len = ns::utf16Length(text_);
    std::size_t loc = std::min(r.location, len);
    selection_ = {loc, std::min(r.length, len - loc)};
    lastKind_ = EditKind::Other;
    setNeedsDisplay();
}

// The old view leaves before the new one is added, and null just removes it. The argument is a
// copy of the pointer, so passing the view already in place keeps it alive while it is taken out
// and put back.
void TextField::setLeftView(std::shared_ptr<View> v) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(v);
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(v);
    if (rightView_) addSubview(rightView_);
    setNeedsLayout();
}

// The single route for edits that can be refused. The range is first cut to the text: with 4
// units, {6, 2} becomes {4, 0}, an append. A refusal by the delegate returns false before text,
// selection or history change.
bool TextField::replace(ns::Range range, const std::string& replacement, EditKind kind) {
    std::size_t len = ns::utf16Length(text_);
    if (range.location > len) range.location = len;
    if (range.location + range.length > len) range.length = len - range.location;
    // The delegate and listeners called below may release the last owner of this field; this
    // reference keeps it alive until the method returns. For a field no shared pointer owns it is
    // null and holds nothing.
    ViewPtr keep = weak_from_this().lock();
    Edit before{text_, selection_};
    if (delegate_ && !delegate_->textField(this, range, replacement)) return false;
    text_ = ns::replaceCharactersInRange(text_, range, replacement);
    // The caret lands after the new text: replacing {2, 3} with "ab" gives {4, 0}.
    selection_ = {range.location + ns::utf16Length(replacement), 0};
    // Undo and redo move entries between the stacks themselves in restore(); recording them here
    // as well would wipe the redo stack on each undo.
    if (kind != EditKind::History) {
        // A run of typing (or of deleting) is undone as one step.
        bool merge = (kind == EditKind::Typing || kind == EditKind::Deleting) &&
                     kind == lastKind_ && !undo_.empty();
        // Typing "c", "a", "t" stores only the state before "c", so one undo removes the whole
        // word. A secure field stores no snapshot, so its hidden text does not pile up in the
        // history.
        if (!secure_ && !merge) undo_.push_back(std::move(before));
        // After a fresh edit the redo entries no longer continue from the current text.
        redo_.clear();
        lastKind_ = kind;
    }
    setNeedsDisplay();
    // Listeners are told last, once text, selection and history agree, so they can read the new
    // state.
    sendActionsForControlEvents(ControlEventEditingChanged);
    detail::postNotification(TextFieldTextDidChangeNotification, ns::Value());
    return true;
}

// Replaces the selection, or inserts when it is empty: "x" over {1, 2} in "abcd" gives "axd" with
// the caret at 2.
bool TextField::insertText(const std::string& text) {
    if (!isEnabled()) return false;
    return replace(selection_, text, EditKind::Typing);
}

bool TextField::deleteBackward() {
    if (!isEnabled()) return false;
    ns::Range r = selection_;
    if (r.length == 0) {
        if (r.location == 0) {
            // At the start there is nothing to remove, yet the empty range still goes through
            // replace(), so the delegate hears of the key press.
            r = {0, 0};
        } else {
            // Remove one whole character (a surrogate pair is two units).
            char16_t prev = ns::characterAtIndex(text_, r.location - 1);
            // A unit from DC00 to DFFF is the second half of a pair. With an emoji in units 1 and
            // 2 and the caret at 3, the range becomes {1, 2}; removing one unit would leave a
            // broken half.
            std::size_t n = (prev >= 0xDC00 && prev <= 0xDFFF && r.location >= 2) ? 2 : 1;
            r = {r.location - n, n};
        }
    }
    return replace(r, "", EditKind::Deleting);
}

bool TextField::deleteForward() {
    if (!isEnabled()) return false;
    ns::Range r = selection_;
    std::size_t len = ns::utf16Length(text_);
    if (r.length == 0) {
        if (r.location >= len) return replace({len, 0}, "", EditKind::Deleting);
        char16_t next = ns::characterAtIndex(text_, r.location);
        // Mirrors deleteBackward(): D800 to DBFF is a first half, and its partner is taken too if
        // one more unit exists.
        std::size_t n = (next >= 0xD800 && next <= 0xDBFF && r.location + 1 < len) ? 2 : 1;
        r.length = n;
    }
    return replace(r, "", EditKind::Deleting);
}

void TextField::selectAll() {
    selection_ = {0, ns::utf16Length(text_)};
    // Typing over the full selection then counts as its own undo step.
    lastKind_ = EditKind::Other;
    setNeedsDisplay();
}

bool TextField::copy() {
    // Refusing in secure mode keeps the hidden text off the clipboard.
    if (secure_ || selection_.length == 0) return false;
    setClipboardText(ns::substringWithRange(text_, selection_));
    return true;
}

bool TextField::cut() {
    if (!isEnabled() || secure_ || selection_.length == 0) return false;
    // Read before the edit, because replace() collapses the selection. The clipboard is written
    // only after the edit is accepted, so a refusal leaves its old content in place.
    std::string taken = ns::substringWithRange(text_, selection_);
    if (!replace(selection_, "")) return false;
    setClipboardText(taken);
    return true;
}

bool TextField::paste() {
    if (!isEnabled()) return false;
    // The loop below may work byte by byte: in UTF-8 the bytes of a multi-byte character are all
    // 0x80 or above and cannot match a line break. A "\r\n" pair turns into two blanks.
    std::string text = clipboardText();
    if (text.empty()) return false;
    // One line: line breaks become blanks.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return replace(selection_, text);
}

// Shared by undo and redo, which only swap the stacks. Going from "cart" back to "cat", the common
// start is "ca" and the common end "t", so the delegate is asked to replace {2, 1} with nothing.
bool TextField::restore(std::vector<Edit>& from, std::vector<Edit>& to) {
    if (from.empty() || !isEnabled()) return false;
    Edit target = from.back();
    // The smallest replacement that turns the text into the kept one, asked of the delegate.
    std::u16string a = ns::toUtf16(text_), b = ns::toUtf16(target.text);
    std::size_t p = 0;
    while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
    // Two different emoji can share their first half. Stepping back replaces the pair whole, as a
    // lone half has no valid UTF-8 form.
    if (p > 0 && a[p - 1] >= 0xD800 && a[p - 1] <= 0xDBFF) --p;
    // The suffix may not reach into the prefix: from "aa" to "a" the prefix takes 1, the suffix
    // stays 0 and the range is {1, 1}.
    std::size_t s = 0;
    while (s < a.size() - p && s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s]) ++s;
    // The same care at the other end: a suffix starting with a second half gives that unit back.
    if (s > 0 && a[a.size() - s] >= 0xDC00 && a[a.size() - s] <= 0xDFFF) --s;
    // Taken before replace() changes both members; it becomes the entry for the opposite
    // direction.
    Edit current{text_, selection_};
    ns::Range range{p, a.size() - p - s};
    // On refusal neither stack has been touched, so the same step can be tried again.
    if (!replace(range, ns::toUtf8(b.substr(p, b.size() - p - s)), EditKind::History)) return false;
    from.pop_back();
    to.push_back(std::move(current));
    // Puts back the selection saved with the text, in place of the caret that replace() left after
    // the inserted part.
    setSelectedRange(target.selection);
    lastKind_ = EditKind::Other;
    return true;
}

bool TextField::undo() { return restore(undo_, redo_); }
bool TextField::redo() { return restore(redo_, undo_); }

// No delegate counts as consent. The method does not give up focus itself.
bool TextField::returnKey() {
    ViewPtr keep = weak_from_this().lock();
    bool ok = !delegate_ || delegate_->textFieldShouldReturn(this);
    if (ok) sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    return ok;
}

bool TextField::clearText() {
    if (delegate_ && !delegate_->textFieldShouldClear(this)) return false;
    // setText() drops the history, so clearing cannot be undone, and it sends no event, which is
    // why one is sent here.
    setText("");
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

// Returns true without callbacks if the field already has focus. The delegate is asked before the
// responder changes, and if either step fails editing_ is not set and no begin event goes out.
bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    ViewPtr keep = weak_from_this().lock();
    if (delegate_ && !delegate_->textFieldShouldBeginEditing(this)) return false;
    if (!detail::makeFirstResponder(this)) return false;
    editing_ = true;
    // Happens before the delegate hears that editing began, so it already sees the emptied text.
    if (clearsOnBegin_) setText("");
    selection_ = {ns::utf16Length(text_), 0};
    lastKind_ = EditKind::Other;
    if (delegate_) delegate_->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    detail::showKeyboard();
    setNeedsDisplay();
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    ViewPtr keep = weak_from_this().lock();
    if (delegate_ && !delegate_->textFieldShouldEndEditing(this)) return false;
    detail::clearFirstResponder();
    editing_ = false;
    if (delegate_) delegate_->textFieldDidEndEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    // During a switch between responders the keyboard is left up, so it does not drop and rise
    // again as focus moves on.
    if (!detail::responderSwitching()) detail::hideKeyboard();
    setNeedsDisplay();
    return true;
}

bool TextField::showsClearButton() const {
    if (text_.empty()) return false;
    switch (clearMode_) {
        case TextFieldViewMode::Always:
            return true;
        case TextFieldViewMode::WhileEditing:
            return editing_;
        case TextFieldViewMode::UnlessEditing:
            return !editing_;
        default:
            return false;
    }
}

Rect TextField::borderRectForBounds(const Rect& b) const { return b; }

Rect TextField::textRectForBounds(const Rect& b) const {
    double left = border_ == TextBorderStyle::None ? 0 : 7;
    double right = border_ == TextBorderStyle::None ? 0 : 7;
    if (leftView_ && leftMode_ != TextFieldViewMode::Never) left = leftViewRectForBounds(b).maxX();
    // Room for the clear button, 19 wide plus a margin of 6, is kept whenever the mode allows one,
    // even while it is not showing, so text does not shift when it appears. A bordered field 200
    // wide without a left view leaves 200 - 7 - 32 = 161.
    if (clearMode_ != TextFieldViewMode::Never) right += 25;
    return Rect(b.x() + left, b.y(), b.width() - left - right, b.height());
}

Rect TextField::placeholderRectForBounds(const Rect& b) const { return textRectForBounds(b); }
Rect TextField::editingRectForBounds(const Rect& b) const { return textRectForBounds(b); }

Rect TextField::clearButtonRectForBounds(const Rect& b) const {
    // In bounds of 200 by 31 at the origin this is a 19 by 19 box at (175, 6).
    return Rect(b.x() + b.width() - 19 - 6, b.y() + (b.height() - 19) / 2, 19, 19);
}

// Keeps the view's own size and centres it vertically: a view 21 high in a field 31 high starts 5
// down. Without a view the rectangle is empty.
Rect TextField::leftViewRectForBounds(const Rect& b) const {
    if (!leftView_) return Rect();
    Size s = leftView_->bounds().size;
    return Rect(b.x(), b.y() + (b.height() - s.height) / 2, s.width, s.height);
}

Rect TextField::rightViewRectForBounds(const Rect& b) const {
    if (!rightView_) return Rect();
    Size s = rightView_->bounds().size;
    return Rect(b.maxX() - s.width, b.y() + (b.height() - s.height) / 2, s.width, s.height);
}

void TextField::layoutSubviews() {
    if (leftView_) {
        leftView_->setFrame(leftViewRectForBounds(bounds()));
        leftView_->setHidden(leftMode_ == TextFieldViewMode::Never);
    }
    if (rightView_) {
        rightView_->setFrame(rightViewRectForBounds(bounds()));
        rightView_->setHidden(rightMode_ == TextFieldViewMode::Never);
    }
}

namespace {
Rect alignedLine(const Rect& r, double lineH, ContentVerticalAlignment a) {
    // Centring is the starting value, so any alignment other than Top or Bottom ends up centred.
    double y = r.y() + (r.height() - lineH) / 2;
    if (a == ContentVerticalAlignment::Top) y = r.y();
    if (a == ContentVerticalAlignment::Bottom) y = r.maxY() - lineH;
    return Rect(r.x(), y, r.width(), lineH);
}
}  // namespace

void TextField::drawPlaceholderInRect(GraphicsContext& ctx, const Rect& r) {
    ctx.drawText(placeholder_, alignedLine(r, font_.lineHeight(), contentVerticalAlignment()),
                 font_, Color::colorWithWhite(0.7), alignment_, LineBreakMode::TailTruncation);
}

// One bullet per UTF-16 unit, and the bullet is itself one unit, so an index into the text is also
// valid in the shown string. An emoji therefore appears as two bullets.
std::string TextField::shownText() const {
    if (!secure_) return text_;
    std::string shown;
    for (std::size_t i = 0, n = ns::utf16Length(text_); i < n; ++i) shown += "\u2022";
    return shown;
}

Rect TextField::textLine(const Rect& r) const {
    return alignedLine(r, font_.lineHeight(), contentVerticalAlignment());
}

double TextField::textStartX(const Rect& line) {
    std::string shown = shownText();
    double full = sizeWithFont(shown, font_).width;
    // Room for the caret at the right end.
    double room = std::max(0.0, line.width() - 2);
    // Without focus there is no caret to follow, so long text shows its beginning.
    if (full > room && !editing_) {
        scroll_ = 0;
        return line.x();
    }
    if (full <= room) {
        scroll_ = 0;
        return alignment_ == TextAlignment::Left    ? line.x()
               : alignment_ == TextAlignment::Right ? line.maxX() - full
                                                    : line.midX() - full / 2;
    }
    // Too long to show whole: laid from the left and scrolled just enough that the caret (the
    // moving end of the selection) stays in sight.
    std::u16string units = ns::toUtf16(shown);
    std::size_t at = std::min(selection_.location + selection_.length, units.size());
    double caret = sizeWithFont(ns::toUtf8(units.substr(0, at)), font_).width;
    // Deleting can leave the old offset too large for the shorter text. The bounds are in order
    // because full is greater than room at this point.
    scroll_ = std::clamp(scroll_, 0.0, full - room);
    if (caret - scroll_ > room) scroll_ = caret - room;
    if (caret - scroll_ < 0) scroll_ = caret;
    return line.x() - scroll_;
}

// Measures each caret position and takes the nearest. With glyphs 10 wide, a tap 14 from the start
// has distances 14, 4 and 6, giving index 1. On a tie the earlier index stays, since only a
// strictly smaller distance replaces it.
std::size_t TextField::characterIndexAtPoint(Point p) {
    Rect r = editing_ ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
    double x0 = textStartX(textLine(r));
    std::u16string units = ns::toUtf16(shownText());
    std::size_t best = 0;
    double bestDistance = std::fabs(p.x - x0);
    for (std::size_t i = 1; i <= units.size(); ++i) {
        // Never between the two halves of a surrogate pair.
        if (i < units.size() && units[i] >= 0xDC00 && units[i] <= 0xDFFF) continue;
        // Measures the whole prefix each time instead of adding single widths, so kerning and
        // joined glyphs count as they do in the drawn text.
        double x = x0 + sizeWithFont(ns::toUtf8(units.substr(0, i)), font_).width;
        double d = std::fabs(p.x - x);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TextField::drawTextInRect(GraphicsContext& ctx, const Rect& r) {
    std::string shown = shownText();
    Rect line = textLine(r);
    std::u16string units = ns::toUtf16(shown);
    double full = sizeWithFont(shown, font_).width;
    double x0 = textStartX(line);
    auto xAt = [&](std::size_t units16) {
        std::size_t n = std::min(units16, units.size());
        double x = x0 + sizeWithFont(ns::toUtf8(units.substr(0, n)), font_).width;
        // Keeps positions inside the line, so a selection running out of sight ends at the edge.
        // The 2 on the right leaves room for the caret.
        return std::clamp(x, line.x(), std::max(line.x(), line.maxX() - 2));
    };
    // Painted before the text so the glyphs stay on top of the highlight.
    if (editing_ && selection_.length > 0) {
        double a = xAt(selection_.location), b = xAt(selection_.location + selection_.length);
        ctx.setFillColor(Color::colorWithRed(0.68, 0.82, 1));
        ctx.fillRect(Rect(a, line.y(), std::max(1.0, b - a), line.height()));
    }
    // The whole text from its start; the field's text rectangle clips it.
    ctx.drawText(shown, Rect(x0, line.y(), full + 1, line.height()), font_, textColor_,
                 TextAlignment::Left, LineBreakMode::Clip);
    if (editing_ && selection_.length == 0) {
        double x = xAt(selection_.location);
        ctx.setStrokeColor(Color::colorWithRed(0, 122 / 255.0, 1));
        ctx.setLineWidth(2);
        ctx.strokeLine({x + 1, line.y() + 2}, {x + 1, line.maxY() - 2});
    }
}

void TextField::drawRect(GraphicsContext& ctx, const Rect& b) {
    // A background image takes the place of any border style.
    if (background_) {
        ctx.drawImage(*background_, b);
    } else if (border_ == TextBorderStyle::RoundedRect) {
        ctx.setFillColor(Color::whiteColor());
        ctx.setStrokeColor(Color::colorWithWhite(0.75));
        ctx.setLineWidth(1);
        ctx.beginPath();
        // The half-unit inset keeps the 1-wide stroke inside the bounds, where half of it would
        // otherwise be cut off.
        ctx.addRoundedRect(b.insetBy(0.5, 0.5), 6);
        ctx.fillAndStrokePath();
    } else if (border_ == TextBorderStyle::Line || border_ == TextBorderStyle::Bezel) {
        ctx.setStrokeColor(Color::colorWithWhite(0.3));
        ctx.setLineWidth(1);
        ctx.strokeRect(b.insetBy(0.5, 0.5));
    }
    Rect tr = editing_ ? editingRectForBounds(b) : textRectForBounds(b);
    // The clip must end before the clear button is drawn, because that lies outside the text
    // rectangle.
    ctx.saveGState();
    ctx.clipToRect(tr);
    if (text_.empty()) {
        if (!placeholder_.empty()) drawPlaceholderInRect(ctx, placeholderRectForBounds(b));
        // With empty text this adds just the caret over the placeholder.
        if (editing_) drawTextInRect(ctx, tr);
    } else {
        drawTextInRect(ctx, tr);
    }
    ctx.restoreGState();
    if (showsClearButton()) {
        Rect c = clearButtonRectForBounds(b);
        ctx.setFillColor(Color::colorWithWhite(0.7));
        ctx.fillEllipseInRect(c);
        ctx.setStrokeColor(Color::whiteColor());
        ctx.setLineWidth(1.5);
        ctx.strokeLine({c.x() + 6, c.y() + 6}, {c.maxX() - 6, c.maxY() - 6});
        ctx.strokeLine({c.maxX() - 6, c.y() + 6}, {c.x() + 6, c.maxY() - 6});
    }
}

void TextField::touchesEnded(const std::vector<Touch>& touches) {
    ViewPtr keep = weak_from_this().lock();
    Control::touchesEnded(touches);
    if (touches.empty()) return;
    Point p = touches[0].locationInView(this);
    // Checked before the caret handling, so a tap on the button does not also move the caret. The
    // target grows by 6 on each side, from 19 to 31 across, to suit a finger.
    if (editing_ && showsClearButton() &&
        clearButtonRectForBounds(bounds()).insetBy(-6, -6).contains(p)) {
        clearText();
        return;
    }
    if (!pointInside(p)) return;
    if (!becomeFirstResponder()) return;
    // The caret goes where the finger lifted.
    setSelectedRange({characterIndexAtPoint(p), 0});
}

}  // namespace ui
