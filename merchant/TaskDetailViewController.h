#pragma once
// The detail of an order-inquiry task: the sale it is about, line by line (empty lines take no
// room), and a button that leads on to the text form or straight to the task's photos.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "merchant/TaskRow.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace merchant {

// What the task screens carry from one to the next.
struct TaskCarry {
    ns::Dictionary paramDict;
    task::PhotoSlots slots;
    std::string titleStrInfo, orderId, taskName, inputTitle, inputContent, inputAlter;
};

class TaskDetailViewController : public core::UIViewControllerForTVP,
                                 public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "基本信息";
    static constexpr const char* kTakePhotoTitle = "去拍照";
    static constexpr int kTakePhotoTag = 11;

    TaskDetailViewController();

    void viewDidLoad() override;

    void setParamDict(ns::Dictionary v) { carry_.paramDict = std::move(v); }
    void setSlots(task::PhotoSlots v) { carry_.slots = std::move(v); }
    void setTitleStrInfo(std::string v) { carry_.titleStrInfo = std::move(v); }
    void setOrderId(std::string v) { carry_.orderId = std::move(v); }
    void setTaskName(std::string v) { carry_.taskName = std::move(v); }
    void setInputTitle(std::string v) { carry_.inputTitle = std::move(v); }
    void setInputContent(std::string v) { carry_.inputContent = std::move(v); }
    void setInputAlter(std::string v) { carry_.inputAlter = std::move(v); }
    void setInfoArray(ns::Array v) { infoArray_ = std::move(v); }
    const TaskCarry& carry() const { return carry_; }
    const ns::Array& infoArray() const { return infoArray_; }

    // The sale lines in order: time, amount, card number, voucher number, reason.
    ui::Label* lineLabel(std::size_t i) const;
    ui::Label* lbl_taskName() const { return lbl_taskName_.get(); }
    ui::Label* lbl_taskState() const { return lbl_taskState_.get(); }

    void takePhoto();
    void navBarLeftBtnForTVPAction() override;

  private:
    TaskCarry carry_;
    ns::Array infoArray_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::Label> lbl_taskName_, lbl_taskState_, lbl_taskInsertTime_;
    std::shared_ptr<ui::Label> lines_[5];
    std::shared_ptr<ui::ImageView> images_[5];
};

}  // namespace merchant
