#pragma once
// A read-only text view.

#include <string>

#include "platform/uikit/Font.h"
#include "platform/uikit/View.h"

namespace ui {

enum class BaselineAdjustment { AlignBaselines = 0, AlignCenters = 1, None = 2 };

class Label : public View {
  public:
    explicit Label(const Rect& frame = Rect());

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    Font font() const { return font_; }
    void setFont(const Font& f);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& c) {
        textColor_ = c;
        setNeedsDisplay();
    }
    Color highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const Color& c) { highlightedTextColor_ = c; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) {
        highlighted_ = h;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) {
        alignment_ = a;
        setNeedsDisplay();
    }
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n) {
        lines_ = n;
        setNeedsDisplay();
    }
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode m) {
        lineBreak_ = m;
        lineBreakChosen_ = true;
        setNeedsDisplay();
    }
    // Whether the mode was chosen rather than left at its default (a chosen truncation means the
    // ellipsis is meant; layout checks leave such a label alone).
    bool isLineBreakModeChosen() const { return lineBreakChosen_; }
    Color shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& c) {
        shadowColor_ = c;
        setNeedsDisplay();
    }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) {
        shadowOffset_ = s;
        setNeedsDisplay();
    }
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    void setAdjustsFontSizeToFitWidth(bool on) {
        adjusts_ = on;
        setNeedsDisplay();
    }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double s) { minimumFontSize_ = s; }
    BaselineAdjustment baselineAdjustment() const { return baseline_; }
    void setBaselineAdjustment(BaselineAdjustment b) { baseline_ = b; }

    // The font actually used (shrunk to fit the width when asked to).
    Font effectiveFont() const;
    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    // Where the text is drawn inside the bounds.
    virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;

  private:
    LineBreakMode wrapMode() const;
    std::string text_;
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::blackColor();
    Color highlightedTextColor_ = Color::whiteColor();
    bool highlighted_ = false;
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::TailTruncation;
    bool lineBreakChosen_ = false;
    Color shadowColor_;
    Size shadowOffset_{0, -1};
    bool adjusts_ = false;
    double minimumFontSize_ = 0;
    BaselineAdjustment baseline_ = BaselineAdjustment::AlignBaselines;
};

}  // namespace ui
