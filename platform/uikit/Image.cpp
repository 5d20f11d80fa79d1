/*
 * Loads, makes, scales and encodes bitmaps held as a QImage with a scale in pixels per point.
 * Named images, files, raw data, plain colours and scaled copies all pass through make, which
 * turns a null bitmap into nullptr and brings the pixels into a format ready for drawing. An
 * image's pixels are not altered after that; scaling and stretch caps produce new Image objects.
 * The bundle folder is the one piece of shared mutable state and is guarded by a mutex.
 */
#include "platform/uikit/Image.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

namespace {
// Guards g_imageDir; hold it for every read or write of that string.
std::mutex g_mutex;
std::string g_imageDir;

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Qt converts a large image on its thread pool, whose threads then idle on for half a minute;
// converting bands small enough for Qt to do them in place keeps the work on this thread.
QImage premultiplied(const QImage& img) {
    constexpr auto target = QImage::Format_ARGB32_Premultiplied;
    // Opaque pixels are drawn as they are.
    if (img.format() == target || img.format() == QImage::Format_RGB32) return img;
    const int w = img.width(), h = img.height();
    // Rows per band, keeping a band under 131072 pixels: a width of 4000 gives 32 - 1 = 31 rows.
    // Very wide images still get one row, so the loop below always moves on.
    const int band = std::max(1, int((qsizetype(1) << 17) / std::max(1, w)) - 1);
    if (band >= h) return img.convertToFormat(target);
    QImage out(w, h, target);
    if (out.isNull()) return out;
    // A new QImage starts with default metadata, so it is carried over by hand here; the direct
    // conversions keep it by themselves.
    out.setDevicePixelRatio(img.devicePixelRatio());
    out.setDotsPerMeterX(img.dotsPerMeterX());
    out.setDotsPerMeterY(img.dotsPerMeterY());
    out.setColorSpace(img.colorSpace());
    const qsizetype rowBytes = qsizetype(w) * 4;
    for (int y = 0; y < h; y += band) {
        // The last band may be shorter: 70 rows in bands of 31 go as 31, 31 and 8.
        const int rows = std::min(band, h - y);
        // Wraps the source's rows without copying them, so img must outlive part. The source's own
        // bytesPerLine is passed because its rows may be padded.
        QImage part(img.constScanLine(y), w, rows, img.bytesPerLine(), img.format());
        // These formats store indexes into a colour table, and an image wrapped around raw memory
        // starts without one.
        if (img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono ||
            img.format() == QImage::Format_MonoLSB)
            part.setColorTable(img.colorTable());
        const QImage converted = part.convertToFormat(target);
        for (int r = 0; r < rows; ++r)
            std::memcpy(out.scanLine(y + r), converted.constScanLine(r), size_t(rowBytes));
    }
    return out;
}

ImagePtr make(QImage img, double scale) {
    // Callers can pass on a failed decode unchecked: a null bitmap comes out as nullptr.
    if (img.isNull()) return nullptr;
    auto impl = std::make_unique<Image::Impl>();
    impl->image = premultiplied(img);
    impl->scale = scale;
    return std::make_shared<Image>(std::move(impl));
}

ImagePtr load(const std::string& path, double scale) {
    if (!std::filesystem::is_regular_file(path)) return nullptr;
    // Read as the suffix says first: guessing asks every image plug-in, which loads them all.
    const QString file = QString::fromStdString(path);
    QImage img;
    {
        QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
        reader.setAutoDetectImageFormat(false);
        img = reader.read();
    }
    // Second try for a file whose suffix does not match its content, such as a JPEG named .png:
    // without a format given, Qt looks at the data.
    if (img.isNull()) img = QImage(file);
    return make(img, scale);
}
}  // namespace

Image::Image(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Image::~Image() = default;

void Image::setBundleImageDirectory(const std::string& dir) {
    std::lock_guard lock(g_mutex);
    g_imageDir = dir;
}

std::string Image::bundleImageDirectory() {
    // The result is a copy made under the lock, so a later change of folder does not affect it.
    // Setting an empty folder brings the default back.
    std::lock_guard lock(g_mutex);
    if (!g_imageDir.empty()) return g_imageDir;
    return detail::bundleDirectory() + "/images";
}

ImagePtr Image::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    detail::ensureQt();
    std::string dir = bundleImageDirectory() + "/";
    std::string base = name;
    std::string ext = ".png";
    auto dot = name.rfind('.');
    if (dot != std::string::npos) {
        std::string e = name.substr(dot);
        if (e == ".png" || e == ".jpg" || e == ".jpeg" || e == ".PNG" || e == ".JPG") {
            base = name.substr(0, dot);
            ext = e;
        }
    }
    // A name that already asks for "@2x" is tried just once, with no fallback to the plain file.
    if (endsWith(base, "@2x")) return load(dir + base + ext, 2);
    if (auto img = load(dir + base + "@2x" + ext, 2)) return img;
    return load(dir + base + ext, 1);
}

