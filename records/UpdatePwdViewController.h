#pragma once
// Login password change: the current password and the new one twice, sent as digests.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/TextField.h"

namespace records {

class UpdatePwdViewController : public core::UIViewControllerForTVP,
                                public core::httpResponseDelegate,
                                public core::navBarBtnForTVPDelegate,
                                public ui::TextFieldDelegate,
                                public ui::GestureRecognizerDelegate {
  public:
    UpdatePwdViewController();
    ~UpdatePwdViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void btnAction(ui::Control* sender);
    void req_updatePwd();
    void dismissKeyboard();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    bool textFieldShouldReturn(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& replacement) override;
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;

    ui::TextField* oldPwdTxt() const { return oldPwdTxt_.get(); }
    ui::TextField* tnewPwdTxt() const { return tnewPwdTxt_.get(); }
    ui::TextField* confimPwdTxt() const { return confimPwdTxt_.get(); }

    static constexpr const char* kTitle = "密码设置";
    static constexpr int kSubmitTag = 11;
    static constexpr int kDoneAlertTag = 1;

  private:
    void clearFields();

    std::shared_ptr<ui::TextField> oldPwdTxt_, tnewPwdTxt_, confimPwdTxt_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
};

}  // namespace records
