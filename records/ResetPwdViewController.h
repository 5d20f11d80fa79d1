#pragma once
// Password recovery, second step: the new password twice, sent as its digest with the code the
// first step had checked; success returns to the login screen.

#include <functional>
#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/TextField.h"

namespace records {

class ResetPwdViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::navBarBtnForTVPDelegate,
                               public ui::TextFieldDelegate {
  public:
    ResetPwdViewController();
    ~ResetPwdViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::string& smsCode() const { return smsCode_; }
    void setSmsCode(std::string code) { smsCode_ = std::move(code); }

    void quedingBtnAction(ui::Control* sender);
    void dismissKeyboard();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    bool textFieldShouldBeginEditing(ui::TextField*) override { return true; }
    bool textField(ui::TextField* field, ns::Range range, const std::string& replacement) override;

    ui::TextField* pwdText() const { return pwdText_.get(); }
    ui::TextField* confimPwdText() const { return confimPwdText_.get(); }
    ui::Button* quedingBtn() const { return quedingBtn_.get(); }

    static constexpr const char* kTitle = "重置密码";
    static constexpr int kConfirmTag = 11;
    static constexpr int kDoneAlertTag = 1;

  private:
    void clearFields();

    std::shared_ptr<ui::TextField> pwdText_, confimPwdText_;
    std::shared_ptr<ui::Button> quedingBtn_;
    std::string smsCode_;
};

}  // namespace records
