#pragma once
// Password recovery, first step: a code by SMS or by a voice call to the mobile number, each
// with its own 60-second countdown, then the code checked before the new password is asked.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"
#include "records/FormViews.h"

namespace records {

class ForgetPwdViewController : public core::UIViewControllerForTVP,
                                public core::httpResponseDelegate,
                                public core::navBarBtnForTVPDelegate,
                                public ui::TextFieldDelegate {
  public:
    ForgetPwdViewController();
    ~ForgetPwdViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getSmsCodeBtnAction(ui::Control* sender);
    void getPhoneCodeBtnAction(ui::Control* sender);
    void nextBtnAction(ui::Control* sender);
    void req_ValidatCode(const std::string& mobile, const std::string& code);
    void timerAction();
    void timerAction1();
    void dismissKeyboard();
    void TouchDown();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

    void keyboardWasShown(const ns::Value& userInfo);
    void keyboardWillBeHidden(const ns::Value& userInfo);
    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& replacement) override;

    ui::TextField* userNameText() const { return userNameText_.get(); }
    ui::TextField* smsCodeText() const { return smsCodeText_.get(); }
    ui::Label* smsCodeLbl() const { return smsCodeLbl_.get(); }
    ui::Button* getSmsCodeBtn() const { return getSmsCodeBtn_.get(); }
    ui::Button* getPhoneCodeBtn() const { return getPhoneCodeBtn_.get(); }
    ui::Button* nextBtn() const { return nextBtn_.get(); }
    ui::ScrollView* myScrollView() const { return myScrollView_.get(); }
    const std::string& codeStr() const { return codeStr_; }

    static constexpr const char* kTitle = "找回密码";
    static constexpr const char* kCodeButtonTitle = "获取验证码";
    static constexpr const char* kVoiceButtonTitle = "语音验证码";
    static constexpr const char* kSmsSentText = "验证码已发送至您的手机，请查收。";
    static constexpr int kSmsTag = 21;
    static constexpr int kVoiceTag = 31;
    static constexpr int kNextTag = 11;
    static constexpr int kCountdownStart = 60;

  private:
    // The mobile number as 11 bare digits when the form may go; alerts otherwise.
    bool validMobile(std::string& mobile);
    void sendCodeRequest(const std::string& type, const std::string& kind);
    void startCountdown(bool voice);

    std::shared_ptr<ui::TextField> userNameText_, smsCodeText_;
    std::shared_ptr<ui::Label> smsCodeLbl_, smsCodeTSLab_, phoneCodeTSLab_;
    std::shared_ptr<ui::Button> getSmsCodeBtn_, getPhoneCodeBtn_, nextBtn_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::TapGestureRecognizer> backgroundTap_;
    ui::TextField* activeField_ = nullptr;
    std::shared_ptr<ns::Timer> timer_, timer1_;
    int i_ = kCountdownStart;
    int p_ = kCountdownStart;
    std::string codeStr_;
    KeyboardObserver keyboard_;
};

}  // namespace records
