/*
 * Measures text with Qt's font metrics, or with fixed ratios of the point size when
 * detail::textAvailable() says no. Each measuring function makes that check before it builds a Qt
 * font object. Sizes are rounded up to whole points, so a box of the returned size is not narrower
 * than the measured line.
 */
#include "platform/uikit/Font.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

Font Font::fontWithName(const std::string& name, double size) {
    Font f{name, size, false, false};
    auto dash = name.find('-');
    // The style is what follows the first dash: "Helvetica-BoldOblique" gives "BoldOblique", so
    // both flags are set. A name without a dash sets neither, and the match is case-sensitive.
    std::string style = dash == std::string::npos ? "" : name.substr(dash + 1);
    if (style.find("Bold") != std::string::npos) f.bold = true;
    if (style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos)
        f.italic = true;
    return f;
}

std::string Font::fontName() const {
    // A given name is returned unchanged; the flags matter just for the system font, where bold
    // wins over italic.
    if (!name.empty()) return name;
    return bold ? "Helvetica-Bold" : (italic ? "Helvetica-Oblique" : "Helvetica");
}

namespace {
// Without fonts: CJK characters a full em wide, others a little over half.
double estimatedWidth(const std::string& text, double size) {
    double w = 0;
    for (char16_t c : QString::fromStdString(text).toStdU16String()) {
        // Skips the second half of a surrogate pair. The first half, at 0xD800 or above, already
        // counts as one full em, so an emoji is not counted twice.
        if (c >= 0xDC00 && c <= 0xDFFF) continue;
        // At size 10, "ab" is 2 * 5.5 = 11 wide and two Chinese characters are 20.
        w += c >= 0x2E80 ? size : size * 0.55;
    }
    return w;
}
}  // namespace

double Font::ascender() const {
    // The three ratios fit together: at 17 points the ascender is 20, the descender -5 and the
    // line height 25.
    if (!detail::textAvailable()) return std::ceil(pointSize * 1.16);
    return QFontMetricsF(detail::toQFont(*this)).ascent();
}

double Font::descender() const {
    if (!detail::textAvailable()) return -std::ceil(pointSize * 0.29);
    return -QFontMetricsF(detail::toQFont(*this)).descent();
}

double Font::lineHeight() const {
    if (!detail::textAvailable()) return std::ceil(pointSize * 1.45);
    return std::ceil(QFontMetricsF(detail::toQFont(*this)).height());
}

Size sizeWithFont(const std::string& text, const Font& font) {
    if (text.empty()) return {0, 0};
    if (!detail::textAvailable())
        return {std::ceil(estimatedWidth(text, font.pointSize)), font.lineHeight()};
    QFontMetricsF m(detail::toQFont(font));
    QString s = QString::fromStdString(text);
    double w = 0;
    // Newlines split the text, and the widest part gives the width; the height stays that of one
    // line.
    for (const QString& line : s.split('\n')) w = std::max(w, m.horizontalAdvance(line));
    return {std::ceil(w), std::ceil(m.height())};
}

Size sizeWithFont(const std::string& text, const Font& font, Size constrained, LineBreakMode mode) {
    if (text.empty()) return {0, 0};
    if (!detail::textAvailable()) {
        double w = estimatedWidth(text, font.pointSize), lineH = font.lineHeight();
        bool wraps = mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap;
        // A text 250 wide in a box of 100 needs ceil(2.5) = 3 lines.
        double lines =
            wraps && constrained.width > 0 ? std::max(1.0, std::ceil(w / constrained.width)) : 1;
        // The box height caps the count: with lines of 25, a height of 50 leaves 2 of those 3, so
        // the result is 100 by 50. At least one line remains, so the height returned can exceed a
        // very low box.
        if (constrained.height > 0)
            lines = std::min(lines, std::max(1.0, std::floor(constrained.height / lineH)));
        return {std::ceil(std::min(w, constrained.width)), lineH * lines};
    }
    QFont qf = detail::toQFont(font);
    QFontMetricsF m(qf);
    double lineH = std::ceil(m.height());
    // 0 stands for a box without a positive height; otherwise at least one line is allowed.
    int maxLines = constrained.height > 0 ? std::max(1, int(constrained.height / lineH)) : 0;
    bool wraps = mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap;
    double used = 0;
    // Clipping and truncating modes are laid out on a single line, whatever the box height.
    QStringList lines = detail::layoutLines(QString::fromStdString(text), qf, constrained.width,
                                            wraps ? maxLines : 1, mode, &used);
    return {std::ceil(std::min(used, constrained.width)), lineH * lines.size()};
}

}  // namespace ui
