#pragma once
// Picks a photo. For the camera source on a machine with a camera, the first choice is the
// live camera (its latest frame taken by the Camera item); then come an injected image (what
// tests and people without a camera have "the camera" take) and the image files of a folder
// (setting "cameraImageDir", else the Documents folder). The choice is reported as the
// platform's picker does.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

namespace ui {

class ImagePickerController;

enum class ImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

inline constexpr const char* ImagePickerMediaTypeImage = "public.image";

struct ImagePickerInfo {
    std::string mediaType = ImagePickerMediaTypeImage;  // "UIImagePickerControllerMediaType"
    ImagePtr originalImage;                             // "UIImagePickerControllerOriginalImage"
    ImagePtr editedImage;                               // "UIImagePickerControllerEditedImage"
};

class ImagePickerControllerDelegate {
  public:
    virtual ~ImagePickerControllerDelegate() = default;
    // A picture was taken or chosen; info holds it.
    virtual void imagePickerController(ImagePickerController*, const ImagePickerInfo&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController*) {}
};

class ImagePickerController : public NavigationController {
  public:
    ImagePickerController();

    // Every source is offered: without a camera the user chooses an image file.
    static bool isSourceTypeAvailable(ImagePickerControllerSourceType) { return true; }
    // The machine has a camera the picker can show.
    static bool hasCamera();
    // What "the camera" takes next (tests and people without a camera inject one).
    static void setInjectedImage(ImagePtr image);
    static ImagePtr injectedImage();

    ImagePickerControllerSourceType sourceType() const { return source_; }
    void setSourceType(ImagePickerControllerSourceType s) { source_ = s; }
    const std::vector<std::string>& mediaTypes() const { return mediaTypes_; }
    void setMediaTypes(std::vector<std::string> t) { mediaTypes_ = std::move(t); }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool on) { allowsEditing_ = on; }
    ImagePickerControllerDelegate* pickerDelegate() const { return delegate_; }
    void setDelegate(ImagePickerControllerDelegate* d) { delegate_ = d; }

    // The image files offered (full paths, in name order).
    std::vector<std::string> imageFiles() const;
    // A choice and a cancel, as the picker's own rows and button make them.
    void pickImage(const ImagePtr& image);
    void cancel();

  private:
    ImagePickerControllerSourceType source_ = ImagePickerControllerSourceType::PhotoLibrary;
    std::vector<std::string> mediaTypes_{ImagePickerMediaTypeImage};
    bool allowsEditing_ = false;
    ImagePickerControllerDelegate* delegate_ = nullptr;
};

}  // namespace ui
