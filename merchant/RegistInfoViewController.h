#pragma once
// Sign-up step 1: the mobile number and its verification code, by SMS or by a voice call-back
// (two independent 60-second countdowns), then "BPOS_注册". A number that already has a joint
// account ("0002") logs in with that account's password instead. Either way the registration
// form follows with its form kind.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"

namespace merchant {

class RegistInfoViewController : public core::UIViewControllerForTVP,
                                 public core::httpResponseDelegate,
                                 public core::navBarBtnForTVPDelegate,
                                 public ui::TextFieldDelegate,
                                 public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "填写资料";
    static constexpr const char* kCodeTitle = "获取验证码";
    static constexpr int kPasswordAlertTag = 1;
    static constexpr int kLoginRefusedAlertTag = 2;
    static constexpr int kPasswordFieldTag = 100;
    static constexpr int kCountdownSeconds = 60;
    // Button tags ending in 1: the base class paints them red.
    static constexpr int kSmsCodeTag = 11, kPhoneCodeTag = 21, kSubmitTag = 31;

    RegistInfoViewController();
    ~RegistInfoViewController() override;

    void viewDidLoad() override;

    ui::TextField* mobileNumberTxt() const { return mobileNumberTxt_.get(); }
    ui::TextField* smsCodeTxt() const { return smsCodeTxt_.get(); }
    ui::Button* smsCodeBtn() const { return smsCodeBtn_.get(); }
    ui::Button* phoneCodeBtn() const { return phoneCodeBtn_.get(); }
    ui::Button* submitBtn() const { return submitBtn_.get(); }
    ui::Label* smsLab() const { return smsLab_.get(); }
    ui::Label* phoneLab() const { return phoneLab_.get(); }

    void getSmsCodeAction();
    void phoneCodeAction();
    void submitAction();
    void showInputPwd();
    void req_login(const std::string& password);
    void dismissKeyboard();
    void timerAction();
    void timerAction1();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void willPresentAlertView(ui::AlertView* alert) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;

  private:
    void buildView();
    // The mobile field's text as its digits ("" when nothing is typed).
    std::string mobileDigits() const;
    void sendCodeRequest(const std::string& type, const std::string& kind);
    // Keeps the session of a "BPOS_注册" or "BPOS_登录" answer and opens the form.
    void openForm(const ns::Value& answer, int realNameFlag, int otherKind);
    static void tick(int& counter, const std::shared_ptr<ns::Timer>& timer, ui::Button& button);

    std::shared_ptr<ui::TextField> mobileNumberTxt_, smsCodeTxt_;
    std::shared_ptr<ui::Label> smsLab_, phoneLab_;
    std::shared_ptr<ui::Button> smsCodeBtn_, phoneCodeBtn_, submitBtn_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    std::shared_ptr<ui::AlertView> passwordAlert_;
    int i = 0, p = 0;
    std::shared_ptr<ns::Timer> timer, timer1;
};

}  // namespace merchant
