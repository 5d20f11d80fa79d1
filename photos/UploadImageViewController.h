#pragma once
// Re-take screen for the verification photos: one photo button per slot with its placeholder
// and caption, a preview to keep or retake a photo, and the "提额" submit that carries each
// photo as Base64 JPEG text under "@图片n" (n the slot's take type, 1 to 9).
//
// The arrays may differ in length: a slot is an entry of the take-type array, and a caption,
// placeholder or message missing for it reads as "". Taken photos stay in the merchant's
// folder until the submit is accepted, so they come back when the screen is opened again.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "photos/PhotoSlotCamera.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImagePickerController.h"

namespace photos {

class UploadImageViewController : public core::UIViewControllerForTVP,
                                  public core::httpResponseDelegate,
                                  public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "重新拍照";
    static constexpr const char* kSubmitTitle = "提交";
    static constexpr const char* kQuery = "提额";
    // Slot buttons are tagged kSlotTagBase + slot index; the submit button kSubmitTag.
    static constexpr int kSlotTagBase = 1;
    static constexpr int kSubmitTag = 100;
    static constexpr int kPictureKeys = 9;

    // The withdrawal's identity check ("@验证类型" "tixain_person") continues on its result
    // screen, given a copy of the start fields. Left by its back button before an accepted
    // submit, it reports the cancelled photo of the last placed withdrawal.

    UploadImageViewController();
    ~UploadImageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Fixed fields of the submit.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }
    // Per slot the number n of "@图片n" (number or text).
    ns::Array infoTakeTypeArray() const { return infoTakeTypeArray_; }
    void setInfoTakeTypeArray(ns::Array v) { infoTakeTypeArray_ = std::move(v); }
    // Placeholder image names.
    ns::Array infoLeftArray() const { return infoLeftArray_; }
    void setInfoLeftArray(ns::Array v) { infoLeftArray_ = std::move(v); }
    // Captions.
    ns::Array infoTitleArray() const { return infoTitleArray_; }
    void setInfoTitleArray(ns::Array v) { infoTitleArray_ = std::move(v); }
    // Messages for a slot without photo.
    ns::Array infoErrorArray() const { return infoErrorArray_; }
    void setInfoErrorArray(ns::Array v) { infoErrorArray_ = std::move(v); }

    // The photo of a slot (nullptr when none is taken).
    ui::ImagePtr photoAt(std::size_t slot) const;
    // A slot's button: camera when empty, preview when it holds a photo.
    void slotAction(std::size_t slot);
    void submitAction();

    // File name of a slot's photo in the merchant's folder.
    static std::string photoFileName(int takeType);

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

  protected:
    static std::string textAt(const ns::Array& array, std::size_t i);
    int takeTypeAt(std::size_t slot) const;
    // What a screen built on this one changes: the title, a slot's placeholder and file, the
    // request the photos go out in (pictures keyed by take type, Base64 JPEG texts).
    virtual std::string screenTitle() const { return kTitle; }
    virtual std::string placeholderAt(std::size_t slot) const;
    virtual std::string slotFileName(std::size_t slot) const;
    // The alert for a slot without photo: its message, else "请拍摄%@照片" with its caption.
    virtual std::string missingMessage(std::size_t slot) const;
    virtual void sendPictures(const std::map<int, std::string>& pictures);
    // The taken photos are done with.
    void removeStoredPhotos();

  private:
    void photoTaken(std::size_t slot, const ui::Image& taken);
    void showSlot(std::size_t slot);

    ns::Dictionary paramDict_;
    bool accepted_ = false;
    ns::Array infoTakeTypeArray_;
    ns::Array infoLeftArray_;
    ns::Array infoTitleArray_;
    ns::Array infoErrorArray_;
    std::vector<std::shared_ptr<ui::Button>> slotButtons_;
    std::map<std::size_t, ui::ImagePtr> photos_;
    PhotoSlotCamera camera_{{this, [this](std::size_t i) { return photoAt(i); },
                             [this](std::size_t i) { return slotButtons_[i]; },
                             [this](std::size_t i, const ui::ImagePtr& p) { photoTaken(i, *p); }}};
};

}  // namespace photos