ImagePtr Image::imageWithContentsOfFile(const std::string& path) {
    detail::ensureQt();
    std::string stem = std::filesystem::path(path).stem().string();
    return load(path, endsWith(stem, "@2x") ? 2 : 1);
}

ImagePtr Image::imageWithData(const ns::Data& data, double scale) {
    if (data.empty()) return nullptr;
    detail::ensureQt();
    QImage img;
    if (!img.loadFromData(reinterpret_cast<const uchar*>(data.data()), int(data.size())))
        return nullptr;
    return make(img, scale > 0 ? scale : 1);
}

ImagePtr Image::imageWithColor(const Color& color, Size size, double scale) {
    detail::ensureQt();
    // Fractions of a pixel are dropped, 10.6 becoming 10, but neither side goes below 1.
    int w = std::max(1, int(size.width * scale)), h = std::max(1, int(size.height * scale));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(detail::toQColor(color));
    return make(img, scale);
}

Size Image::size() const {
    return {impl_->image.width() / impl_->scale, impl_->image.height() / impl_->scale};
}
double Image::scale() const { return impl_->scale; }
int Image::pixelWidth() const { return impl_->image.width(); }
int Image::pixelHeight() const { return impl_->image.height(); }

Color Image::colorAtPixel(int x, int y) const {
    // Outside the bitmap the answer is a default Color rather than an error.
    if (x < 0 || y < 0 || x >= impl_->image.width() || y >= impl_->image.height()) return {};
    QColor c = impl_->image.pixelColor(x, y);
    return Color::colorWithRed(c.redF(), c.greenF(), c.blueF(), c.alphaF());
}

bool Image::isUniform() const {
    const QImage& img = impl_->image;
    // Must come before the first pixel is read, since an empty image has none.
    if (img.isNull()) return true;
    QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != first) return false;
    return true;
}

ImagePtr Image::stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const {
    // Copies the whole Impl, but QImage shares its pixels until one side writes, so the bitmap is
    // not duplicated. Negative caps become 0.
    auto impl = std::make_unique<Impl>(*impl_);
    impl->leftCap = std::max(0, leftCapWidth);
    impl->topCap = std::max(0, topCapHeight);
    return std::make_shared<Image>(std::move(impl));
}
int Image::leftCapWidth() const { return impl_->leftCap; }
int Image::topCapHeight() const { return impl_->topCap; }

ImagePtr Image::scaledToSize(Size size, double scale) const {
    int w = std::max(1, int(size.width * scale)), h = std::max(1, int(size.height * scale));
    // Stretches to exactly the asked size without keeping proportions: 44 by 44 points at scale 2
    // gives 88 by 88 pixels. The result gets a fresh Impl, so stretch caps are not carried over.
    return make(impl_->image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), scale);
}

namespace {
ns::Data encode(const QImage& img, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage out = img;
    // JPEG has no alpha channel, so the pixels are made opaque RGB first.
    if (std::string(format) == "JPG") out = img.convertToFormat(QImage::Format_RGB32);
    // A failed encode gives empty data, which is how callers can tell.
    if (!out.save(&buffer, format, quality)) return {};
    return ns::Data(bytes.begin(), bytes.end());
}
}  // namespace

// A quality of -1 selects Qt's default setting.
ns::Data Image::PNGRepresentation() const { return encode(impl_->image, "PNG", -1); }

ns::Data Image::JPEGRepresentation(double quality) const {
    double q = std::clamp(quality, 0.0, 1.0);
    // Qt wants a whole number from 0 to 100; adding 0.5 rounds, so 0.756 becomes 76.
    return encode(impl_->image, "JPG", int(q * 100 + 0.5));
}

bool Image::writePNGToFile(const std::string& path) const {
    return impl_->image.save(QString::fromStdString(path), "PNG");
}

}  // namespace ui
