/*
 * Draws by forwarding calls to a QPainter reached through impl_, which the context does not own.
 * Transform, clip and opacity live in the painter and follow its save and restore stack, while
 * colours, line width, cap and the current path are kept in impl_ and read when something is
 * painted. Path calls add to that one path, and filling or stroking paints it and then empties it.
 * ImageContext supplies the painter for offscreen drawing: it opens one on its own QImage, lends
 * it to a GraphicsContext, and hands out copies of the pixels as an Image.
 */
#include "platform/uikit/GraphicsContext.h"

#include <QRadialGradient>
#include <cmath>

#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

GraphicsContext::GraphicsContext(Impl* impl) : impl_(impl) {}
GraphicsContext::~GraphicsContext() = default;

void GraphicsContext::saveGState() { impl_->painter->save(); }
void GraphicsContext::restoreGState() { impl_->painter->restore(); }
void GraphicsContext::translateCTM(double tx, double ty) { impl_->painter->translate(tx, ty); }
// Callers pass radians and QPainter::rotate takes degrees, so M_PI / 2 becomes 90.
void GraphicsContext::rotateCTM(double angle) { impl_->painter->rotate(angle * 180.0 / M_PI); }
void GraphicsContext::scaleCTM(double sx, double sy) { impl_->painter->scale(sx, sy); }
void GraphicsContext::concatCTM(const AffineTransform& t) {
    // The final true combines t with the current transform instead of replacing it: points go
    // through t first, then through what was already set.
    impl_->painter->setTransform(QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty), true);
}
void GraphicsContext::clipToRect(const Rect& r) {
    // Intersecting means a further clip can only narrow the area; restoring a saved state is what
    // widens it again.
    impl_->painter->setClipRect(detail::toQRect(r), Qt::IntersectClip);
}
// Replaces the painter's opacity rather than multiplying it: 0.5 set twice is still 0.5.
void GraphicsContext::setAlpha(double alpha) { impl_->painter->setOpacity(alpha); }

void GraphicsContext::setFillColor(const Color& c) { impl_->fill = detail::toQColor(c); }
void GraphicsContext::setStrokeColor(const Color& c) { impl_->stroke = detail::toQColor(c); }
void GraphicsContext::setLineWidth(double w) { impl_->lineWidth = w; }
void GraphicsContext::setLineCap(LineCap cap) {
    impl_->cap = cap == LineCap::Round    ? Qt::RoundCap
                 : cap == LineCap::Square ? Qt::SquareCap
                                          : Qt::FlatCap;
}

// Starts an empty path and drops points that were added but not painted. Points are stored
// untransformed; the painter's transform applies at the moment of filling or stroking.
void GraphicsContext::beginPath() { impl_->path = QPainterPath(); }
void GraphicsContext::moveToPoint(double x, double y) { impl_->path.moveTo(x, y); }
void GraphicsContext::addLineToPoint(double x, double y) { impl_->path.lineTo(x, y); }
void GraphicsContext::addCurveToPoint(double cp1x, double cp1y, double cp2x, double cp2y, double x,
                                      double y) {
    impl_->path.cubicTo(cp1x, cp1y, cp2x, cp2y, x, y);
}
void GraphicsContext::addQuadCurveToPoint(double cpx, double cpy, double x, double y) {
    impl_->path.quadTo(cpx, cpy, x, y);
}

