#pragma once
// The photo preview: the picture on black in a zoomable view, "预览" in a translucent bar with
// Cancel and Camera. Camera hands back the part of the picture visible at the current zoom and
// the photo button it was made for; the preview closes nothing itself, its delegate does.
//
// A missing or empty picture shows an empty preview at zoom 1; Camera then hands back nothing.

#include <memory>

#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/ViewController.h"

namespace photos {

class ImageCropper;

class ImageCropperDelegate {
  public:
    virtual ~ImageCropperDelegate() = default;
    virtual void imageCropperDidCancel(ImageCropper* /*cropper*/) {}
    // The visible part of the picture, with the button of a preview made for one.
    virtual void imageCropper(ImageCropper* /*cropper*/, const ui::ImagePtr& /*image*/,
                              ui::Button* /*button*/) {}
    // The visible part of the picture, for a preview made without a button.
    virtual void imageCropper(ImageCropper* /*cropper*/, const ui::ImagePtr& /*image*/) {}
};

class ImageCropper : public ui::ViewController {
  public:
    static constexpr const char* kTitle = "预览";
    static constexpr double kMaximumZoomScale = 2.0;

    // A preview of image for the photo button that asked for it.
    ImageCropper(ui::ImagePtr image, std::shared_ptr<ui::Button> button);
    explicit ImageCropper(ui::ImagePtr image) : ImageCropper(std::move(image), nullptr) {}

    ImageCropperDelegate* delegate() const { return delegate_; }
    void setDelegate(ImageCropperDelegate* d) { delegate_ = d; }  // not owned
    std::shared_ptr<ui::Button> imageBtn() const { return imageBtn_; }
    void setImageBtn(std::shared_ptr<ui::Button> b) { imageBtn_ = std::move(b); }
    ui::ImagePtr image() const { return image_; }

    void viewDidLoad() override;

    double minimumZoomScale() const;
    double maximumZoomScale() const { return kMaximumZoomScale; }
    double zoomScale() const { return zoom_; }
    // Clamped to the limits; the view shows the picture at that scale.
    void setZoomScale(double scale);
    // The picture's part now in view (pixels of the picture), nullptr without a picture.
    ui::ImagePtr visibleImage() const;
    ui::ScrollView* scrollView() const { return scroll_.get(); }

    // The two bar items.
    void cancelAction();
    void cameraAction();

  private:
    void layoutImage();

    ui::ImagePtr image_;
    std::shared_ptr<ui::Button> imageBtn_;
    ImageCropperDelegate* delegate_ = nullptr;
    std::shared_ptr<ui::ScrollView> scroll_;
    std::shared_ptr<ui::ImageView> imageView_;
    double zoom_ = 1;
};

}  // namespace photos
