#pragma once
// The PIN screen of the headset-jack road: a pad whose ten digit keys are shuffled on every
// load, the reader's driver enciphering the PIN on a worker thread (the main loop stays free;
// a driver that does not answer in time is stopped), the cardholder's phone number where the
// operation ends in a payment, and then the card transaction request and its result.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/model/Device.h"
#include "core/request/ConsumeReq.h"
#include "core/request/HttpConnDelegate.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"

namespace payment {

// What a card transaction's result screen is given.
struct CardResult {
    int resultType = 0;
    std::string resmsg, msg;
    std::vector<std::string> itemArray, keyArray, valueArray;
    bool throughPending = false;
    core::ConsumeReq req;
    std::string apporderid, payOrderId;
    std::vector<std::vector<std::string>> takePhotoInfoArray;
};

class BankPwdViewController : public core::BaseViewController,
                              public core::NavBarBtnActionDelegate,
                              public core::httpResponseDelegate,
                              public ui::AlertViewDelegate {
  public:
    static constexpr const char* kTitle = "输入密码";
    static constexpr double kEncipherTimeout = 30;
    static constexpr int kCipherCapacity = 64;

    BankPwdViewController();
    ~BankPwdViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- set by the opener ----
    void setCardNo(std::string v) { cardNo_ = std::move(v); }
    const std::string& cardNo() const { return cardNo_; }
    void setTrackInfo(std::string v) { trackInfo_ = std::move(v); }
    void setPayMoney(double v) { payMoney_ = v; }
    double payMoney() const { return payMoney_; }
    void setPbcclientgid(std::string v) { pbcclientgid_ = std::move(v); }
    void setDevice(std::shared_ptr<core::Device> d) { device_ = std::move(d); }
    void setPayOrderId(std::string v) { payOrderId_ = std::move(v); }
    const std::string& payOrderId() const { return payOrderId_; }
    void setTakePhotoInfoArray(std::vector<std::vector<std::string>> v) {
        takePhotoInfoArray_ = std::move(v);
    }

    // ---- keys ----
    void keyClicked(ui::Button* key);
    void cancelClicked();
    void confirmClicked(ui::Control* sender);
    void headphoneMethod(const std::string& plugged);
    // The reader-state picture: 0 detecting, 1 and 2 not ready, 3 ready; others change nothing.
    void setSwipeState(int state);
    int swipeState() const { return swipeState_; }
    void inputPhoneNumber();
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void navBarLeftBtnForTVPAction() override;

    // ---- the request ----
    void req_inputmobile();
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);

    ui::Button* key(int i) const { return keys_[std::size_t(i)].get(); }
    ui::Button* confirmBtn() const { return confirmBtn_.get(); }
    ui::TextField* pwdTxtField() const { return pwdTxtField_.get(); }
    ui::Label* leftLbl(int row) const { return left_[std::size_t(row)].get(); }
    ui::Label* rightLbl(int row) const { return right_[std::size_t(row)].get(); }
    std::size_t typedDigits() const { return bankPwdBuf_.size(); }
    bool enciphering() const { return enciphering_; }
    const std::string& phoneNumber() const { return phoneNumber_; }
    const core::ConsumeReq& req() const { return req_; }

    // The key order: out[i] for i = 0..n-1 exchanged with out[i + source() % (n - i)]. By default
    // an unbiased pick from the system's secure random source.
    using RandomSource = std::function<std::uint64_t(std::uint64_t bound)>;
    static void setRandomSource(RandomSource source);
    static std::vector<std::string> shuffle(std::vector<std::string> items);
    // Runs the encipher job (default: a detached thread).
    using Runner = std::function<void(std::function<void()>)>;
    static void setBackgroundRunner(Runner runner);

  private:
    void encPinFinish(unsigned long generation, int length, const std::string& cipher);
    void encipherTimedOut(unsigned long generation);
    void setButtonsEnabled(bool on);
    void wipePin();
    void showResult(CardResult result);
    void sendPayment(ns::Dictionary fields);
    void sendPluginRoad(const ns::Dictionary& fields);
    // "消费_消费验证_卡联": the result goes into the shared pending result.
    void cardConsumeAnswer(const ns::Value& answer);
    void alert(const std::string& title, const std::string& message);

    std::string cardNo_, trackInfo_, pbcclientgid_, payOrderId_;
    double payMoney_ = 0;
    std::shared_ptr<core::Device> device_;
    std::vector<std::vector<std::string>> takePhotoInfoArray_;
    std::string bankPwdBuf_;
    std::string cipher_;
    std::string phoneNumber_;
    core::ConsumeReq req_;
    bool enciphering_ = false;
    int swipeState_ = -1;
    std::shared_ptr<std::mutex> detectDeviceLock_ = std::make_shared<std::mutex>();
    unsigned long generation_ = 0;
    std::shared_ptr<ns::Timer> timeout_;
    std::vector<std::shared_ptr<ui::Button>> keys_;
    std::shared_ptr<ui::Button> cancelBtn_, confirmBtn_;
    std::shared_ptr<ui::TextField> pwdTxtField_;
    std::vector<std::shared_ptr<ui::Label>> left_, right_;
    std::shared_ptr<ui::ImageView> stateImageView_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    std::shared_ptr<core::UIViewControllerForTVP> oemSender_;
    core::TolvaneApi api_;
};

}  // namespace payment
