#pragma once
// After a card transaction: the cardholder may leave a mobile number for the voucher; then the
// screen waits for the transaction's result and opens the result screen.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/request/ConsumeReq.h"
#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "payment/UITVNumericKeyboard.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Label.h"
#include "transfer/plugin/PluginScreens.h"

namespace transfer {

class PhoneNumViewController : public core::BaseViewController,
                               public ui::TextFieldDelegate,
                               public payment::UITVNumericKeyboardDelegate {
  public:
    ~PhoneNumViewController() override;
    void viewDidLoad() override;

    const core::ConsumeReq& req() const { return req_; }
    void setReq(core::ConsumeReq r) { req_ = std::move(r); }
    ui::TextField* phoneNumTextField() const { return phoneNumTextField_.get(); }

    void confirmClicked();
    void cancelClicked();
    void submitToServer();
    void queryTransactionResult();
    // The digit pad's whole text becomes the field's text.
    void didKeyPressed(const std::string& text) override;
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);
    bool textField(ui::TextField* field, ns::Range range, const std::string& string) override;

    // The transaction's result once the PIN pad's answer has left one (result type not 0).
    using PendingResult = std::function<std::optional<ResultOrder>()>;
    static void setPendingResultSource(PendingResult source);

    static constexpr const char* kNote =
        "为确保交易安全，避免交易纠纷\n请持卡人输入手机号获取交易凭证";
    static constexpr int kMaxDigits = 11;
    static constexpr double kPollInterval = 0.2;
    // The wait ends after this many polls (one minute) instead of spinning for ever.
    static constexpr int kMaxPolls = 300;
    static constexpr const char* kTimedOut = "交易结果查询超时，请稍后在交易记录中查询";

  private:
    void stopWaiting();

    core::ConsumeReq req_;
    std::shared_ptr<ui::TextField> phoneNumTextField_;
    std::shared_ptr<ui::Label> hintLbl_;
    std::shared_ptr<ns::Timer> timer_;
    std::mutex submitLock_;
    bool locked_ = false;
    int polls_ = 0;
    std::shared_ptr<ui::AlertView> alert_;
};

}  // namespace transfer
