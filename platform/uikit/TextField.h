#pragma once
// A single-line text input with the delegate hooks forms use (ranges in UTF-16 units).

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Strings.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"

namespace ui {

class TextField;

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};
enum class ReturnKeyType {
    Default,
    Go,
    Google,
    Join,
    Next,
    Route,
    Search,
    Send,
    Yahoo,
    Done,
    EmergencyCall
};
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual bool textFieldShouldEndEditing(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
    // Whether the text in the range (UTF-16 units) may be replaced by the given text.
    virtual bool textField(TextField*, ns::Range, const std::string&) { return true; }
    virtual bool textFieldShouldClear(TextField*) { return true; }
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

class TextField : public Control {
  public:
    explicit TextField(const Rect& frame = Rect());
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p) {
        placeholder_ = p;
        setNeedsDisplay();
    }
    Font font() const { return font_; }
    void setFont(const Font& f) {
        font_ = f;
        setNeedsDisplay();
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
    TextBorderStyle borderStyle() const { return border_; }
    void setBorderStyle(TextBorderStyle b) {
        border_ = b;
        setNeedsDisplay();
    }
    ImagePtr background() const { return background_; }
    void setBackground(ImagePtr image) {
        background_ = std::move(image);
        setNeedsDisplay();
    }
    TextFieldViewMode clearButtonMode() const { return clearMode_; }
    void setClearButtonMode(TextFieldViewMode m) {
        clearMode_ = m;
        setNeedsDisplay();
    }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool on) {
        secure_ = on;
        setNeedsDisplay();
    }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    bool clearsOnBeginEditing() const { return clearsOnBegin_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBegin_ = on; }
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    void setAdjustsFontSizeToFitWidth(bool on) { adjusts_ = on; }

    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> v);
    TextFieldViewMode leftViewMode() const { return leftMode_; }
    void setLeftViewMode(TextFieldViewMode m) {
        leftMode_ = m;
        setNeedsLayout();
    }
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> v);
    TextFieldViewMode rightViewMode() const { return rightMode_; }
    void setRightViewMode(TextFieldViewMode m) {
        rightMode_ = m;
        setNeedsLayout();
    }
    // A custom input panel in place of the keyboard, and a bar shown above it.
    std::shared_ptr<View> inputView() const { return inputView_; }
    void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
    std::shared_ptr<View> inputAccessoryView() const { return accessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { accessoryView_ = std::move(v); }

    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* d) { delegate_ = d; }
    bool isEditing() const { return editing_; }

    // Typing, as the keyboard does it: the delegate may refuse. Answer whether it was taken.
    bool insertText(const std::string& text);
    bool deleteBackward();
    // The return key: asks the delegate, then sends editing-did-end-on-exit.
    bool returnKey();
    // The clear button.
    bool clearText();
    // The insertion point / selection in UTF-16 units (at the end after typing).
    ns::Range selectedRange() const { return selection_; }
    void setSelectedRange(ns::Range r);
    // The forward delete key: the selection, else the character after the insertion point.
    bool deleteForward();

    // Editing commands, as the usual shortcuts give them. A paste and an undo change the text
    // through the delegate, exactly like typing; a password field copies and remembers nothing.
    void selectAll();
    bool copy();
    bool cut();
    bool paste();
    bool undo();
    bool redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    virtual Rect borderRectForBounds(const Rect& bounds) const;
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const;
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;
    virtual void drawPlaceholderInRect(GraphicsContext& context, const Rect& rect);
    virtual void drawTextInRect(GraphicsContext& context, const Rect& rect);
    // The insertion point nearest to a point in the field's coordinates (UTF-16 units), as the
    // text is shown now (scrolled with the caret while editing).
    std::size_t characterIndexAtPoint(Point p);
    // How far a text wider than the field is scrolled to the left to keep the caret in sight.
    double textScrollOffset() const { return scroll_; }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesEnded(const std::vector<Touch>& touches) override;

  private:
    enum class EditKind { Typing, Deleting, Other, History };
    struct Edit {
        std::string text;
        ns::Range selection;
    };
    bool replace(ns::Range range, const std::string& replacement, EditKind kind = EditKind::Other);
    bool restore(std::vector<Edit>& from, std::vector<Edit>& to);
    bool showsClearButton() const;
    std::string shownText() const;
    Rect textLine(const Rect& rect) const;
    // The x of the text's start in the line, after scrolling the caret into sight.
    double textStartX(const Rect& line);

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle border_ = TextBorderStyle::None;
    ImagePtr background_;
    TextFieldViewMode clearMode_ = TextFieldViewMode::Never;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool clearsOnBegin_ = false;
    bool adjusts_ = false;
    std::shared_ptr<View> leftView_, rightView_, inputView_, accessoryView_;
    TextFieldViewMode leftMode_ = TextFieldViewMode::Never, rightMode_ = TextFieldViewMode::Never;
    TextFieldDelegate* delegate_ = nullptr;
    bool editing_ = false;
    ns::Range selection_;
    double scroll_ = 0;
    std::vector<Edit> undo_, redo_;
    EditKind lastKind_ = EditKind::Other;
};

}  // namespace ui
