#pragma once
// Picks a photo. There is no camera here: the picker offers an injected image (what the camera
// would take) and the image files of a folder (setting "cameraImageDir", else the Documents
// folder), and reports the choice as the platform's picker does.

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
    // imagePickerController:didFinishPickingMediaWithInfo:
    virtual void imagePickerController(ImagePickerController*, const ImagePickerInfo&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController*) {}
};

class ImagePickerController : public NavigationController {
  public:
    ImagePickerController();

    static bool isSourceTypeAvailable(ImagePickerControllerSourceType) { return true; }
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
