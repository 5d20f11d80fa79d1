#include "photos/PhotoCapture.h"

#include "platform/uikit/NavigationController.h"

namespace photos {

namespace {

// Pictures only, unedited.
std::shared_ptr<ui::ImagePickerController> presentPicker(
    ui::ViewController& presenter, ui::ImagePickerControllerDelegate* delegate,
    ui::ImagePickerControllerSourceType source) {
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setSourceType(source);
    picker->setMediaTypes({ui::ImagePickerMediaTypeImage});
    picker->setAllowsEditing(false);
    picker->setDelegate(delegate);
    presenter.presentViewController(picker, true);
    return picker;
}

}  // namespace

ui::ViewController& presenterOf(ui::ViewController& screen) {
    if (auto* nav = screen.navigationController()) return *nav;
    return screen;
}

std::shared_ptr<ui::ImagePickerController> presentCamera(
    ui::ViewController& presenter, ui::ImagePickerControllerDelegate* delegate) {
    return presentPicker(presenter, delegate, ui::ImagePickerControllerSourceType::Camera);
}

std::shared_ptr<ui::ImagePickerController> presentPhotoLibrary(
    ui::ViewController& presenter, ui::ImagePickerControllerDelegate* delegate) {
    return presentPicker(presenter, delegate, ui::ImagePickerControllerSourceType::PhotoLibrary);
}

std::shared_ptr<ImageCropper> presentPreview(ui::ViewController& presenter, ui::ImagePtr photo,
                                             std::shared_ptr<ui::Button> button,
                                             ImageCropperDelegate* delegate) {
    auto cropper = std::make_shared<ImageCropper>(std::move(photo), std::move(button));
    cropper->setDelegate(delegate);
    presenter.presentViewController(std::make_shared<ui::NavigationController>(cropper), true);
    return cropper;
}

}  // namespace photos
