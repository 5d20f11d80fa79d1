#pragma once
// A drawing context: paths, fills, strokes, text and images. Views get one in drawRect; an
// ImageContext draws into a new image.

#include <memory>
#include <string>

#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/Image.h"

namespace ui {

enum class LineCap { Butt, Round, Square };

class GraphicsContext {
  public:
    struct Impl;
    explicit GraphicsContext(Impl* impl);  // not owned
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    void saveGState();
    void restoreGState();
    void translateCTM(double tx, double ty);
    void rotateCTM(double angle);
    void scaleCTM(double sx, double sy);
    void concatCTM(const AffineTransform& t);
    void clipToRect(const Rect& r);
    void setAlpha(double alpha);

    void setFillColor(const Color& c);
    void setStrokeColor(const Color& c);
    void setLineWidth(double w);
    void setLineCap(LineCap cap);

    void beginPath();
    void moveToPoint(double x, double y);
    void addLineToPoint(double x, double y);
    void addCurveToPoint(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y);
    void addQuadCurveToPoint(double cpx, double cpy, double x, double y);
    // Angles in radians in screen coordinates (y down); clockwise 0 sweeps towards larger angles.
    void addArc(double cx, double cy, double radius, double startAngle, double endAngle,
                int clockwise);
    void addRect(const Rect& r);
    void addEllipseInRect(const Rect& r);
    void addRoundedRect(const Rect& r, double radius);
    void closePath();
    void fillPath();
    void strokePath();
    void fillAndStrokePath();

    void fillRect(const Rect& r);
    void strokeRect(const Rect& r);
    void fillEllipseInRect(const Rect& r);
    void strokeEllipseInRect(const Rect& r);
    void strokeLine(Point from, Point to);
    // A radial gradient between two colours, continued past the end radius.
    void drawRadialGradient(Point center, double startRadius, double endRadius,
                            const Color& startColor, const Color& endColor);

    void drawImage(const Image& image, const Rect& r);
    void drawImageAtPoint(const Image& image, Point p);
    void drawText(const std::string& text, const Rect& r, const Font& font, const Color& color,
                  TextAlignment alignment = TextAlignment::Left,
                  LineBreakMode mode = LineBreakMode::WordWrap);

    Impl& impl() { return *impl_; }

  private:
    Impl* impl_;
};

// Draws into a new image of a size in points (UIGraphicsBeginImageContext and friends).
class ImageContext {
  public:
    explicit ImageContext(Size size, bool opaque = false, double scale = 1);
    ~ImageContext();
    GraphicsContext& context();
    // The image drawn so far.
    ImagePtr image();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
