#include "platform/uikit/ImageView.h"

#include <cmath>

#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

ImageView::ImageView(ImagePtr image) : ImageView(Rect(Point{}, image ? image->size() : Size{})) {
    image_ = std::move(image);
}

ImageView::~ImageView() {
    if (ticker_) std::static_pointer_cast<detail::TimerHandle>(ticker_)->cancel();
}

void ImageView::setImage(ImagePtr image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::startAnimating() {
    if (animationImages_.empty()) return;
    animating_ = true;
    animationStart_ = detail::now();
    if (ticker_) std::static_pointer_cast<detail::TimerHandle>(ticker_)->cancel();
    double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
    double step = duration / double(animationImages_.size());
    std::weak_ptr<View> weak = weak_from_this();
    ticker_ = detail::schedule(std::max(step, 1.0 / 60), true, [weak] {
        auto self = std::static_pointer_cast<ImageView>(weak.lock());
        if (!self) return;
        self->setNeedsDisplay();
        if (self->repeatCount_ > 0) {
            double cycle = self->animationDuration_ > 0 ? self->animationDuration_
                                                        : self->animationImages_.size() / 30.0;
            if (detail::now() - self->animationStart_ >= cycle * self->repeatCount_)
                self->stopAnimating();
        }
    });
}

void ImageView::stopAnimating() {
    animating_ = false;
    if (ticker_) std::static_pointer_cast<detail::TimerHandle>(ticker_)->cancel();
    ticker_.reset();
    setNeedsDisplay();
}

ImagePtr ImageView::displayedImage() const {
    if (animating_ && !animationImages_.empty()) {
        double duration =
            animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
        double t = std::fmod(detail::now() - animationStart_, duration);
        auto i = std::size_t(t / duration * double(animationImages_.size()));
        return animationImages_[std::min(i, animationImages_.size() - 1)];
    }
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{}; }

void ImageView::drawRect(GraphicsContext& ctx, const Rect& b) {
    ImagePtr img = displayedImage();
    if (!img) return;
    Size s = img->size();
    Rect r = b;
    switch (contentMode()) {
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            if (s.width <= 0 || s.height <= 0) return;
            double k = contentMode() == ContentMode::ScaleAspectFit
                           ? std::min(b.width() / s.width, b.height() / s.height)
                           : std::max(b.width() / s.width, b.height() / s.height);
            double w = s.width * k, h = s.height * k;
            r = Rect(b.x() + (b.width() - w) / 2, b.y() + (b.height() - h) / 2, w, h);
            if (contentMode() == ContentMode::ScaleAspectFill) ctx.clipToRect(b);
            break;
        }
        case ContentMode::Center:
            r = Rect(b.x() + (b.width() - s.width) / 2, b.y() + (b.height() - s.height) / 2,
                     s.width, s.height);
            break;
        default:
            break;
    }
    ctx.drawImage(*img, r);
}

}  // namespace ui
