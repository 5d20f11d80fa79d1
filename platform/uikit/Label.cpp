#include "platform/uikit/Label.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(const std::string& text) {
    text_ = text;
    setNeedsDisplay();
}

void Label::setFont(const Font& f) {
    font_ = f;
    setNeedsDisplay();
}

LineBreakMode Label::wrapMode() const {
    // Several lines always wrap; truncation applies to the last line only.
    return lineBreak_ == LineBreakMode::CharWrap ? LineBreakMode::CharWrap
                                                 : LineBreakMode::WordWrap;
}

Font Label::effectiveFont() const {
    if (!adjusts_ || lines_ != 1 || text_.empty()) return font_;
    double w = bounds().width();
    Font f = font_;
    double floor = std::max(minimumFontSize_, 1.0);
    while (f.pointSize > floor && sizeWithFont(text_, f).width > w) f.pointSize -= 1;
    return f;
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return {0, 0};
    Font f = font_;
    if (lines_ == 1) {
        Size s = sizeWithFont(text_, f);
        return s;
    }
    double maxW = size.width > 0 ? size.width : 1e6;
    double maxH = lines_ > 0 ? f.lineHeight() * lines_ : 1e6;
    return sizeWithFont(text_, f, {maxW, maxH}, wrapMode());
}

Rect Label::textRectForBounds(const Rect& b, int numberOfLines) const {
    Font f = effectiveFont();
    double lineH = f.lineHeight();
    Size s;
    if (numberOfLines == 1) {
        s = {b.width(), lineH};
    } else {
        double maxH = numberOfLines > 0 ? lineH * numberOfLines : b.height();
        Size fit = sizeWithFont(text_, f, {b.width(), std::min(maxH, b.height())}, wrapMode());
        s = {b.width(), fit.height};
    }
    double h = std::min(s.height, b.height());
    return Rect(b.x(), b.y() + (b.height() - h) / 2, b.width(), h);
}

void Label::drawRect(GraphicsContext& ctx, const Rect& rect) {
    if (text_.empty()) return;
    Rect r = textRectForBounds(rect, lines_);
    Font f = effectiveFont();
    Color c = highlighted_ ? highlightedTextColor_ : textColor_;
    LineBreakMode mode = lineBreak_;
    if (lines_ == 1 && (mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap))
        mode = LineBreakMode::Clip;
    if (lines_ != 1) mode = wrapMode();
    if (lines_ == 1) r = Rect(r.x(), r.y(), r.width(), std::max(r.height(), f.lineHeight()));
    if (!shadowColor_.isClear())
        ctx.drawText(text_, r.offsetBy(shadowOffset_.width, shadowOffset_.height), f, shadowColor_,
                     alignment_, mode);
    ctx.drawText(text_, r, f, c, alignment_, mode);
}

}  // namespace ui
