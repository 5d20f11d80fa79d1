#include "photos/PhotoCapture.h"

#include "platform/uikit/NavigationController.h"

namespace photos {

std::shared_ptr<ui::ImagePickerController> presentCamera(
    ui::ViewController& presenter, ui::ImagePickerControllerDelegate* delegate) {
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setSourceType(ui::ImagePickerControllerSourceType::Camera);
    picker->setMediaTypes({ui::ImagePickerMediaTypeImage});
    picker->setAllowsEditing(false);
    picker->setDelegate(delegate);
    presenter.presentViewController(picker, true);
    return picker;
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