void GraphicsContext::addArc(double cx, double cy, double radius, double startAngle,
                             double endAngle, int clockwise) {
    // Screen angles grow clockwise on screen (y down); Qt's grow counter-clockwise.
    double sweep = endAngle - startAngle;
    const double twoPi = 2 * M_PI;
    // Brings the sweep into the asked direction by whole turns. From 3π/2 to 0 with clockwise 0,
    // the sweep is -3π/2, and one added turn makes it π/2. From 0 to π/2 with clockwise 1, it
    // becomes -3π/2, the long way round. A sweep of exactly one turn is kept, so a full circle
    // stays full.
    if (clockwise == 0) {
        while (sweep < 0) sweep += twoPi;
        if (sweep > twoPi) sweep = std::fmod(sweep, twoPi);
    } else {
        while (sweep > 0) sweep -= twoPi;
        if (sweep < -twoPi) sweep = -std::fmod(-sweep, twoPi);
    }
    QRectF box(cx - radius, cy - radius, 2 * radius, 2 * radius);
    QPointF start(cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle));
    // An arc on an empty path starts a subpath at its first point; otherwise a straight line joins
    // the previous point to it.
    if (impl_->path.elementCount() == 0)
        impl_->path.moveTo(start);
    else
        impl_->path.lineTo(start);
    // Both angles are negated to change direction and turned into degrees: start 0 with sweep π/2
    // calls arcTo with 0 and -90, which runs from the right edge down to the bottom.
    impl_->path.arcTo(box, -startAngle * 180.0 / M_PI, -sweep * 180.0 / M_PI);
}

void GraphicsContext::addRect(const Rect& r) { impl_->path.addRect(detail::toQRect(r)); }
void GraphicsContext::addEllipseInRect(const Rect& r) {
    impl_->path.addEllipse(detail::toQRect(r));
}
void GraphicsContext::addRoundedRect(const Rect& r, double radius) {
    impl_->path.addRoundedRect(detail::toQRect(r), radius, radius);
}
void GraphicsContext::closePath() { impl_->path.closeSubpath(); }

void GraphicsContext::fillPath() {
    impl_->painter->fillPath(impl_->path, impl_->fill);
    // Painting uses up the path, so the next shape starts empty even without beginPath.
    impl_->path = QPainterPath();
}
void GraphicsContext::strokePath() {
    // The pen is built here from the stored values, so colour, width and cap count as they stand
    // when stroking, not when the points were added. Corners are mitred.
    QPen pen(impl_->stroke, impl_->lineWidth, Qt::SolidLine, impl_->cap, Qt::MiterJoin);
    impl_->painter->strokePath(impl_->path, pen);
    impl_->path = QPainterPath();
}
void GraphicsContext::fillAndStrokePath() {
    // fillPath empties the path, so a copy is kept and put back for the stroke. The stroke comes
    // second and lies over the edge of the fill.
    QPainterPath p = impl_->path;
    fillPath();
    impl_->path = p;
    strokePath();
}

void GraphicsContext::fillRect(const Rect& r) {
    // Paints directly and leaves the current path alone, unlike the stroke, ellipse and line
    // helpers below, which begin a new path and so discard one being built.
    detail::fillRectIn(*impl_->painter, detail::toQRect(r), impl_->fill);
}
void GraphicsContext::strokeRect(const Rect& r) {
    beginPath();
    addRect(r);
    strokePath();
}
void GraphicsContext::fillEllipseInRect(const Rect& r) {
    beginPath();
    addEllipseInRect(r);
    fillPath();
}
void GraphicsContext::strokeEllipseInRect(const Rect& r) {
    beginPath();
    addEllipseInRect(r);
    strokePath();
}
void GraphicsContext::strokeLine(Point from, Point to) {
    beginPath();
    moveToPoint(from.x, from.y);
    addLineToPoint(to.x, to.y);
    strokePath();
}

void GraphicsContext::drawRadialGradient(Point center, double startRadius, double endRadius,
                                         const Color& startColor, const Color& endColor) {
    QRadialGradient g(QPointF(center.x, center.y), endRadius);
    // Gradient positions are fractions of the end radius: radii 10 and 40 put the start colour at
    // 0.25, and pad spread fills everything inside that with it. The test avoids dividing by a
    // zero end radius.
    double f = endRadius > 0 ? startRadius / endRadius : 0;
    g.setColorAt(f, detail::toQColor(startColor));
    g.setColorAt(1, detail::toQColor(endColor));
    g.setSpread(QGradient::PadSpread);
    QPainter* p = impl_->painter;
    // Saved so that the pen and brush set here do not stay on the painter for later drawing.
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(g);
    // Continued past the end: cover the whole clip.
    p->drawRect(QRectF(-1e5, -1e5, 2e5, 2e5));
    p->restore();
}

