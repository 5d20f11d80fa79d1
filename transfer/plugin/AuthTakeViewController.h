#pragma once
// The limit-raise photo screen: the photo kinds to take with their images and titles, and the
// status query "查询提额状态" that leads to the limits result. Taking and uploading the photos
// themselves belongs to the document-photo screens; a row says so when it is touched.

#include <memory>
#include <string>

#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"

namespace transfer {

class AuthTakeViewController : public core::BaseViewController {
  public:
    void viewDidLoad() override;

    const ns::Array& infoTakeTypeArray() const { return infoTakeTypeArray_; }
    void setInfoTakeTypeArray(ns::Array a) { infoTakeTypeArray_ = std::move(a); }
    const ns::Array& infoLeftArray() const { return infoLeftArray_; }
    void setInfoLeftArray(ns::Array a) { infoLeftArray_ = std::move(a); }
    const ns::Array& infoTitleArray() const { return infoTitleArray_; }
    void setInfoTitleArray(ns::Array a) { infoTitleArray_ = std::move(a); }
    int takePhotoStatu_() const { return takePhotoStatu_value_; }
    void setTakePhotoStatu_(int v) { takePhotoStatu_value_ = v; }
    int isUpdateStatu() const { return isUpdateStatu_; }
    void setIsUpdateStatu(int v) { isUpdateStatu_ = v; }
    // The reader number.
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string v) { payOrderId_ = std::move(v); }
    const std::string& tempCardNo() const { return tempCardNo_; }
    void setTempCardNo(std::string v) { tempCardNo_ = std::move(v); }

    // "查询提额状态" for the reader and card; "1" opens the limits result.
    void searchImproveStatu();
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);

    static constexpr const char* kTitle = "提升额度";
    static constexpr const char* kQuery = "查询提额状态";

    // The limits result's rows of a "1" answer: titles and amounts written "%@元".
    static ns::Array limitTitles();
    static ns::Array limitAmounts(const ns::Value& answer);

  private:
    ns::Array infoTakeTypeArray_, infoLeftArray_, infoTitleArray_;
    int takePhotoStatu_value_ = 0;
    int isUpdateStatu_ = 0;
    std::string payOrderId_, tempCardNo_;
    std::shared_ptr<ui::AlertView> alert_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
};

}  // namespace transfer
