#pragma once
// The first screen: version check and web-address table ("初始化"), the remembered login,
// validation and the login request ("BPOS_登录"), and the router that sends a logged-in
// merchant to the home screen or to the step of sign-up or review where they stopped.

#include <memory>
#include <optional>
#include <string>

#include "app/VersionCheck.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"

namespace app {

class LoginViewController : public core::UIViewControllerForTVP,
                            public core::httpResponseDelegate,
                            public ui::TextFieldDelegate,
                            public ui::GestureRecognizerDelegate {
  public:
    // Put into the password field for a remembered login; never sent while the field keeps
    // tag kPwdTagPlaceholder.
    static constexpr const char* kPlaceholderPassword = "r70385";
    static constexpr int kPwdTagPlaceholder = 1;
    static constexpr int kPwdTagEdited = 2;
    // Button tags.
    static constexpr int kCheckBoxTag = 0;
    static constexpr int kLoginTag = 11;
    static constexpr int kRegistTag = 21;
    static constexpr int kForgetTag = 31;
    // The remember box's image view tag is its state.
    static constexpr int kBoxUnchecked = 0;
    static constexpr int kBoxChecked = 1;
    // Alert tags besides the version check's.
    static constexpr int kConfirmLoginAlertTag = 4;

    LoginViewController();
    ~LoginViewController() override;

    // Outlets.
    ui::TextField* userNameTxt() const { return userNameTxt_.get(); }
    ui::TextField* pwdTxt() const { return pwdTxt_.get(); }
    ui::ImageView* checkImageView() const { return checkImageView_.get(); }
    ui::ScrollView* scrollView() const { return scrollView_.get(); }
    ui::Button* loginBtn() const { return loginBtn_.get(); }
    ui::Button* registBtn() const { return registBtn_.get(); }
    ui::Button* forgetBtn() const { return forgetBtn_.get(); }
    ui::TextField* activeField() const { return activeField_; }
    ui::Rect inputViewFrame() const { return inputViewFrame_; }
    const ns::Dictionary& reqDic() const { return reqDic_; }
    const ns::Dictionary& respDic() const { return respDic_; }
    const std::string& updateURL() const { return versionCheck_.updateURL(); }

    // Life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Requests.
    void req_init();
    void req_init2();
    void req_login();

    // Buttons, by the sender's tag.
    void btnAction(ui::Control* sender);
    void setCheckStatus();
    // The remembered login after a successful login: the mobile number and the hash that was
    // sent when the box is checked, else nothing.
    void savePwd(const std::string& userName, const std::string& pwd);
    // The post-login router.
    void loginToView(const ns::Dictionary& answer, const ns::Dictionary& reqDict);

    // Keyboard.
    void keyboardWasShown(const ns::Value& userInfo);
    void keyboardWillBeHidden(const ns::Value& userInfo);
    void doSingleTap();

    // Text fields.
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& replacement) override;
    // Whether the single tap takes the touch: not when it lands on a control.
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;
    // The mobile field's text changed from old to new (old nil: first value).
    void observeMobileText(const std::optional<std::string>& oldText, const std::string& newText);

    // Answers.
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

  private:
    void buildView();
    void setMobileText(const std::string& text);
    void mobileTextMayHaveChanged();
    void showAlert(const std::string& title, const std::string& message, int tag,
                   const std::string& cancel, std::vector<std::string> others);

    std::shared_ptr<ui::TextField> userNameTxt_, pwdTxt_;
    std::shared_ptr<ui::ImageView> checkImageView_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Button> loginBtn_, registBtn_, forgetBtn_, checkBtn_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    ui::TextField* activeField_ = nullptr;
    ui::Rect inputViewFrame_;
    ns::Dictionary reqDic_, respDic_;
    VersionCheck versionCheck_;
    ns::Value dragonFalg_;
    std::optional<std::string> observedMobileText_;
    bool observingMobile_ = false;
    bool keyboardObserved_ = false;
};

}  // namespace app