void GraphicsContext::drawImage(const Image& image, const Rect& r) {
    detail::drawImageIn(*impl_->painter, image, detail::toQRect(r));
}
void GraphicsContext::drawImageAtPoint(const Image& image, Point p) {
    // The size is in points, so a 100 by 80 pixel image of scale 2 covers 50 by 40.
    drawImage(image, Rect(p, image.size()));
}

void GraphicsContext::drawText(const std::string& text, const Rect& r, const Font& font,
                               const Color& color, TextAlignment alignment, LineBreakMode mode) {
    if (!detail::textAvailable()) return;
    QFont qf = detail::toQFont(font);
    QPainter* p = impl_->painter;
    p->save();
    p->setFont(qf);
    p->setPen(detail::toQColor(color));
    QFontMetricsF m(qf);
    double lineH = std::ceil(m.height());
    // Whole lines that fit, but at least one even in a rect that is too low. The 0.001 absorbs
    // rounding: a height of 59.9999 with 20 point lines still gives 3.
    int maxLines = std::max(1, int(r.height() / lineH + 0.001));
    double used = 0;
    QStringList lines =
        detail::layoutLines(QString::fromStdString(text), qf, r.width(), maxLines, mode, &used);
    double y = r.y();
    for (const QString& line : lines) {
        // Each line gets its own box of the full width, so alignment works line by line; lines are
        // stacked from the top of r.
        QRectF lr(r.x(), y, r.width(), lineH);
        p->drawText(lr, detail::qtFlags(alignment, mode, false) | Qt::AlignTop, line);
        y += lineH;
    }
    p->restore();
}

// Members are destroyed in reverse order, so ctx goes before the painter it uses, and the painter
// before the image it draws on.
struct ImageContext::Impl {
    QImage image;
    QPainter painter;
    GraphicsContext::Impl ctxImpl;
    std::unique_ptr<GraphicsContext> ctx;
    double scale = 1;
};

ImageContext::ImageContext(Size size, bool opaque, double scale) : impl_(std::make_unique<Impl>()) {
    detail::ensureQt();
    if (scale <= 0) scale = 1;
    impl_->scale = scale;
    // Rounded up so that a fractional size is not cut off: 10.5 points at scale 2 gives 21 pixels,
    // 10.2 at scale 1 gives 11. The minimum of 1 matters because a QImage without area is null and
    // cannot be painted on.
    int w = std::max(1, int(std::ceil(size.width * scale)));
    int h = std::max(1, int(std::ceil(size.height * scale)));
    impl_->image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    impl_->image.fill(opaque ? Qt::white : Qt::transparent);
    impl_->painter.begin(&impl_->image);
    impl_->painter.setRenderHint(QPainter::Antialiasing);
    impl_->painter.setRenderHint(QPainter::TextAntialiasing);
    impl_->painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Lets callers draw in points: at scale 2, a 10 point line covers 20 pixels.
    impl_->painter.scale(scale, scale);
    // The context keeps bare pointers into this Impl, which lives on the heap and stays put as
    // long as the ImageContext does.
    impl_->ctxImpl.painter = &impl_->painter;
    impl_->ctx = std::make_unique<GraphicsContext>(&impl_->ctxImpl);
}

ImageContext::~ImageContext() {
    if (impl_->painter.isActive()) impl_->painter.end();
}

// The reference is valid only while this ImageContext lives.
GraphicsContext& ImageContext::context() { return *impl_->ctx; }

ImagePtr ImageContext::image() {
    auto impl = std::make_unique<Image::Impl>();
    // A deep copy, so drawing may go on afterwards without changing the image already handed out.
    impl->image = impl_->image.copy();
    impl->scale = impl_->scale;
    return std::make_shared<Image>(std::move(impl));
}

}  // namespace ui
