#pragma once
// The plug-in screen that takes one Bluetooth LE reader through card sessions: it connects when
// it appears, starts the card read with the amount, has the card checked online, lets the reader
// take the PIN, sends the transaction, passes the issuer's answer to the card, uploads the
// signature and sends the receipt by SMS. Results show on the reader's display. Reader events
// arrive on the driver's threads and are handled on the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "payment/MPOS.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "reader/bt/BTDevice.h"
#include "reader/bt/Message.h"

namespace payment {

class ConnectMPOSViewController : public core::BaseViewController,
                                  public reader::BTReceiveDelegate,
                                  public ui::AlertViewDelegate {
  public:
    enum ConnectState { kConnecting = 0, kDisconnected = 1, kConnected = 2, kFailed = 3 };
    static constexpr const char* kBluetoothFault = "手机蓝牙异常，请重启蓝牙";
    static constexpr const char* kReaderPrefix = "VUDAZ_";
    // A payment whose answer was lost may have been booked: the cardholder must not pay again
    // before the merchant has looked the order up.
    static constexpr const char* kOutcomeUnknown = "交易结果未知，请勿重复刷卡，请查询交易记录";
    static constexpr const char* kTradeQuery = "交易查询";
    // The platform took the payment, but the card did not take the issuer's answer.
    static constexpr const char* kPaidCardNotWritten =
        "交易成功，款项已收取。卡片未能写入发卡方验证结果，请勿重复交易";
    static constexpr const char* kUnsignedOnDisconnect =
        "有一笔已付款的交易尚待持卡人签名，断开后将无法签名，确定断开吗？";
    static constexpr const char* kUnsignedOnBack =
        "有一笔已付款的交易尚待持卡人签名，返回后将无法签名，确定返回吗？";
    // A PIN arrived for a card read whose check gave no order number.
    static constexpr const char* kNoOrder = "交易未受理，请重新刷卡";
    // The result flag of a trade whose outcome nobody knows: neither success nor refusal.
    static constexpr int kResultUnknown = 2;
    enum AlertTag {
        kRefusedCheckAlert = 2,
        kOutcomeUnknownAlert = 3,
        kUnsignedDisconnectAlert = 4,
        kUnsignedBackAlert = 5,
        kSessionExpiredAlert = 19,
    };

    explicit ConnectMPOSViewController(MPOS mpos);
    ~ConnectMPOSViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const MPOS& mPOS() const { return mPOS_; }
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string v) { payOrderId_ = std::move(v); }

    void connecting();
    void connectBtnClicked();
    void back();
    void updateUIWithConnectState(int state, const std::optional<std::string>& text);

    void BTReceiveMessage(const std::shared_ptr<reader::Message>& message) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    // The online card check after each card read.
    void verifyTransactionWithAnswerData(const std::string& answerData);
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);

    // The card data block of a read: chip marker, track block, amount in fen (tag 9F02).
    struct CardRead {
        bool isIC = false;
        std::string track;
        std::optional<long long> cents;
    };
    static std::optional<CardRead> parseCardData(const std::string& hex);
    // The chip card's sequence number (tag 5F34), "00"-padded to four digits; "" without one.
    static std::string cardSequenceNumber(const std::string& track);
    // The amount of the card read: fen from yuan text, "%012.0f" of fen.
    static std::string amountText(long long cents);

    int connectState() const { return connectState_; }
    ui::Label* connectStateLbl() const { return connectStateLbl_.get(); }
    ui::Button* connectBtn() const { return connectBtn_.get(); }
    bool isIC() const { return isIC_; }
    // Requests sent and not yet answered.
    int requestsInFlight() const { return inFlight_; }
    std::optional<long long> moneyCents() const { return moneyCents_; }
    // A refused card check ended the card reads; the merchant starts them again.
    bool cardReadsEnded() const { return cardReadsEnded_; }
    // A paid sale whose signature the reader has still to take.
    bool awaitingSignature() const { return awaitingSignature_; }
    // Where the reader's blocking calls run (scan, connect loop, card read, commands): the
    // global queue unless a test hands them to threads of its clock.
    using Runner = std::function<void(std::function<void()>)>;
    static void setBackgroundRunner(Runner runner);
    static void runInBackground(std::function<void()> fn);
    // The commands sent to the reader go through here (tests may watch them).
    std::function<void(const std::shared_ptr<reader::Message>&)> onCommand;

  private:
    void handle(const std::shared_ptr<reader::Message>& m);
    void startCardRead();
    void sendPayment();
    void sendSignature(const ns::Data& image);
    void sendReceipt(const std::string& phone);
    void command(std::int32_t what, int arg1, int arg2, ns::Value obj = {});
    // Runs on the reader's sender after the commands queued before it.
    void queued(std::function<void(reader::BTDevice&)> step);
    void refuseCheck(const std::string& code, const std::string& desc);
    void outcomeUnknown();
    void disconnect();
    void alert(const std::string& title, const std::string& message, int tag,
               std::vector<std::string> more = {}, const std::string& cancel = "确定");
    ns::Dictionary transferResult(const ns::Value& answer) const;
    void display(std::int32_t what, bool ok, int seconds, const std::string& text);
    ns::Dictionary commonFields(const std::string& type, bool osVersion, bool location) const;
    void send(const ns::Dictionary& request);
    void finishTransaction(int code, const ns::Value& answer);

    MPOS mPOS_;
    std::string payOrderId_;
    std::shared_ptr<reader::BTDevice> device_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    std::shared_ptr<ui::ImageView> connectStateImageView_;
    std::shared_ptr<ui::Label> connectStateLbl_;
    std::shared_ptr<ui::Button> connectBtn_;
    int connectState_ = kConnecting;
    bool isBTOn_ = true;
    bool isConnected_ = false;
    bool isExit_ = false;
    bool isIC_ = false;
    std::string trackData_;
    std::string pinData_;
    std::string pbcclientgid_;
    std::optional<long long> moneyCents_;
    int trackType_ = 0;
    bool cardReadsEnded_ = false;
    bool awaitingSignature_ = false;
    // One request of each step at a time: a second PIN or card event while one is out is dropped.
    bool checkPending_ = false;
    bool paymentPending_ = false;
    bool readPaid_ = false;
    int inFlight_ = 0;
    // The issuer's answer waits for the card's second cryptogram before the result is shown.
    std::optional<std::pair<int, std::string>> resultAfterIssuer_;
    struct CommandQueue {
        std::mutex m;
        std::deque<std::function<void(reader::BTDevice&)>> pending;
        bool draining = false;
    };
    std::shared_ptr<CommandQueue> commands_ = std::make_shared<CommandQueue>();
};

}  // namespace payment
