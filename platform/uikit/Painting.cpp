/*
 * Converts the toolkit's colours, rectangles, fonts and text modes to Qt types, and does the text
 * layout, rectangle fills and image drawing on top of QPainter. layoutLines is the entry point for
 * text: it either elides a single line or wraps each paragraph with wrapParagraph and then
 * enforces the line limit. The functions keep no state between calls; what they need comes in
 * through the arguments.
 */
#include "platform/uikit/detail/Painting.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <cmath>

namespace ui::detail {

QColor toQColor(const Color& c) {
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

QRectF toQRect(const Rect& r) { return QRectF(r.x(), r.y(), r.width(), r.height()); }

QFont toQFont(const Font& f) {
    QFont q;
    QStringList families;
    if (!f.name.empty()) {
        // Keeps the family part in front of the first hyphen, so "Serif-Bold" gives "Serif"; a
        // name without a hyphen is used whole. The weight comes from f.bold, not from the suffix.
        std::string fam = f.name.substr(0, f.name.find('-'));
        families << QString::fromStdString(fam);
    }
    families << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("DejaVu Sans");
    q.setFamilies(families);
    // Qt does not accept a pixel size of zero or less, hence the minimum of 1.
    q.setPixelSize(std::max(1, int(std::lround(f.pointSize))));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

int qtFlags(TextAlignment a, LineBreakMode m, bool multiLine) {
    int flags = 0;
    switch (a) {
        case TextAlignment::Left:
            flags |= Qt::AlignLeft;
            break;
        case TextAlignment::Center:
            flags |= Qt::AlignHCenter;
            break;
        case TextAlignment::Right:
            flags |= Qt::AlignRight;
            break;
    }
    if (multiLine && (m == LineBreakMode::WordWrap || m == LineBreakMode::CharWrap))
        flags |= Qt::TextWrapAnywhere;
    return flags;
}

namespace {
Qt::TextElideMode elideMode(LineBreakMode m) {
    switch (m) {
        case LineBreakMode::HeadTruncation:
            return Qt::ElideLeft;
        case LineBreakMode::MiddleTruncation:
            return Qt::ElideMiddle;
        case LineBreakMode::TailTruncation:
            return Qt::ElideRight;
        default:
            return Qt::ElideNone;
    }
}

// Breaks one paragraph into lines no wider than width: at word ends when possible (and always
// between CJK characters), else at any character.
QStringList wrapParagraph(const QString& para, const QFontMetricsF& m, double width, bool words) {
    QStringList out;
    if (para.isEmpty()) {
        // An empty paragraph still yields one empty line, so blank lines in the text keep their
        // height.
        out << QString();
        return out;
    }
    QString line;
    int lastBreak = -1;  // index in line after which a word break is allowed
    // Stepping by grapheme keeps combining marks and surrogate pairs together when a line is cut.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, para);
    int start = 0;
    while (start < para.size()) {
        int next = graphemes.toNextBoundary();
        if (next < 0) next = para.size();
        QString g = para.mid(start, next - start);
        QString candidate = line + g;
        // A grapheme wider than the whole width still gets a line of its own, because an empty
        // line accepts anything. The 0.01 absorbs rounding in the measured widths.
        if (!line.isEmpty() && m.horizontalAdvance(candidate) > width + 0.01) {
            // With room for five equal characters, "ab cde" overflows at "e" while lastBreak is 3:
            // "ab" is output and the new line starts as "cde".
            if (words && lastBreak > 0 && g != " ") {
                out << line.left(lastBreak).trimmed();
                line = line.mid(lastBreak).trimmed() + g;
            } else {
                out << line;
                // A space that overflows is dropped instead of starting the next line.
                line = (g == " ") ? QString() : g;
            }
            lastBreak = -1;
        } else {
            line = candidate;
        }
        QChar c = g.isEmpty() ? QChar() : g[0];
        // Breaks are allowed after a space and after characters from U+2E80 up, where the CJK
        // blocks begin.
        if (c == ' ' || c.unicode() >= 0x2E80) lastBreak = line.size();
        start = next;
    }
    out << line;
    return out;
}
}  // namespace

QStringList layoutLines(const QString& text, const QFont& font, double width, int maxLines,
                        LineBreakMode mode, double* usedWidth) {
    QFontMetricsF m(font);
    QStringList lines;
    bool wraps = mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap;
    if (maxLines == 1 || !wraps) {
        // One line per paragraph when the label has one line: only the first line shows.
        QString first = text.split('\n').first();
        // Modes that do not wrap, given more than one line, join the paragraphs with spaces into a
        // single line.
        if (maxLines != 1) first = text.split('\n').join(' ');
        if (width > 0 && m.horizontalAdvance(first) > width) {
            Qt::TextElideMode e = elideMode(mode);
            if (e != Qt::ElideNone) first = m.elidedText(first, e, width);
        }
        lines << first;
    } else {
        for (const QString& para : text.split('\n')) {
            lines << (width > 0 ? wrapParagraph(para, m, width, mode == LineBreakMode::WordWrap)
                                : QStringList{para});
        }
        if (maxLines > 0 && lines.size() > maxLines) {
            QString rest = lines.mid(maxLines - 1).join(' ');
            lines = lines.mid(0, maxLines - 1);
            lines << m.elidedText(rest, Qt::ElideRight, width);
        }
    }
    double used = 0;
    for (const QString& l : lines) used = std::max(used, m.horizontalAdvance(l));
    if (usedWidth) *usedWidth = used;
    return lines;
}

void fillRectIn(QPainter& p, const QRectF& r, const QBrush& brush) {
    const QTransform t = p.deviceTransform();
    // Up to TxScale the transform only moves or scales, so the mapped rectangle is the exact
    // shape; under rotation it would be just a bounding box.
    if (t.type() <= QTransform::TxScale && p.testRenderHint(QPainter::Antialiasing)) {
        const QRectF d = t.mapRect(r);
        auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
        if (whole(d.left()) && whole(d.top()) && whole(d.right()) && whole(d.bottom())) {
            // All edges lie on whole device pixels, so there is nothing to smooth. The hint is
            // switched back on afterwards for the caller's later drawing.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(r, brush);
            p.setRenderHint(QPainter::Antialiasing, true);
            return;
        }
    }
    p.fillRect(r, brush);
}

void drawImageIn(QPainter& p, const Image& image, const QRectF& r) {
    const QImage& img = image.impl().image;
    if (img.isNull() || r.isEmpty()) return;
    double s = image.scale();
    int lc = image.leftCapWidth(), tc = image.topCapHeight();
    if (lc <= 0 && tc <= 0) {
        p.drawImage(r, img);
        return;
    }
    // Stretchable: caps in points; the middle is the one column/row after the cap.
    double pw = img.width() / s, ph = img.height() / s;
    // A 21-point wide image with a left cap of 10 leaves 21 - 10 - 1 = 10 for the right cap. Drawn
    // 100 points wide, the caps stay 10 each and the one-point middle stretches to 80.
    double left = lc, right = lc > 0 ? std::max(0.0, pw - lc - 1) : 0;
    double top = tc, bottom = tc > 0 ? std::max(0.0, ph - tc - 1) : 0;
    // An axis without a cap gets zero-width outer bands, so its middle band covers the full image
    // and stretches as a whole.
    if (lc <= 0) left = right = 0;
    if (tc <= 0) top = bottom = 0;
    double xs[4] = {0, left, pw - right, pw};
    double ys[4] = {0, top, ph - bottom, ph};
    double dxs[4] = {r.left(), r.left() + left, r.right() - right, r.right()};
    double dys[4] = {r.top(), r.top() + top, r.bottom() - bottom, r.bottom()};
    // When the target is too small for both caps they meet in the middle: caps of 10 and 10 in a
    // width of 16 are squeezed to 8 each.
    if (dxs[2] < dxs[1]) dxs[1] = dxs[2] = (dxs[0] + dxs[3]) / 2;
    if (dys[2] < dys[1]) dys[1] = dys[2] = (dys[0] + dys[3]) / 2;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Source rectangles are in image pixels, so points are multiplied by the scale; target
            // rectangles stay in points.
            QRectF src(xs[i] * s, ys[j] * s, (xs[i + 1] - xs[i]) * s, (ys[j + 1] - ys[j]) * s);
            QRectF dst(dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]);
            if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0)
                continue;
            p.drawImage(dst, img, src);
        }
}

}  // namespace ui::detail
