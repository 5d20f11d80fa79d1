#pragma once
// The payment plug-in's entry. A caller creates an entry, sets its delegate and calls one entry
// operation with a JSON request; the operation records the run in the shared state, prepares
// the device environment where card reading needs it and returns a navigation controller
// holding the operation's first screen, which the caller presents. Nothing is returned, and
// nothing changes, when the request is not a JSON object or the first screen is not available
// in this build. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Device.h"
#include "core/model/Transfer.h"
#include "core/screens/LocationManager.h"
#include "payment/MPOS.h"
#include "payment/TolvaneDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Window.h"

namespace payment {

class TolvaneEntry : public core::LocationManagerDelegate {
  public:
    static constexpr const char* kExitPluginNotification = "NOTI_EXIT_PLUGIN";
    static constexpr const char* kDriverTableVersion = "0.0.1";
    static constexpr int kLocationWindowTag = 1;
    static const char* VERSION() { return "0.0.1"; }

    TolvaneEntry();
    ~TolvaneEntry() override;
    TolvaneEntry(const TolvaneEntry&) = delete;
    TolvaneEntry& operator=(const TolvaneEntry&) = delete;

    // The caller's delegate; the run keeps it alive until the next run starts.
    std::shared_ptr<TolvaneDelegate> tolvaneDelegate() const { return tolvaneDelegate_.lock(); }
    void setTolvaneDelegate(const std::shared_ptr<TolvaneDelegate>& d) { tolvaneDelegate_ = d; }

    using NavPtr = std::shared_ptr<ui::NavigationController>;
    NavPtr pay(const std::string& request);
    NavPtr balance(const std::string& request);
    NavPtr bindBankCard(const std::string& request);
    NavPtr transfer(const std::string& request);
    NavPtr transferv2(const std::string& request);
    NavPtr repayment(const std::string& request);
    NavPtr repaymentv2(const std::string& request);
    NavPtr getCardNo(const std::string& request);
    NavPtr getDeviceNumber(const std::string& request);
    NavPtr idCardAuth(const std::string& request);
    NavPtr tradeRecord(const std::string& request);
    NavPtr confimPay(const std::string& request);
    NavPtr WECconfimPay(const std::string& request, const ns::Dictionary& infoDict);
    NavPtr scanAndBindMPOS(const std::string& request);
    NavPtr mPOSPay(const std::string& request);
    NavPtr mPOSBalance(const std::string& request);

    // What a first screen is given (each screen takes the fields its operation sets).
    struct ScreenArgs {
        std::optional<double> amount;
        std::optional<std::string> payOrderId;
        std::vector<core::Device> deviceList;
        std::optional<core::Device> currDevice;
        std::string from;
        bool isUpdateCodeSign = false;
        ns::Dictionary infoDict;
        // The order confirmation's table ("tableViewInfo" rows).
        ns::Dictionary tableViewInfoDict;
        MPOS mPOS;
    };
    using ScreenFactory = std::function<ui::ViewControllerPtr(const ScreenArgs&)>;
    // First screens made outside this folder, by class name ("ChoiceNumberViewController",
    // "AmountViewController", ...); an empty factory removes one.
    static void setScreenFactory(const std::string& className, ScreenFactory factory);
    // A screen made by its installed factory; nullptr when none is installed.
    static ui::ViewControllerPtr makeScreen(const std::string& className);
    static ui::ViewControllerPtr makeScreen(const std::string& className, const ScreenArgs& args);

    // The shared state of the current run, for the plug-in's screens.
    static std::shared_ptr<TolvaneDelegate> pluginDelegate();
    static void setPluginDelegate(std::weak_ptr<TolvaneDelegate> delegate);
    static ns::Dictionary& pluginParamDict();
    // Starts a run without a first screen: request, delegate and operation type.
    static void start(ns::Dictionary request, std::weak_ptr<TolvaneDelegate> delegate, int type);

    // The saved readers and the current one (the last flagged current); with the driver-table
    // check, a table of another version is emptied first.
    static std::vector<core::Device> savedReaders(bool checkDriverTable,
                                                  std::optional<core::Device>* current);

    // Audio session listeners: an interruption (1 begins, 0 ends) and a route change by reason
    // (1 a new output device: "1"; 2 the old one gone: "0"; others ignored).
    static void audioInterruption(int state);
    static void audioRouteChanged(int reason);

    void showLocationWindow();
    void hideLocationWindow();
    ui::Window* locationWindow() const { return locationWindow_.get(); }
    static void setNavigationStyle(ui::NavigationController& nav);

    // Location manager delegate.
    void locationManager(core::LocationManager*, const core::Location* newFix,
                         const core::Location* oldFix) override;
    void locationManagerDidFailWithError(core::LocationManager*, int code) override;
    void locationManagerDidChangeAuthorizationStatus(core::LocationManager*, int status) override;
    core::LocationManager* locationManager() const { return locationManager_.get(); }

  private:
    enum class Env { None, Driver, DriverAndIp };
    NavPtr run(const std::string& request, int type, Env env,
               const std::function<ui::ViewControllerPtr(const ns::Dictionary&)>& first,
               bool styled = true);
    NavPtr readerChoice(const std::string& request, int type, Env env, bool checkTable,
                        bool newList, const std::string& from = "");
    NavPtr confirmed(const std::string& request, int type, const ns::Dictionary* infoDict);
    NavPtr transferWithOrder(const std::string& request, int type, Env env);
    NavPtr bluetooth(const std::string& request, int type, const char* screen);
    void initAdxDriver();
    void getIpAddressInfo();

    // Each entry operation starts from a clean slate: nothing of an earlier run's card, order,
    // outcome or reader read reaches it.
    static void clearRunState();

    std::weak_ptr<TolvaneDelegate> tolvaneDelegate_;
    // The transfer or repayment order of the run being started (transferv2:, repaymentv2:).
    std::optional<core::Transfer> newTransfer_;
    std::shared_ptr<core::LocationManager> locationManager_;
    std::shared_ptr<ui::Window> locationWindow_;
};

}  // namespace payment
