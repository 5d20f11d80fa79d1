#pragma once
// Immutable bitmap images: named bundle images, files, encoded data; PNG/JPEG encoding; scaling.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Geometry.h"

namespace ui {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

class Image : public std::enable_shared_from_this<Image> {
  public:
    // A bundle image: "name", "name.png", "name@2x.png"; a name without "@2x" prefers the
    // "@2x" file (scale 2). Answers nullptr when there is no such image.
    static ImagePtr imageNamed(const std::string& name);
    static ImagePtr imageWithContentsOfFile(const std::string& path);
    static ImagePtr imageWithData(const ns::Data& data, double scale = 1);
    // A blank image of a size in points, filled with a colour.
    static ImagePtr imageWithColor(const Color& color, Size size, double scale = 1);

    // Folder searched by imageNamed (the bundle's images folder unless set).
    static void setBundleImageDirectory(const std::string& dir);
    static std::string bundleImageDirectory();

    Size size() const;  // in points (pixels / scale)
    double scale() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Colour of one pixel (for tests and colour pickers).
    Color colorAtPixel(int x, int y) const;
    // True when every pixel has the same colour (or the image is empty).
    bool isUniform() const;

    // Stretchable copy: the left cap and top cap stay, the middle column/row stretches.
    ImagePtr stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;
    int leftCapWidth() const;
    int topCapHeight() const;

    ImagePtr scaledToSize(Size size, double scale = 1) const;

    ns::Data PNGRepresentation() const;
    // quality 0..1 like the platform's; values out of range are clamped.
    ns::Data JPEGRepresentation(double quality) const;
    bool writePNGToFile(const std::string& path) const;

    struct Impl;
    explicit Image(std::unique_ptr<Impl> impl);
    ~Image();
    const Impl& impl() const { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
