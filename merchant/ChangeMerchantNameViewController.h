#pragma once
// The receipt-name change: the new name and four document photos, each uploaded into the
// change's photo batch as soon as it is taken. A photo counts once the server confirmed it;
// confirmed names are kept per user ("UPDATEMERCHANTNAME_userUpSuc.plist") so the slots come
// back when the screen is shown again, pending ones ("UPDATEMERCHANTNAME_upPhotos.plist") can be
// sent again from the upload queue.

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "photos/PhotoSlotCamera.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"

namespace merchant {

class ChangeMerchantNameViewController : public core::UIViewControllerForTVP,
                                         public core::httpResponseDelegate,
                                         public core::httpQueueDelegate,
                                         public core::navBarBtnForTVPDelegate,
                                         public ui::TextFieldDelegate,
                                         public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "修改小票名称";
    static constexpr const char* kSubmitQuery = "NPOS_修改小票名称";
    static constexpr const char* kUploadQuery = "resetReceipts";
    static constexpr const char* kPendingFile = "UPDATEMERCHANTNAME_upPhotos.plist";
    static constexpr const char* kDoneFile = "UPDATEMERCHANTNAME_userUpSuc.plist";
    static constexpr const char* kUploadFailed = "照片上传失败，请到上传队列重新上传";
    static constexpr const char* kSubmitTitle = "确认无误，提交修改";
    static constexpr int kSubmitTag = 11;
    static constexpr int kUploadQueueTag = 12;
    static constexpr int kSlots = 4;

    // Slot n (tag n): photo kind, file, caption, message when it is missing at submit.
    struct Slot {
        const char* kind;
        const char* file;
        const char* caption;
        const char* missing;
    };
    static const Slot& slot(int tag);

    ChangeMerchantNameViewController();
    ~ChangeMerchantNameViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The current receipt name (may be null).
    ns::Value oldMerchantName() const { return oldMerchantName_; }
    void setOldMerchantName(ns::Value v) { oldMerchantName_ = std::move(v); }

    ui::TextField* merchantNameText() const { return nameField_.get(); }
    bool isTaken(int tag) const {
        return tag >= 1 && tag <= kSlots && taken_[std::size_t(tag - 1)];
    }
    ui::ImageView* slotImage(int tag) const;
    ui::Button* upBtn() const { return upBtn_.get(); }

    void takephoto(int tag);
    void upLoadAction();
    void submitAction();
    void dismissKeyboard();

    void onQueueRequestSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict,
                              std::int64_t tag) override;
    void onQueueFailure(const ns::Value& answer, const ns::Value& requestDict,
                        std::int64_t tag) override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    bool textFieldShouldReturn(ui::TextField* f) override {
        f->resignFirstResponder();
        return true;
    }
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;

  private:
    void restoreSlots();
    void upload(int tag, const std::string& path);
    void photoTaken(int tag, const ui::Image& taken);

    ns::Value oldMerchantName_;
    std::array<bool, kSlots> taken_{};
    std::array<std::shared_ptr<ui::Button>, kSlots> buttons_;
    std::array<std::shared_ptr<ui::ImageView>, kSlots> images_;
    std::shared_ptr<ui::ScrollView> scroll_;
    std::shared_ptr<ui::TextField> nameField_;
    std::shared_ptr<ui::Button> upBtn_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
    std::string photoType_, filePath_;
    // Slots are the tags 1 to 4, always shot afresh; the camera closes animated.
    photos::PhotoSlotCamera camera_{
        {this, [](std::size_t) { return ui::ImagePtr(); },
         [this](std::size_t tag) {
             return tag >= 1 && tag <= kSlots ? buttons_[tag - 1] : nullptr;
         },
         [this](std::size_t tag, const ui::ImagePtr& p) { photoTaken(int(tag), *p); }, true, true}};
};

}  // namespace merchant
