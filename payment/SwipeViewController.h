#pragma once
// The card-reading screen of the headset-jack road: finds the reader's driver, waits for a
// reader on the headset jack, reads a swiped card, identifies the reader by its serial number,
// downloads the reader's keys when needed and deciphers the card number; then decides what
// the number is for (a form that asked for it, the plug-in's caller, or the online check and
// the PIN pad).
//
// Detection and the blocking track read run on a worker thread, one at a time; everything
// else (views, store, requests, the deciphering that follows a read) runs on the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Device.h"
#include "core/model/TVLink.h"
#include "core/request/HttpConnDelegate.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "payment/SwipeCell.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextField.h"

namespace payment {

class SwipeViewController : public core::BaseViewController,
                            public core::NavBarBtnActionDelegate,
                            public core::TVLinkDataReceiver,
                            public core::httpResponseDelegate,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::TextFieldDelegate,
                            public ui::AlertViewDelegate {
  public:
    static constexpr const char* kTitle = "请刷卡";
    // The holder-name field of the "-20" alert.
    static constexpr int kHolderNameFieldTag = 420;
    static constexpr int kHolderNameMaxLength = 20;
    static constexpr const char* kCardNoNotification = "NOTI_SWIPE_GETCARDNO";
    static constexpr const char* kFooter =
        "刷卡须知:\n1.消费不支持未设置交易密码的信用卡支付。\n2.转账还款不支持信用卡支付。";
    static constexpr const char* kDetectFailTitle = "未检测到刷卡器";
    static constexpr const char* kDetectFailMessage =
        "可能存在以下原因：\n1、手机与刷卡器接触不良，请重新插拔；\n2、使用的刷卡器不正确，请修改或"
        "重新选择刷卡器编号；\n3、刷卡器电量不足，请更换电池重试。";

    SwipeViewController();
    ~SwipeViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- set by the opener ----
    std::shared_ptr<core::Device> currDevice() const { return currDevice_; }
    void setCurrDevice(std::shared_ptr<core::Device> device) { currDevice_ = std::move(device); }
    const std::vector<std::shared_ptr<core::Device>>& deviceList() const { return deviceList_; }
    void setDeviceList(std::vector<std::shared_ptr<core::Device>> list);
    void setDeviceList(const std::vector<core::Device>& list);
    double amount() const { return amount_; }
    void setAmount(double a) { amount_ = a; }
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string id) { payOrderId_ = std::move(id); }
    // 1: leaving pops the screen; otherwise leaving dismisses the plug-in.
    int forWardType() const { return forWardType_; }
    void setForWardType(int type) { forWardType_ = type; }

    // ---- detection and read ----
    // Starts a detection (and read) on a worker thread with the driver's action number; a
    // start while one runs ends at once.
    void startDetection(int action);
    void headphoneMethod(const std::string& plugged);
    // Stops the driver and waits until the detection thread has ended.
    void waitForDetectionThread();
    void onAdxRecvDataNotify(const ns::Value& data) override;
    // Runs the worker jobs of every swipe screen (default: a detached thread each).
    using Runner = std::function<void(std::function<void()>)>;
    static void setBackgroundRunner(Runner runner);

    // ---- reader numbers ----
    void verifyWithNumber(const std::string& number, int type);
    void addClicked();
    void clearSavedClicked();
    void chooseReader(std::size_t index);
    void toggleDeviceList();
    void confirmBindClicked();

    // ---- after a card number ----
    void swipeThreadCallback();
    void req_payOrder(const std::string& bindFlag, const std::string& settleFlag);
    void verifyTransactionWithAnswerData(const std::string& bindFlag);
    void pushPinPad(double payMoney, const std::string& orderId, bool withPhotos);
    void existA();
    // Leaving by the back action: ends the operation as its caller expects.
    void back();
    // The real-name fee as a confirmed payment of 5 yuan.
    void gotoIdCardConfimView();
    // The answer right-aligned in "0"s as wide as the problem number at least, with the
    // problem's place (1 = the last character) set to "1".
    std::string combineProblemAnswer(const std::string& answer, int problemNumber) const;
    // The identity, limit or agreement-account status of the reader, by purpose.
    void searchIdcardStatu(const std::string& purpose);

