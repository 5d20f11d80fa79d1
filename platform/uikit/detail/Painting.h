#pragma once
// Private to the screen layer: conversions to Qt and the painter behind a GraphicsContext.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/Image.h"

namespace ui {

struct GraphicsContext::Impl {
    QPainter* painter = nullptr;
    QPainterPath path;
    QColor fill = Qt::black;
    QColor stroke = Qt::black;
    double lineWidth = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    const Color* patternSource = nullptr;
};

struct Image::Impl {
    QImage image;
    double scale = 1;
    int leftCap = 0;
    int topCap = 0;
};

namespace detail {

QColor toQColor(const Color& c);
QRectF toQRect(const Rect& r);
QFont toQFont(const Font& f);
int qtFlags(TextAlignment a, LineBreakMode m, bool multiLine);
// Draws an image into a rectangle honouring its stretch caps.
void drawImageIn(QPainter& p, const Image& image, const QRectF& r);
// Fills a rectangle; one that lies on whole device pixels is filled without antialiasing (the
// same pixels), which keeps large fills off Qt's thread pool.
void fillRectIn(QPainter& p, const QRectF& r, const QBrush& brush);
// Lays out a text in a box: answers the lines (already elided per mode).
QStringList layoutLines(const QString& text, const QFont& font, double width, int maxLines,
                        LineBreakMode mode, double* usedWidth);

}  // namespace detail
}  // namespace ui
