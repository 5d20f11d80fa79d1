#pragma once
// The plug-in's real-name check: reader number (read by swiping), legal name and identity-card
// number go to the platform as "实名认证". The platform counts the free attempts; once they are
// used up ("-2") each further attempt costs 5 yuan, paid by card on the swipe screen.

#include <memory>
#include <string>

#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/ScrollView.h"
#include "widgets/StyledTextFields.h"

namespace transfer {

class IdCardAuthViewController : public core::BaseViewController,
                                 public core::NavBarBtnActionDelegate,
                                 public ui::TextFieldDelegate,
                                 public ui::AlertViewDelegate {
  public:
    IdCardAuthViewController() = default;
    ~IdCardAuthViewController() override;

    void viewDidLoad() override;

    // Set by the opener before the push.
    const std::string& number() const { return number_; }
    void setNumber(std::string n) { number_ = std::move(n); }
    const std::string& tempCardNo() const { return tempCardNo_; }
    void setTempCardNo(std::string c) { tempCardNo_ = std::move(c); }

    void getCardNoBySwipe();
    void didGetCardNo(const ns::Notification& note);
    void submitClicked();
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void gotoIdCardConfimView();
    void leftBtnCallback();
    // The bar's own back button does what the custom one does.
    void navBarLeftAction() override { leftBtnCallback(); }
    void dismissKeyboard();

    bool textFieldShouldReturn(ui::TextField*) override;
    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& string) override;

    widgets::TVTableTextField* numberTxt() const { return numberTxt_.get(); }
    widgets::TVTableTextField* trueNameTxt() const { return trueNameTxt_.get(); }
    widgets::TVTableTextField* idCardTxt() const { return idCardTxt_.get(); }

    static constexpr const char* kTitle = "实名认证";
    static constexpr const char* kQuery = "实名认证";
    static constexpr const char* kErrorTitle = "错误提示";
    static constexpr const char* kNote =
        "您有三次免费实名认证的机会，请认真填写个人资料，如果三次认证失败，继续认证将收取一定的费用"
        "。";
    static constexpr const char* kFeeMessage =
        "免费实名认证次数超限，如果您需要继续认证，每次将收取5元的实名认证费用";
    // The order number the fee payment is made for.
    static constexpr const char* kFeeOrderId = "123456789";
    static constexpr int kFeeAlertTag = -1;

    // The identity-card pattern, matched against the whole text.
    static constexpr const char* kIdCardPattern = "^\\d{18}|\\d{15}|\\d{17}[xX]{1}$";
    // The first failed check's message for these values, "" when all pass.
    static std::string validate(const std::string& number, const std::string& name,
                                const std::string& idCard);
    // The fee order's rows for the order confirmation (shared with the limits result).
    static ns::Dictionary feeOrderInfo();

  private:
    void showAlert(const std::string& msg);

    std::string number_, tempCardNo_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<widgets::TVTableTextField> numberTxt_, trueNameTxt_, idCardTxt_;
    std::shared_ptr<ui::AlertView> alert_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    bool observing_ = false;
};

}  // namespace transfer
