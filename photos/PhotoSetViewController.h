#pragma once
// A limit-raise photo set: one photo button per document slot, a preview to keep or retake a
// photo, the uploads of the photos not yet confirmed, and the set's final submit.
//
// The slots and their upload marks live in the set's bookkeeping file (PhotoBook), read each
// time the screen is shown, so a reset made elsewhere takes effect on the next visit. Each
// photo goes up on the upload queue ("新升级码_提额") with the open batch handle; a "0000"
// answer with a handle confirms it and replaces the handle. Once every slot is confirmed the
// set is submitted ("BPOS_商户_销售提额" with the handle as "@照片URL"); only an accepted
// submit closes the batch (the handle goes back to "0"). Shown while no batch is open, the
// screen marks every photo not uploaded, so that the next submit sends them all again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "photos/PhotoSlotCamera.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/Label.h"

namespace photos {

class PhotoSetViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::httpQueueDelegate,
                               public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kSubmitTitle = "提交";
    static constexpr int kSlotTagBase = 1;
    static constexpr int kSubmitTag = 100;
    static constexpr const char* kUploadQuery = "新升级码_提额";
    static constexpr const char* kSubmitQuery = "BPOS_商户_销售提额";
    static constexpr const char* kUploadFailed = "照片上传失败，请重新上传";

    struct Slot {
        std::string key;       // slot key in the bookkeeping file
        std::string kind;      // "@photoType" of its upload
        std::string caption;   // shown under the button, used in "请拍摄%@照片"
        std::string fileName;  // photo file in the merchant's folder
        std::string placeholder = "uploadPhoto";  // shown while the slot has no photo
    };

    ~PhotoSetViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // "businessNumber", "province", "city" become "@备注1" to "@备注3" of the final submit.
    ns::Dictionary infoDict() const { return infoDict_; }
    void setInfoDict(ns::Dictionary v) { infoDict_ = std::move(v); }

    const std::vector<Slot>& slots() const { return slots_; }
    ui::ImagePtr photoAt(std::size_t slot) const;
    bool isUploadedAt(std::size_t slot) const;
    virtual std::string uploadType() const = 0;

    void slotAction(std::size_t slot);
    void submitAction();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onQueueRequestSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict,
                              std::int64_t tag) override;
    void onQueueFailure(const ns::Value& answer, const ns::Value& requestDict,
                        std::int64_t tag) override;
    void navBarLeftBtnForTVPAction() override;

  protected:
    PhotoSetViewController(std::string title, std::vector<Slot> slots);
    // The set's slot entries, read from / written to its bookkeeping file.
    virtual ns::Dictionary readSlots() const = 0;
    virtual bool saveSlots(const ns::Dictionary& slots) const = 0;
    // Before the screen loads only.
    void replaceSlots(std::vector<Slot> slots);

    // What a set built on this one changes: the batch its uploads join (the limit raise's
    // handle in Global), fields of its own in each upload, and what follows once every photo
    // is confirmed (the final submit; lastAnswer is the last upload's answer, empty when none
    // had to go up).
    virtual std::string submitTitle() const { return kSubmitTitle; }
    // The alert for a slot without photo ("请拍摄%@照片" with its caption).
    virtual std::string missingMessage(std::size_t slot) const;
    virtual std::string batchHandle() const;
    virtual void keepBatchHandle(const std::string& handle);
    virtual void addUploadFields(ns::Dictionary& /*fields*/) const {}
    virtual void uploadsFinished(const ns::Value& lastAnswer);
    // The final submit was accepted.
    virtual void submitAccepted(const ns::Value& answer);
    void commit();

  private:
    void photoTaken(std::size_t slot, const ui::Image& taken);
    void showSlot(std::size_t slot);
    void uploadNext();
    void showReasons();

    std::string title_;
    std::vector<Slot> slots_;
    ns::Dictionary infoDict_;
    ns::Dictionary book_;
    std::vector<ui::ImagePtr> photos_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
    std::shared_ptr<ui::Label> reasons_;
    bool uploading_ = false;
    ns::Value lastUpload_;
    PhotoSlotCamera camera_{{this, [this](std::size_t i) { return photoAt(i); },
                             [this](std::size_t i) { return buttons_[i]; },
                             [this](std::size_t i, const ui::ImagePtr& p) { photoTaken(i, *p); }}};
};

}  // namespace photos
