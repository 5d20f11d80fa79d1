#include "platform/uikit/Font.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

Font Font::fontWithName(const std::string& name, double size) {
    Font f{name, size, false, false};
    auto dash = name.find('-');
    std::string style = dash == std::string::npos ? "" : name.substr(dash + 1);
    if (style.find("Bold") != std::string::npos) f.bold = true;
    if (style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos)
        f.italic = true;
    return f;
}

std::string Font::fontName() const {
    if (!name.empty()) return name;
    return bold ? "Helvetica-Bold" : (italic ? "Helvetica-Oblique" : "Helvetica");
}

double Font::ascender() const {
    detail::ensureQt();
    return QFontMetricsF(detail::toQFont(*this)).ascent();
}

double Font::descender() const {
    detail::ensureQt();
    return -QFontMetricsF(detail::toQFont(*this)).descent();
}

double Font::lineHeight() const {
    detail::ensureQt();
    return std::ceil(QFontMetricsF(detail::toQFont(*this)).height());
}

Size sizeWithFont(const std::string& text, const Font& font) {
    if (text.empty()) return {0, 0};
    detail::ensureQt();
    QFontMetricsF m(detail::toQFont(font));
    QString s = QString::fromStdString(text);
    double w = 0;
    for (const QString& line : s.split('\n')) w = std::max(w, m.horizontalAdvance(line));
    return {std::ceil(w), std::ceil(m.height())};
}

Size sizeWithFont(const std::string& text, const Font& font, Size constrained,
                  LineBreakMode mode) {
    if (text.empty()) return {0, 0};
    detail::ensureQt();
    QFont qf = detail::toQFont(font);
    QFontMetricsF m(qf);
    double lineH = std::ceil(m.height());
    int maxLines = constrained.height > 0 ? std::max(1, int(constrained.height / lineH)) : 0;
    bool wraps = mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap;
    double used = 0;
    QStringList lines = detail::layoutLines(QString::fromStdString(text), qf, constrained.width,
                                            wraps ? maxLines : 1, mode, &used);
    return {std::ceil(std::min(used, constrained.width)), lineH * lines.size()};
}

}  // namespace ui
