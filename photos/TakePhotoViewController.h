#pragma once
// The store photos of the limit raise (shop front and shop inside): take, preview, retake,
// upload, then back to the limit-raise hub; or on to the business-information form.
//
// The photos' upload marks are the store-photo queue's marks in "uploadedList.plist" (keyed by
// image name), and a photo not yet confirmed stays in the per-user queue "upPhotos.plist"
// ("imageName,photoType,uploadType"), so the upload queue of the home screen can send it again.
// Once every photo is confirmed, step 3 of the limit raise is done: "item3" of the progress
// flags becomes "已完成", "item2_submit" the last answer's "@返回备注1", and the screen pops back
// to the hub on the navigation stack (one screen when there is none). The batch handle stays
// open for the hub's commit.

#include <functional>

#include "photos/PhotoSetViewController.h"

namespace photos {

class TakePhotoViewController : public PhotoSetViewController {
  public:
    static constexpr const char* kTitle = "拍摄门店照片";
    static constexpr const char* kUploadTitle = "上传照片";
    static constexpr const char* kFormTitle = "填写基本信息";
    static constexpr int kFormTag = 101;
    static constexpr const char* kUploadType = "upgrade_improve_sale";
    static constexpr const char* kQueueFile = "upPhotos.plist";
    static constexpr const char* kFunctionFlag = "functionFlag";
    static constexpr const char* kOwnFunction = "storePhoto";

    TakePhotoViewController();

    void viewDidLoad() override;

    // Handed on to the business-information form; gets "functionFlag" when it has none.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }
    // The queue records of this screen's photos not yet confirmed.
    ns::Array uploadQueueArray() const;

    // What the business-information form is built with: the screen's parameters and queue.
    struct FormArgs {
        ns::Dictionary params;
        ns::Array queue;
    };

    void formAction();

    std::string uploadType() const override { return kUploadType; }

  protected:
    ns::Dictionary readSlots() const override;
    bool saveSlots(const ns::Dictionary& slots) const override;
    std::string submitTitle() const override { return kUploadTitle; }
    void uploadsFinished(const ns::Value& lastAnswer) override;

  private:
    ns::Dictionary paramDict_;
};

}  // namespace photos
