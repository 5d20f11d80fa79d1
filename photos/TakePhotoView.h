#pragma once
// The photos a payment result asks for (identity card, self-portrait, paying card): one photo
// button per instruction, a preview to keep or retake, and the uploads of the photos.
//
// The three instruction arrays run in parallel (take type, placeholder image, caption); a
// missing placeholder or caption reads as the default one. Each photo goes up on the upload
// queue ("新升级码_提额") with the order number, the kind of order ("sale" or "transfer") and
// the page's own batch handle, so the limit raise's batch is never touched. When every photo
// is confirmed the page tells the result screen on the navigation stack that the photos are
// taken and returns to it. The photos are kept only while the page is open.

#include <functional>
#include <string>

#include "photos/PhotoSetViewController.h"

namespace photos {

class TakePhotoView : public PhotoSetViewController {
  public:
    static constexpr const char* kTitle = "拍照上传";
    static constexpr const char* kUploadTitle = "上传照片";
    static constexpr const char* kSale = "sale";
    static constexpr const char* kTransfer = "transfer";

    TakePhotoView(const std::string& nibName = {}, const std::string& bundle = {});
    ~TakePhotoView() override;

    // Before the push.
    ns::Array infoTakeTypeArray() const { return infoTakeTypeArray_; }
    void setInfoTakeTypeArray(ns::Array v);
    ns::Array infoLeftArray() const { return infoLeftArray_; }
    void setInfoLeftArray(ns::Array v);
    ns::Array infoTitleArray() const { return infoTitleArray_; }
    void setInfoTitleArray(ns::Array v);
    std::string payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string v);
    std::string takeForSaleFlag() const { return takeForSaleFlag_; }
    void setTakeForSaleFlag(std::string v) { takeForSaleFlag_ = std::move(v); }

    // Tells a screen of the stack that the photos are taken: true when it is the result
    // screen (which the payment screens install).
    using ResultScreenTest = std::function<bool(ui::ViewController&)>;
    static void setResultScreenFinisher(ResultScreenTest finisher);

    std::string uploadType() const override { return takeForSaleFlag_; }

  protected:
    ns::Dictionary readSlots() const override { return book_; }
    bool saveSlots(const ns::Dictionary& slots) const override;
    std::string submitTitle() const override { return kUploadTitle; }
    std::string missingMessage(std::size_t slot) const override;
    std::string batchHandle() const override { return handle_; }
    void keepBatchHandle(const std::string& handle) override { handle_ = handle; }
    void addUploadFields(ns::Dictionary& fields) const override;
    void uploadsFinished(const ns::Value& lastAnswer) override;

  private:
    void rebuildSlots();

    ns::Array infoTakeTypeArray_, infoLeftArray_, infoTitleArray_;
    std::string payOrderId_;
    std::string takeForSaleFlag_;
    mutable ns::Dictionary book_;
    std::string handle_ = "0";
};

}  // namespace photos