    // ---- answers ----
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void navBarLeftBtnForTVPAction() override;

    // ---- table ----
    long numberOfSectionsInTableView(ui::TableView*) override { return 4; }
    long tableViewNumberOfRowsInSection(ui::TableView*, long section) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                           ui::IndexPath p) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;

    // ---- what the screen shows ----
    SwipeCell* swipeCell() const { return swipeCell_.get(); }
    ui::TableView* tableView() const { return table_.get(); }
    ui::Label* numberLbl() const { return numberLbl_.get(); }
    ui::Button* bindBtn() const { return bindBtn_.get(); }
    ui::TextField* numberField() const { return numberField_.get(); }
    bool deviceDropDown() const { return deviceDropDown_; }
    const std::string& cardNo() const { return cardNo_; }
    const std::string& trackInfo() const { return trackInfo_; }
    const std::string& answerData() const { return answerData_; }
    bool detectionRunning();

    // Screens of other folders this one opens or returns to.
    struct Hooks {
        std::function<bool(const ui::ViewController&)> isTransferForm;
        std::function<bool(const ui::ViewController&)> isIdCardAuthForm;
        std::function<ui::ViewControllerPtr()> makeIdCardAuthForm;
        // The status queries' screens by kind: "authResult", "authForm", "limitResult",
        // "agreementWeb", "agreementList". update answers whether the given screen is of the
        // kind (and took the values); make builds a new one.
        std::function<bool(ui::ViewController&, const std::string& kind, const ns::Dictionary&)>
            updateStatusScreen;
        std::function<ui::ViewControllerPtr(const std::string& kind, const ns::Dictionary&)>
            makeStatusScreen;
    };
    static void setHooks(Hooks hooks);

  private:
    static Hooks& hooksFor();
    std::shared_ptr<core::HttpConnDelegate> makeReceiver();
    void showNameAlert();
    void uploadPayCardInfo(const std::string& name);
    void clearSaved();
    void statusAnswer(const std::string& type, const ns::Value& answer);
    void openStatusScreen(const std::string& kind, const ns::Dictionary& values, bool popToOld);
    void detectDeviceThread(int action);
    void swipe(const std::shared_ptr<core::TVLink>& driver);
    std::shared_ptr<core::TVLink> chooseDriver();
    void afterTrack(const std::string& serialNumber);
    void dlKeyAndDecryptCardNo();
    void decryptCardNo();
    void setCellState(int state);
    void onMain(std::function<void()> fn);
    void showOverlay(const std::string& text);
    void hideOverlay();
    void alert(const std::string& title, const std::string& message,
               std::vector<std::string> buttons, int tag = 0);
    void showDetectFailure();
    void makeCurrent(const std::shared_ptr<core::Device>& device);
    void restartDetection();
    void refreshDrivers();
    void verifySucc(std::vector<core::Driver> drivers);
    void sendPluginRoad(const ns::Dictionary& fields);
    std::string readerNumber() const;
    std::string orderNumberForCheck() const;
    void leave();

    std::shared_ptr<core::Device> currDevice_;
    std::vector<std::shared_ptr<core::Device>> deviceList_;
    double amount_ = 0;
    std::string payOrderId_;
    int forWardType_ = 0;
    std::string verifyNum_;
    int verifyType_ = 0;
    std::string cardNo_, trackInfo_;
    bool deviceDropDown_ = false;
    std::mutex detectDeviceLock_;
    std::mutex deviceMutex_;  // currDevice_'s fields, shared with the worker
    std::atomic<bool> isRecvData_{false};
    bool processing_ = false;
    std::atomic<bool> backClicked_{false};
    std::string answerData_, reqAnswerData_;
    std::vector<std::vector<std::string>> takePhotoInfoArray_;
    std::shared_ptr<SwipeCell> swipeCell_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Label> numberLbl_;
    std::shared_ptr<ui::Button> bindBtn_;
    std::shared_ptr<ui::TextField> numberField_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    core::TolvaneApi api_;
    std::shared_ptr<core::UIViewControllerForTVP> oemSender_;
    std::shared_ptr<ui::AlertView> tag4Alert_;
};

}  // namespace payment
