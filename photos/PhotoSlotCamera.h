#pragma once
// The camera round of a screen with photo slots: a slot's button opens the camera while the slot
// has no photo, else the preview, whose keep-or-retake opens the camera again for that slot; a
// picture taken goes back to the screen for the slot it was taken for.

#include <cstddef>
#include <functional>
#include <memory>

#include "photos/ImageCropper.h"
#include "photos/PhotoCapture.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImagePickerController.h"

namespace photos {

class PhotoSlotCamera final : public ui::ImagePickerControllerDelegate,
                              public ImageCropperDelegate {
  public:
    // What the screen tells: the screen (the camera shows over its navigation), a slot's photo
    // (none: the tap opens the camera) and button, what to do with a picture taken for a slot, and
    // whether the camera closes animated once a picture is taken, and the camera or the preview
    // once cancelled.
    struct Screen {
        ui::ViewController* screen;
        std::function<ui::ImagePtr(std::size_t)> photoAt;
        std::function<std::shared_ptr<ui::Button>(std::size_t)> buttonAt;
        std::function<void(std::size_t, const ui::ImagePtr&)> taken;
        bool animatedAfterPicture = false;
        bool animatedAfterCancel = false;
    };

    explicit PhotoSlotCamera(Screen screen) : screen_(std::move(screen)) {}
    ~PhotoSlotCamera() override;
    PhotoSlotCamera(const PhotoSlotCamera&) = delete;
    PhotoSlotCamera& operator=(const PhotoSlotCamera&) = delete;

    // The slot's button was tapped.
    void tap(std::size_t slot);
    void openCamera(std::size_t slot);

    void imagePickerController(ui::ImagePickerController* picker,
                               const ui::ImagePickerInfo& info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController* picker) override;
    void imageCropperDidCancel(ImageCropper* cropper) override;
    using ImageCropperDelegate::imageCropper;
    void imageCropper(ImageCropper* cropper, const ui::ImagePtr& image,
                      ui::Button* button) override;

  private:
    ui::ViewController& presenter() const { return presenterOf(*screen_.screen); }
    void dismiss(bool animated);

    Screen screen_;
    std::size_t pendingSlot_ = 0;
    std::weak_ptr<ui::ImagePickerController> picker_;
    std::weak_ptr<ImageCropper> cropper_;
};

}  // namespace photos
