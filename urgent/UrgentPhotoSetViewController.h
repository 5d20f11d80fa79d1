#pragma once
// One urgent-settlement photo set: groups of up to nine photo buttons (group k holds the tags
// 30(k-1)+1 to 30(k-1)+9, rows of three), the camera or the preview of a stored photo, the
// uploads of the photos the open batch does not hold yet (one multipart post at a time, with the
// engine's progress on the photo's button), the confirmation, the commit of the set and, in two
// sets, the cancellation of the urgent settlement. The four sets differ only in their data.
//
// The set's bookkeeping file lives in the merchant's own folder beside the photos, so merchants
// sharing a machine never see, reset or upload one another's photos. An entry counts only when
// its "userId" is the merchant's own. The batch handle goes back to "0" only after an accepted
// commit, which also clears the set's entries so that they never stand as proof for another sale.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "http/FormDataRequest.h"
#include "http/NetworkQueue.h"
#include "photos/PhotoSlotCamera.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TableView.h"
#include "widgets/DialogContainerView.h"

namespace urgent {

struct UrgentPhotoGroup {
    int viewTag;              // 1, 2 or 3: the group's photo tags are 30(viewTag-1)+1 ..+9
    std::string photoType;    // "@photoType" of its uploads
    std::string imageKind;    // middle part of its image names
    std::string caption;      // "%@" stands for the card's last four digits
    std::string missingText;  // the alert when the group has no photo at submit
};

struct UrgentPhotoSet {
    std::string setName;      // also the bookkeeping file's name, with ".plist"
    std::string uploadType;   // "@uploadType" and "@验证类型"
    std::string commitQuery;  // the commit's interface
    bool typeLevel = true;    // entries under takePhotoType, then tag (else tag only)
    bool hasCancel = false;
    double submitOffset = 0;  // the submit button sits this much lower
    std::vector<UrgentPhotoGroup> groups;
};

class UrgentPhotoSetViewController : public core::UIViewControllerForTVP,
                                     public core::httpResponseDelegate,
                                     public core::navBarBtnForTVPDelegate,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "拍摄资料";
    static constexpr const char* kUploadQuery = "新升级码_提额";
    static constexpr const char* kCancelQuery = "加急结算_撤销加急";
    static constexpr const char* kReviewCommit = "BPOS_商户_销售提额";
    static constexpr const char* kNetworkPoor =
        "您的网络状态不佳，建议您在WIFI或其他良好网络环境下上传照片。";
    static constexpr const char* kUploadDone =
        "上传完成，点击“确定”提交审核。点击“取消”可补拍或重新拍摄！";
    static constexpr int kSubmitTag = 300;
    static constexpr int kCancelTag = 301;
    static constexpr int kConfirmAlertTag = 1;
    static constexpr int kCancelAlertTag = 2;
    static constexpr int kSlotsPerGroup = 9;
    static constexpr int kReasonsTag = 302;
    static constexpr int kHotlineTag = 303;
    static constexpr int kHotlineWebViewTag = 119;
    static constexpr double kRowPitch = 108;
    static constexpr double kGroupHeight = 145;

