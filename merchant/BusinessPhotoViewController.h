#pragma once
// The business-licence photo of the corporate settlement account: one photo, uploaded when it
// is taken, then the account request with the photo's handle. The request goes only once this
// screen's upload was confirmed, so it never carries an earlier photo's handle.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "photos/PhotoSlotCamera.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"

namespace merchant {

class BusinessPhotoViewController : public core::UIViewControllerForTVP,
                                    public core::httpResponseDelegate,
                                    public core::httpQueueDelegate,
                                    public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "拍摄营业执照";
    static constexpr const char* kUploadQuery = "add_corporate_account";
    static constexpr const char* kSubmitQuery = "BPOS_对公账户_添加";
    static constexpr const char* kListFile = "businessPhoto.plist";
    static constexpr const char* kPhotoFile = "business.jpg";
    static constexpr const char* kSubmitTitle = "确认无误，提交";
    static constexpr const char* kNoPhoto = "请拍摄营业执照!";
    static constexpr const char* kNotUploaded = "营业执照尚未上传成功，请重新拍摄";
    static constexpr const char* kUploadFailed = "照片上传失败，请到重新上传";
    static constexpr int kPhotoTag = 1;
    static constexpr int kSubmitTag = 11;

    BusinessPhotoViewController();
    ~BusinessPhotoViewController() override;

    void viewDidLoad() override;

    ui::ImageView* takephotoImg1() const { return image_.get(); }
    bool uploadConfirmed() const { return confirmed_; }

    void takephoto(int tag);
    void submitAction();

    void onQueueRequestSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict,
                              std::int64_t tag) override;
    void onQueueFailure(const ns::Value& answer, const ns::Value& requestDict,
                        std::int64_t tag) override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

  private:
    void photoTaken(const ui::Image& taken);

    std::shared_ptr<ui::Button> button_;
    std::shared_ptr<ui::ImageView> image_;
    std::string photoType_, filePath_;
    bool confirmed_ = false;
    // One slot, always shot afresh; the cancel closes the camera animated.
    photos::PhotoSlotCamera camera_{
        {this, [](std::size_t) { return ui::ImagePtr(); }, [this](std::size_t) { return button_; },
         [this](std::size_t, const ui::ImagePtr& p) { photoTaken(*p); }, false, true}};
};

}  // namespace merchant
