/*
 * Declares a scrolling text area and the delegate that can veto or follow its editing. The view
 * keeps its content size in step with the text, font and frame, since those decide the wrapping;
 * colour and alignment need just a redraw. The delegate extends the scroll delegate, so one object
 * serves both roles.
 */
#pragma once
// A multi-line text area, read-only or editable.

#include <string>

#include "platform/foundation/Strings.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/ScrollView.h"

namespace ui {

class TextView;

// Every hook has a default body, so a delegate overrides just what it needs. The "Should" hooks
// answer true by default, which permits the action.
class TextViewDelegate : public ScrollViewDelegate {
  public:
    virtual bool textViewShouldBeginEditing(TextView*) { return true; }
    virtual void textViewDidBeginEditing(TextView*) {}
    virtual bool textViewShouldEndEditing(TextView*) { return true; }
    virtual void textViewDidEndEditing(TextView*) {}
    // Whether the text in the range (UTF-16 units) may be replaced by the given text.
    virtual bool textView(TextView*, ns::Range, const std::string&) { return true; }
    virtual void textViewDidChange(TextView*) {}
};

class TextView : public ScrollView {
  public:
    explicit TextView(const Rect& frame = Rect());
    ~TextView() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    Font font() const { return font_; }
    // A new font changes the wrapped height, so the content size is measured again, which also
    // asks for a redraw.
    void setFont(const Font& f) {
        font_ = f;
        updateContentSize();
    }
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& c) {
        textColor_ = c;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) {
        alignment_ = a;
        setNeedsDisplay();
    }
    bool isEditable() const { return editable_; }
    void setEditable(bool on) { editable_ = on; }
    TextViewDelegate* delegate() const { return delegate_; }
    // The pointer is stored twice: here with its full type for the text hooks, and in the base
    // class for the scroll hooks. Setting one alone would split the two roles.
    void setDelegate(TextViewDelegate* d) {
        delegate_ = d;
        ScrollView::setDelegate(d);
    }

    bool insertText(const std::string& t);
    bool deleteBackward();

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    Size sizeThatFits(Size size) const override;
    void setFrame(const Rect& frame) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesEnded(const std::vector<Touch>& touches) override;

  private:
    void updateContentSize();
    std::string text_;
    Font font_ = Font::systemFontOfSize(12);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    // Not owned, and may be null; the owner must clear it before the delegate is destroyed.
    TextViewDelegate* delegate_ = nullptr;
};

}  // namespace ui
