/*
 * Holds the state, the views and the entry points of a screen that takes on two delegate roles
 * itself, one for server answers and one for the navigation bar. Whoever opens it passes the task
 * in through setters, which only store their value and redraw nothing. The status and the task's
 * texts are plain values, while the views are shared pointers that stay null until something
 * builds them.
 */
#pragma once
// Where the review of one task stands: under review, passed or failed, asked for when the
// screen loads and again on refresh. A failed task that may be redone is opened again from here.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace merchant {

class TaskCenterVerifyViewController : public core::UIViewControllerForTVP,
                                       public core::httpResponseDelegate,
                                       public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "审核结果";
    static constexpr const char* kQuery = "任务列表_查询审核";
    static constexpr int kFirstButtonTag = 11;
    static constexpr int kSecondButtonTag = 12;
    // Passed is 0, so a zeroed status would read as a pass.
    enum Status { Passed = 0, Failed = 1, UnderReview = 2 };

    TaskCenterVerifyViewController();

    void viewDidLoad() override;

    int gVerifyStatus() const { return gVerifyStatus_; }
    std::string taskName() const { return taskName_; }
    void setTaskName(std::string v) { taskName_ = std::move(v); }
    std::string orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }
    std::string inputTitle() const { return inputTitle_; }
    void setInputTitle(std::string v) { inputTitle_ = std::move(v); }
    std::string inputContent() const { return inputContent_; }
    void setInputContent(std::string v) { inputContent_ = std::move(v); }
    std::string inputAlter() const { return inputAlter_; }
    void setInputAlter(std::string v) { inputAlter_ = std::move(v); }
    // Returns a reference into this object: setParamDict changes what it shows, and it ends with
    // the screen.
    const ns::Dictionary& paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }

    // The view getters hand out plain pointers without ownership, null while the view has not been
    // built.
    ui::Label* headLblTop() const { return headLblTop_.get(); }
    ui::Label* headLblBottom() const { return headLblBottom_.get(); }
    ui::Label* headLblCenter() const { return headLblCenter_.get(); }
    ui::Label* bodyLbl1() const { return bodyLbl1_.get(); }
    ui::Label* bodyLbl2() const { return bodyLbl2_.get(); }
    ui::ImageView* headImgeView() const { return headImgeView_.get(); }
    ui::ScrollView* myScrollView() const { return myScrollView_.get(); }

    void refreshAction();
    void drawView(const ns::Dictionary& record);
    void btnOkAction();
    void reTakePhotoNew();
    void reTakePhoto();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

  private:
    // The action is a member function without arguments, so refreshAction or reTakePhoto fits,
    // while drawView, which needs a record, does not.
    void addButton(const std::string& title, int tag, double y,
                   void (TaskCenterVerifyViewController::*action)());

    // Starts at UnderReview, so a screen without an answer does not count as passed. Kept as int,
    // it can also hold a number outside Status.
    int gVerifyStatus_ = UnderReview;
    std::string taskName_, orderId_, inputTitle_, inputContent_, inputAlter_;
    ns::Dictionary paramDict_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::ImageView> bgImgeView_, headImgeView_;
    std::shared_ptr<ui::Label> headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_, bodyLbl2_;
    std::shared_ptr<ui::View> succView_;
};

}  // namespace merchant
