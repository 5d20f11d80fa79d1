#include "photos/ImageCropper.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"

namespace photos {

namespace {
bool hasPixels(const ui::ImagePtr& image) {
    return image && image->pixelWidth() > 0 && image->pixelHeight() > 0;
}
}  // namespace

ImageCropper::ImageCropper(ui::ImagePtr image, std::shared_ptr<ui::Button> button)
    : image_(std::move(image)), imageBtn_(std::move(button)) {}

void ImageCropper::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(ui::Color::blackColor());
    scroll_ = std::make_shared<ui::ScrollView>(view()->bounds());
    scroll_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    scroll_->setBackgroundColor(ui::Color::blackColor());
    scroll_->setMaximumZoomScale(maximumZoomScale());
    imageView_ = std::make_shared<ui::ImageView>(ui::Rect());
    imageView_->setImage(image_);
    scroll_->addSubview(imageView_);
    view()->addSubview(scroll_);
    scroll_->setMinimumZoomScale(minimumZoomScale());
    zoom_ = minimumZoomScale();
    layoutImage();

    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
        ui::BarButtonSystemItem::Cancel, [this](ui::BarButtonItem*) { cancelAction(); }));
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        ui::BarButtonSystemItem::Camera, [this](ui::BarButtonItem*) { cameraAction(); }));
    if (auto* nav = navigationController()) nav->navigationBar()->setTranslucent(true);
}

double ImageCropper::minimumZoomScale() const {
    // No picture, or one without width, has nothing to fit: zoom 1.
    if (!hasPixels(image_) || !scroll_ || scroll_->bounds().size.width <= 0) return 1;
    return std::min(kMaximumZoomScale, scroll_->bounds().size.width / image_->size().width);
}

void ImageCropper::setZoomScale(double scale) {
    zoom_ = std::clamp(scale, minimumZoomScale(), maximumZoomScale());
    layoutImage();
}

void ImageCropper::layoutImage() {
    if (!scroll_) return;
    const ui::Size size = hasPixels(image_) ? image_->size() : ui::Size{0, 0};
    const ui::Size shown{size.width * zoom_, size.height * zoom_};
    const ui::Size box = scroll_->bounds().size;
    // A picture smaller than the view sits in its middle.
    imageView_->setFrame(ui::Rect(std::max(0.0, (box.width - shown.width) / 2),
                                  std::max(0.0, (box.height - shown.height) / 2), shown.width,
                                  shown.height));
    scroll_->setContentSize({std::max(box.width, shown.width), std::max(box.height, shown.height)});
}

ui::ImagePtr ImageCropper::visibleImage() const {
    if (!hasPixels(image_) || !scroll_) return nullptr;
    const ui::Rect shown = imageView_->frame();
    const ui::Rect view(scroll_->contentOffset().x, scroll_->contentOffset().y,
                        scroll_->bounds().size.width, scroll_->bounds().size.height);
    const double x0 = std::max(shown.origin.x, view.origin.x);
    const double y0 = std::max(shown.origin.y, view.origin.y);
    const double x1 = std::min(shown.origin.x + shown.size.width, view.origin.x + view.size.width);
    const double y1 =
        std::min(shown.origin.y + shown.size.height, view.origin.y + view.size.height);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    // Back from the view's points to the picture's points.
    const double px = (x0 - shown.origin.x) / zoom_, py = (y0 - shown.origin.y) / zoom_;
    const ui::Size part{std::round((x1 - x0) / zoom_), std::round((y1 - y0) / zoom_)};
    if (part.width < 1 || part.height < 1) return nullptr;
    ui::ImageContext ctx(part, true, image_->scale());
    ctx.context().drawImageAtPoint(*image_, {-px, -py});
    return ctx.image();
}

void ImageCropper::cancelAction() {
    if (delegate_) delegate_->imageCropperDidCancel(this);
}

void ImageCropper::cameraAction() {
    if (!delegate_) return;
    const ui::ImagePtr part = visibleImage();
    if (imageBtn_)
        delegate_->imageCropper(this, part, imageBtn_.get());
    else
        delegate_->imageCropper(this, part);
}

}  // namespace photos
