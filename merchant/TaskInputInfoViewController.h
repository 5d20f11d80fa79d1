#pragma once
// The text form of a task: one field per input title, with its hint and note; the texts go to
// the server as "@文本1".."@文本n" and the task's photos follow.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "merchant/TaskDetailViewController.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"

namespace merchant {

class TaskInputInfoViewController : public core::UIViewControllerForTVP,
                                    public core::httpResponseDelegate,
                                    public core::navBarBtnForTVPDelegate,
                                    public ui::TextFieldDelegate,
                                    public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "填写信息";
    static constexpr const char* kQuery = "商户_年审资料提交信息";
    static constexpr const char* kSubmitTitle = "确认无误,完成填写";
    // The second line of the photo screen's instruction after the form.
    static constexpr const char* kPhotoInstruction =
        "*请清晰拍摄以下照片，否则可能会导致审核失败，并要求您再次拍照。（再次点击可重拍）";

    TaskInputInfoViewController();
    ~TaskInputInfoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setCarry(TaskCarry v) { carry_ = std::move(v); }
    const TaskCarry& carry() const { return carry_; }
    std::string takeType() const { return takeType_; }
    void setTakeType(std::string v) { takeType_ = std::move(v); }
    ui::ScrollView* scrollView() const { return scroll_.get(); }
    // The hotline shown to the merchant: setting "customerServiceHotline", else our default.
    static std::string hotline();

    void nextClict();
    void dismissKeyboard();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    void textFieldDidBeginEditing(ui::TextField* f) override { activeField_ = f; }
    void textFieldDidEndEditing(ui::TextField* f) override {
        if (activeField_ == f) activeField_ = nullptr;
    }
    bool textFieldShouldReturn(ui::TextField* f) override {
        f->resignFirstResponder();
        return true;
    }
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;

  private:
    TaskCarry carry_;
    std::string takeType_;
    std::shared_ptr<ui::ScrollView> scroll_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
    ui::TextField* activeField_ = nullptr;
};

}  // namespace merchant
