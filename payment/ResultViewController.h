#pragma once
// The last screen of a card operation on the plug-in road: the outcome of a payment, balance
// query, card check, transfer or repayment; the order-status query that turns an unknown outcome
// into the platform's answer; the after-payment photos; the cardholder's signature and its
// upload; and the result code the plug-in's caller hears.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/request/ConsumeReq.h"
#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "payment/ReceiptView.h"
#include "payment/SignatureView.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace payment {

class ResultViewController : public core::BaseViewController,
                             public core::NavBarBtnActionDelegate,
                             public core::httpResponseDelegate,
                             public ui::AlertViewDelegate,
                             public SignatureViewDelegate,
                             public ReceiptViewDelegate {
  public:
    // Result kinds.
    enum Kind {
        kPaySuccess = 1,
        kPayFailure = 2,
        kPayUnknown = 3,
        kUnknown = 4,
        kQuerySuccess = 5,
        kQueryFailure = 6,
        kTransferSuccess = 7,
        kTransferAccepted = 8,
        kTransferFailure = 9,
        kTransferUnknown = 10,
        kServerRefused = 11,
    };
    // Result codes the caller hears.
    enum Rescode { kOk = 1, kFailed = -1, kPayAgain = -2, kRefused = -3, kNoDescription = 4 };

    static constexpr const char* kTitle = "交易结果";
    static constexpr const char* kPayQuery = "消费订单状态查询";
    static constexpr const char* kTransferQuery = "转账还款_订单查询";
    static constexpr const char* kSignUpload = "订单签名";
    static constexpr const char* kUserSign = "usersign";
    static constexpr const char* kLoading = "数据加载中，请稍候...";
    static constexpr const char* kNetworkTitle = "网络连接";
    static constexpr const char* kNetworkMessage = "网络连接失败，请检查您的网络，并稍候再试";
    static constexpr const char* kNoOrderMessage = "订单号缺失，无法查询，请致电客服查询";
    static constexpr int kHotlineAlertTag = 1;
    static constexpr int kDescriptionAlertTag = 2;
    static constexpr int kSignedAlertTag = 200;
    static constexpr int kSalePhotoTag = 1000;

    ResultViewController();
    ~ResultViewController() override;

    // ---- what the pusher hands over ----
    int resultType() const { return resultType_; }
    void setResultType(int v) { resultType_ = v; }
    const std::string& resmsg() const { return resmsg_; }
    void setResmsg(std::string v) { resmsg_ = std::move(v); }
    const std::string& msg() const { return msg_; }
    void setMsg(std::string v) { msg_ = std::move(v); }
    const std::vector<std::string>& itemArray() const { return itemArray_; }
    void setItemArray(std::vector<std::string> v) { itemArray_ = std::move(v); }
    const std::vector<std::string>& keyArray() const { return keyArray_; }
    void setKeyArray(std::vector<std::string> v) { keyArray_ = std::move(v); }
    const std::vector<std::string>& valueArray() const { return valueArray_; }
    void setValueArray(std::vector<std::string> v) { valueArray_ = std::move(v); }
    const core::ConsumeReq& req() const { return req_; }
    void setReq(core::ConsumeReq v) { req_ = std::move(v); }
    const std::string& apporderid() const { return apporderid_; }
    void setApporderid(std::string v) { apporderid_ = std::move(v); }
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string v) { payOrderId_ = std::move(v); }
    // [0] take types, [1] placeholder image names, [2] captions; none: no photos wanted.
    const std::optional<ns::Array>& takePhotoInfoArray() const { return takePhotoInfoArray_; }
    void setTakePhotoInfoArray(std::optional<ns::Array> v) { takePhotoInfoArray_ = std::move(v); }
    bool isTakeFinish() const { return isTakeFinish_; }
    void setIsTakeFinish(bool v) { isTakeFinish_ = v; }
    const std::vector<ui::Point>& signPath() const { return signPath_; }
    void setSignPath(std::vector<ui::Point> v) { signPath_ = std::move(v); }
    const std::vector<std::vector<ui::Point>>& clearSignPath() const { return clearSignPath_; }
    void setClearSignPath(std::vector<std::vector<ui::Point>> v) { clearSignPath_ = std::move(v); }

    // ---- life cycle ----
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) override { return false; }

    // ---- the page and its buttons ----
    void drawView();
    void complete();
    void navBarLeftAction() override { complete(); }
    void reswipe();
    void checkorderstate();
    void checkorderstatenew();
    void dialAlert();
    void takePictureAction(int senderTag);

    // ---- answers ----
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    // ---- the signature ----
    void startSignature();
    void didSubmitBtnClickedWithSignImage(
        const ui::ImagePtr& image, const std::vector<ui::Point>& signPath,
        const std::vector<std::vector<ui::Point>>& clearSignPath) override;
    void didSignBtnClicked() override;
    void didFinishBtnClicked() override;
    void addDescriptionBtnClicked();
    static std::string arr2json(const std::vector<ui::Point>& points);
    static std::string pathArray2pathJson(const std::vector<ui::Point>& signPath,
                                          const std::vector<std::vector<ui::Point>>& clearPath);

    // ---- views, for the owner and tests ----
    ui::ScrollView* scrollView() const { return scrollView_.get(); }
    ui::Label* titleLabel() const { return titleLabel_.get(); }
    const std::vector<std::shared_ptr<ui::View>>& rowViews() const { return rowViews_; }
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
    ui::Button* buttonTitled(const std::string& title) const;
    SignatureView* signatureView() const { return signatureView_.get(); }
    ReceiptView* receiptView() const { return receiptView_.get(); }
    void setReceiptView(std::shared_ptr<ReceiptView> v) { receiptView_ = std::move(v); }
    bool isAddDescription() const { return isAddDescription_; }

    // ---- screens of other folders ----
    // The after-payment photo screen: take types, placeholder images, captions, the order
    // number and "sale" or "transfer".
    struct PhotoArgs {
        ns::Array takeTypes, leftImages, titles;
        std::string payOrderId, takeForSaleFlag;
    };
    // A signed payment ends on the home screen; a host without one hears that the sale is done.
    // "Pay again" of a balance query returns to the amount entry.

    // One row's colour markup: the plain part and the red part.
    struct RowText {
        std::string plain, red;
    };
    static RowText splitRow(const std::string& entry);

  private:
    void addTitle();
    void addUnknownHint();
    void addRows();
    void addPhotoButton();
    void addQueryNotice();
    void addButtons();
    std::shared_ptr<ui::Button> addButton(const std::string& title, double gap,
                                          void (ResultViewController::*action)());
    void queryAnswer(const ns::Dictionary& answer);
    void userSignAnswer(const ns::Dictionary& answer);
    void redraw();
    void uploadUserSign();
    void reportVoucherSign(int code);
    void hideOverlay();
    void showOverlay(const std::string& label);
    void networkAlert();

    int resultType_ = 0;
    std::string resmsg_, msg_;
    std::vector<std::string> itemArray_, keyArray_, valueArray_;
    core::ConsumeReq req_;
    std::string apporderid_, payOrderId_;
    std::optional<ns::Array> takePhotoInfoArray_;
    bool isTakeFinish_ = false;
    std::vector<ui::Point> signPath_;
    std::vector<std::vector<ui::Point>> clearSignPath_;
    bool isAddDescription_ = false;

    double curY_ = 0, marginLeft_ = 0, marginTop_ = 0, marginBottom_ = 0;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::vector<std::shared_ptr<ui::View>> rowViews_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
    std::shared_ptr<SignatureView> signatureView_;
    std::shared_ptr<ReceiptView> receiptView_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    // The sender of the signature upload, kept until its answer comes.
    std::shared_ptr<core::UIViewControllerForTVP> signSender_;
    bool drawn_ = false;
};

}  // namespace payment
