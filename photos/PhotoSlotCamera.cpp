/*
 * Runs the taking and retaking of pictures for a screen with several photo slots. A tap presents
 * either the camera or a preview, and pendingSlot_ remembers the slot meanwhile, because the
 * delegate callbacks carry no slot number. A callback first detaches this object as delegate, then
 * dismisses, and only after that hands on the picture or opens the camera again.
 */
#include "photos/PhotoSlotCamera.h"

namespace photos {

PhotoSlotCamera::~PhotoSlotCamera() {
    // A presented controller can still be alive when this object goes, so it loses its delegate
    // here; an expired weak pointer is skipped.
    if (auto picker = picker_.lock()) picker->setDelegate(nullptr);
    if (auto cropper = cropper_.lock()) cropper->setDelegate(nullptr);
}

void PhotoSlotCamera::tap(std::size_t slot) {
    ui::ImagePtr photo = screen_.photoAt(slot);
    if (!photo) {
        openCamera(slot);
        return;
    }
    pendingSlot_ = slot;
    cropper_ = presentPreview(presenter(), photo, screen_.buttonAt(slot), this);
}

void PhotoSlotCamera::openCamera(std::size_t slot) {
    pendingSlot_ = slot;
    picker_ = presentCamera(presenter(), this);
}

void PhotoSlotCamera::dismiss(bool animated) {
    presenter().dismissViewControllerAnimated(animated);
}

void PhotoSlotCamera::imagePickerController(ui::ImagePickerController* picker,
                                            const ui::ImagePickerInfo& info) {
    if (picker) picker->setDelegate(nullptr);
    dismiss(screen_.animatedAfterPicture);
    // The camera offers pictures only; anything else is no photo.
    if (info.mediaType != ui::ImagePickerMediaTypeImage) return;
    // The edited picture wins over the original; with neither, the screen is not told.
    const ui::ImagePtr taken = info.editedImage ? info.editedImage : info.originalImage;
    if (taken) screen_.taken(pendingSlot_, taken);
}

void PhotoSlotCamera::imagePickerControllerDidCancel(ui::ImagePickerController* picker) {
    if (picker) picker->setDelegate(nullptr);
    dismiss(screen_.animatedAfterCancel);
}

void PhotoSlotCamera::imageCropperDidCancel(ImageCropper* cropper) {
    if (cropper) cropper->setDelegate(nullptr);
    dismiss(screen_.animatedAfterCancel);
}

// Keep or retake: the preview closes and the camera opens again for the same slot.
void PhotoSlotCamera::imageCropper(ImageCropper* cropper, const ui::ImagePtr&, ui::Button*) {
    if (cropper) cropper->setDelegate(nullptr);
    // Closed without animation because openCamera presents from the same presenter straight away.
    dismiss(false);
    openCamera(pendingSlot_);
}

}  // namespace photos