    ~UrgentPhotoSetViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    const UrgentPhotoSet& photoSet() const { return set_; }
    const std::string& orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }
    const ns::Value& backCardNo() const { return backCardNo_; }
    void setBackCardNo(ns::Value v) { backCardNo_ = std::move(v); }
    const std::string& takePhotoType() const { return takePhotoType_; }
    void setTakePhotoType(std::string v) { takePhotoType_ = std::move(v); }
    const ns::Dictionary& infoDict() const { return infoDict_; }
    void setInfoDict(ns::Dictionary v) { infoDict_ = std::move(v); }

    // The bookkeeping file of this set in the merchant's folder ("" without a merchant).
    std::string plistPath() const;
    // The file name a photo of this tag gets.
    std::string getImageName(int tag) const;
    // Tags holding a photo of this merchant, group by group.
    const std::vector<std::vector<int>>& groupArrays() const { return groupArrays_; }
    ui::View* groupView(std::size_t group) const;
    ui::Button* photoButton(int tag) const;
    int backFlag() const { return backFlag_; }
    const std::vector<std::string>& currentArray() const { return currentArray_; }
    ui::Label* progressLabel() const { return progressLabel_.get(); }

    // The sample popup of a nib button tagged 200 to 203, the review's reasons, the hotline.
    void sampleAction(int tag);
    void closeAlert();
    void showFailMsg();
    void telPhone();
    widgets::DialogContainerView* childAlert() const { return childAlert_.get(); }
    const std::vector<std::string>& jujueMsgArray() const { return jujueMsgArray_; }
    const std::vector<std::string>& jianyiMsgArray() const { return jianyiMsgArray_; }
    ui::TableView* tabelview() const { return tabelview_.get(); }
    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;

    void takePhotoAction(ui::Button* button);
    void subAction();
    void quXiaoAction();
    void req_commit();
    void req_quxiaojiaji();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

  protected:
    explicit UrgentPhotoSetViewController(UrgentPhotoSet set);

  private:
    class ProgressRelay;

    ns::Dictionary readBook() const;
    bool writeBook(const ns::Dictionary& book) const;
    // The entries of this screen within the book (the takePhotoType level, or the book).
    ns::Dictionary levelOf(const ns::Dictionary& book) const;
    void storeLevel(ns::Dictionary& book, ns::Dictionary level) const;
    int groupIndexOfTag(int tag) const;
    static int firstTag(int viewTag) { return 30 * (viewTag - 1) + 1; }
    bool isMine(const ns::Value& entry) const;
    void restore();
    void redrawGroup(std::size_t group, const ns::Dictionary& level);
    void layout();
    // The merchant's stored photo of this tag, if its file is still there.
    ui::ImagePtr storedPhoto(int tag) const;
    void photoTaken(int tag, const ui::Image& taken);
    void setBottomButtonsEnabled(bool on);
    void sendNext();
    void requestFinished1(http::HTTPRequest& request);
    void requestFailed1(http::HTTPRequest& request);
    void endSubmit(const std::string& message);
    void showAlert(const std::string& title, const std::string& message, int tag);

    UrgentPhotoSet set_;
    std::string orderId_, takePhotoType_;
    ns::Value backCardNo_;
    ns::Dictionary infoDict_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::View> topView_, buttomView_;
    std::vector<std::shared_ptr<ui::View>> groupViews_;
    std::vector<std::shared_ptr<ui::Label>> groupLabels_;
    std::vector<std::vector<int>> groupArrays_;
    std::shared_ptr<ui::Button> shangchuanBtn_, quXiaoBtn_;
    int backFlag_ = 0;
    int sendNextCount_ = 0;
    std::vector<std::string> currentArray_;
    int currentImageTag_ = 0;
    std::string currentImageName_;
    std::shared_ptr<http::NetworkQueue> uploadQueue_;
    std::shared_ptr<ProgressRelay> relay_;
    std::shared_ptr<widgets::ProgressHUD> uploadHUD_;
    std::shared_ptr<widgets::DialogContainerView> childAlert_;
    std::vector<std::string> jujueMsgArray_, jianyiMsgArray_;
    std::shared_ptr<ui::TableView> tabelview_;
    std::shared_ptr<ui::Label> progressLabel_;
    // Slots are the photo buttons' tags; the camera and the preview close animated.
    photos::PhotoSlotCamera camera_{
        {this, [this](std::size_t tag) { return storedPhoto(int(tag)); },
         [this](std::size_t tag) {
             ui::Button* b = photoButton(int(tag));
             return b ? std::dynamic_pointer_cast<ui::Button>(b->shared_from_this()) : nullptr;
         },
         [this](std::size_t tag, const ui::ImagePtr& p) { photoTaken(int(tag), *p); }, true, true}};
};

}  // namespace urgent
