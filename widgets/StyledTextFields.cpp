/*
 * Constructors fix each field's look once, and the rectangle overrides then keep text clear of the
 * right edge. Editing reuses the display rectangle, so text does not shift when editing starts.
 */
#include "widgets/StyledTextFields.h"

#include "platform/uikit/Image.h"

using namespace ui;

namespace widgets {

TVTableTextField::TVTableTextField(const Rect& frame) : TextField(frame) {
    // A missing image only skips the background; the rest of the setup still runs.
    if (ImagePtr bg = Image::imageNamed("textBg"))
        setBackground(bg->stretchableImageWithLeftCapWidth(60, 20));
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
    setFont(Font::systemFontOfSize(17));
    setClearButtonMode(TextFieldViewMode::WhileEditing);
}

Rect TVTableTextField::textRectForBounds(const Rect& b) const {
    // The right gap is 30 plus the offset: at width 300 and offset 50, text spans 10 to 220.
    return Rect(10, 0, b.width() - 40 - clearButtonOffset_, b.height());
}

Rect TVTableTextField::editingRectForBounds(const Rect& b) const { return textRectForBounds(b); }

Rect TVTableTextField::clearButtonRectForBounds(const Rect& b) const {
    // Moves left by the same offset that shortens the text, so both make room together.
    return TextField::clearButtonRectForBounds(b).offsetBy(-clearButtonOffset_, 0);
}

TVTextField::TVTextField(const Rect& frame) : TextField(frame) {
    setBorderStyle(TextBorderStyle::None);
    setFont(Font::systemFontOfSize(20));
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
    setClearButtonMode(TextFieldViewMode::WhileEditing);
    setReturnKeyType(ReturnKeyType::Next);
    layer().borderColor = Color::colorWithRed(0.7333, 0.7333, 0.7333, 1);
    layer().borderWidth = 2;
    layer().cornerRadius = 8;
}

Rect TVTextField::textRectForBounds(const Rect& b) const {
    // Leaves 10 at the left and 30 at the right.
    return Rect(10, 0, b.width() - 40, b.height());
}
Rect TVTextField::editingRectForBounds(const Rect& b) const { return textRectForBounds(b); }

CustomFwnTextField::CustomFwnTextField(const Rect& frame) : TextField(frame) { setDelegate(this); }

}  // namespace widgets
