#pragma once
// How the screens take and review a picture: the camera (or the file choice on a machine without
// one) or the saved pictures, and the preview, each presented over the screen's navigation.

#include <memory>

#include "photos/ImageCropper.h"
#include "platform/uikit/ImagePickerController.h"

namespace photos {

// Where a screen presents the camera and the preview: its navigation controller, or the screen
// itself outside one.
ui::ViewController& presenterOf(ui::ViewController& screen);

// Opens the camera over presenter; the delegate hears the picture or the cancel.
std::shared_ptr<ui::ImagePickerController> presentCamera(
    ui::ViewController& presenter, ui::ImagePickerControllerDelegate* delegate);
// The same over the saved pictures.
std::shared_ptr<ui::ImagePickerController> presentPhotoLibrary(
    ui::ViewController& presenter, ui::ImagePickerControllerDelegate* delegate);

// Shows photo in the preview over presenter, for the photo button that took it.
std::shared_ptr<ImageCropper> presentPreview(ui::ViewController& presenter, ui::ImagePtr photo,
                                             std::shared_ptr<ui::Button> button,
                                             ImageCropperDelegate* delegate);

}  // namespace photos
