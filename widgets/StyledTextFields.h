#pragma once
// The styled single-line text fields of the forms.

#include "platform/uikit/TextField.h"

namespace widgets {

// The input field of nearly every form: a stretchable "textBg" background and room at the right
// for a control placed inside the field.
class TVTableTextField : public ui::TextField {
  public:
    explicit TVTableTextField(const ui::Rect& frame);
    double clearButtonOffset() const { return clearButtonOffset_; }
    void setClearButtonOffset(double o) {
        clearButtonOffset_ = o;
        setNeedsDisplay();
    }

    ui::Rect textRectForBounds(const ui::Rect& bounds) const override;
    ui::Rect editingRectForBounds(const ui::Rect& bounds) const override;
    ui::Rect clearButtonRectForBounds(const ui::Rect& bounds) const override;

  private:
    double clearButtonOffset_ = 0;
};

// A rounded, bordered field.
class TVTextField : public ui::TextField {
  public:
    explicit TVTextField(const ui::Rect& frame);
    ui::Rect textRectForBounds(const ui::Rect& bounds) const override;
    ui::Rect editingRectForBounds(const ui::Rect& bounds) const override;
};

// A field that is its own delegate.
class CustomFwnTextField : public ui::TextField, public ui::TextFieldDelegate {
  public:
    explicit CustomFwnTextField(const ui::Rect& frame);
    void textFieldDidBeginEditing(ui::TextField*) override {}
};

}  // namespace widgets
