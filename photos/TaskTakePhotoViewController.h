#pragma once
// The task photo screen: the photos a task asks for (a withdrawal self-photo, or the proof of
// an order inquiry), taken, previewed and sent as Base64 JPEG texts under "@图片n" in the
// task's submit: "商户_协助调单" with the order as "@唯一标示" when takeType is set, else
// "提现任务_自拍照". An accepted submit records its time in paramDict and opens the task's
// review screen.
//
// The arrays come from the task list and may differ in length: slot i has take type i,
// placeholder infoLeftArray[i + 1] ("uploadPhoto" comes first), caption infoTitleArray[i] and
// message infoErrorArray[i]; anything missing reads as "" (or the first placeholder). Task row
// values that are missing or null read as "".

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "photos/UploadImageViewController.h"

namespace photos {

class TaskTakePhotoViewController : public UploadImageViewController {
  public:
    static constexpr const char* kTitle = "任务拍照";
    static constexpr const char* kOrderInquiry = "商户_协助调单";
    static constexpr const char* kWithdrawalPhoto = "提现任务_自拍照";
    static constexpr const char* kWithdrawalTaskName = "提现拍照";
    static constexpr int kAuthorizationTag = 200;
    // Setting "authorizationLetterURL"; this page when it is not set.
    static constexpr const char* kDefaultAuthorizationURL =
        "https://apps.tolvane.example/authorization-letter";

    // What the task review screen is given after an accepted submit.
    struct Review {
        std::string taskName, orderId, inputTitle, inputContent, inputAlter;
        ns::Dictionary paramDict;
        bool orderInquiry = false;
    };
    // The authorisation letter's address among its screen's parameters.
    static constexpr const char* kUrlKey = "loadUrl";
    // On the way back, offered each screen under this one from the bottom until it answers
    // true: the task centre marks its list for reloading.
    using TaskListReload = std::function<bool(ui::ViewController*)>;
    static void setTaskListReload(TaskListReload reload);

    TaskTakePhotoViewController() = default;

    void viewDidLoad() override;

    ns::Dictionary paramDict() const { return taskDict_; }
    void setParamDict(ns::Dictionary v) { taskDict_ = std::move(v); }
    int takePhotoCount() const { return takePhotoCount_; }
    void setTakePhotoCount(int v) { takePhotoCount_ = v; }
    std::string titleStrInfo() const { return titleStrInfo_; }
    void setTitleStrInfo(std::string v) { titleStrInfo_ = std::move(v); }
    std::string takeType() const { return takeType_; }
    void setTakeType(std::string v) { takeType_ = std::move(v); }
    std::string orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }
    std::string taskName() const { return taskName_; }
    void setTaskName(std::string v) { taskName_ = std::move(v); }
    std::string inputTitle() const { return inputTitle_; }
    void setInputTitle(std::string v) { inputTitle_ = std::move(v); }
    std::string inputContent() const { return inputContent_; }
    void setInputContent(std::string v) { inputContent_ = std::move(v); }
    std::string inputAlter() const { return inputAlter_; }
    void setInputAlter(std::string v) { inputAlter_ = std::move(v); }

    // The authorisation letter's address: the row's "授权书链接", else the default.
    std::string authorizationURL() const;
    void authorizationAction();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

  protected:
    std::string screenTitle() const override { return kTitle; }
    std::string placeholderAt(std::size_t slot) const override;
    std::string slotFileName(std::size_t slot) const override;
    // "请拍摄%@照片" with the slot's caption.
    std::string missingMessage(std::size_t slot) const override;
    void sendPictures(const std::map<int, std::string>& pictures) override;

  private:
    std::string rowText(const char* key) const;

    ns::Dictionary taskDict_;
    int takePhotoCount_ = 0;
    std::string titleStrInfo_, takeType_, orderId_, taskName_, inputTitle_, inputContent_,
        inputAlter_;
};

}  // namespace photos
