#pragma once
// Base class of the payment plug-in's screens: the bar with its default back button, the
// screen's own store, the reader-number check and driver-table refresh, the overlay showing
// where the reader number is printed, headset-jack reader detection, card and phone number
// formatting, the text-field input filter, and leaving the plug-in.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Driver.h"
#include "core/model/TVLink.h"
#include "core/store/Db.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "widgets/ProgressHUD.h"

namespace core {

class NavBarBtnActionDelegate {
  public:
    virtual ~NavBarBtnActionDelegate() = default;
    virtual void navBarLeftBtnForTVPAction() {}
    virtual void navBarRightBtnForTVPAction() {}
    virtual void navBarLeftAction() {}
};

class BaseViewController : public ui::ViewController, public widgets::ProgressHUDDelegate {
  public:
    // The notification on which the plug-in's entry closes the plug-in.
    static constexpr const char* kExitPluginNotification = "NOTI_EXIT_PLUGIN";
    // The user default recording which driver list the Driver table holds.
    static constexpr const char* kDriverLastUpdateKey = "USERDEFAULTS_KEY_DRIVER_LAST_UPDATE";
    static constexpr const char* kDriverTableVersion = "0.0.1";

    // Opens the screen's own store.
    BaseViewController();
    ~BaseViewController() override;

    void loadView() override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) override {
        return o == ui::InterfaceOrientation::Portrait;
    }

    // ---- navigation bar ----
    NavBarBtnActionDelegate* navBarDelegate() const { return navBarDelegate_; }
    void setNavBarDelegate(NavBarBtnActionDelegate* d) { navBarDelegate_ = d; }
    // Each array may be nil (not an array): no such item.
    void customNavBarView(const ns::Value& leftArray, const ns::Value& rightArray,
                          const ns::Value& titleArray);
    void leftBtnAction(ui::Control* sender);
    void rightBtnAction(ui::Control* sender);
    void navBarLeftBtnAction();
    void back();

    // ---- properties ----
    std::shared_ptr<widgets::ProgressHUD> HUD() const { return HUD_; }
    void setHUD(std::shared_ptr<widgets::ProgressHUD> hud) { HUD_ = std::move(hud); }
    std::shared_ptr<Db> db() const { return db_; }
    void setDb(std::shared_ptr<Db> db) { db_ = std::move(db); }
    const std::string& from() const { return from_; }
    void setFrom(std::string f) { from_ = std::move(f); }
    ui::ImagePtr btnYellowImg() const { return btnYellowImg_; }
    ui::ImagePtr btnBlueImg() const { return btnBlueImg_; }
    using widgets::ProgressHUDDelegate::hudWasHidden;
    bool hudWasHidden(widgets::ProgressHUD* hud) override;

    // ---- readers and drivers ----
    struct VerifyResult {
        std::string ret;  // "1" accepted, "0" refused (the alert has been shown)
        std::vector<Driver> driverList;
    };
    VerifyResult verifyNumber(const std::string& number);
    // Replaces the Driver table from the "adx" list of a driver-list answer.
    void updateDriverDb(const ns::Value& drivers);

    // ---- number-position overlay ----
    void showImg();
    void handleSingleTap();
    void animationDidStop();
    ui::View* coverView() const { return coverView_.get(); }
    ui::ImageView* numberImgView() const { return numberImgView_.get(); }

    // ---- headset-jack reader detection (any thread) ----
    // 2 no headset, 1 a reader is ready, 3 a headset without a ready reader. No link answers
    // like the bare link interface (-1).
    int detectDevice(const void* ignored, TVLink* link);
    static bool headsetPlugged();
    static int statusResult(int status);

    // ---- formatting ----
    std::string generateUuidString();
    std::string getMaskCardNo(const std::string& cardNo);
    std::string speraterCardNo(const std::string& cardNo);
    std::string speraterPhoneNo(const std::string& phone);

    // ---- leaving the plug-in ----
    void clearAdx();

    // ---- text-field filter ----
    bool Custom_textField(ui::TextField* textField, ns::Range range, const std::string& string,
                          int maxLength, bool isAllowInputChStr, bool isAllowInputNumbers,
                          bool isAllowInputPunctuation, bool isAllowInputMoney);
    bool Custom_textField(ui::TextField* textField, ns::Range range, const std::string& string,
                          int maxLength, bool isAllowInputChStr, bool isAllowInputNumbers,
                          bool isAllowInputPunctuation, bool isAllowInputMoney,
                          bool isAllowInputEmail);
    // Character classes (each character tested on its own).
    static bool isIncludeNumbersAndPunctuation(const std::string& text);  // all CJK ideographs
    static bool isIncludeCHStr2(const std::string& text);                 // some CJK ideograph
    static bool isIncludeNumbers(const std::string& text);
    static bool isIncludeMoney(const std::string& text);
    static bool isIncludeEmail(const std::string& text);
    static bool isIncludePunctuation(const std::string& text);  // all ASCII letters

    // ---- class operations ----
    static std::string getTempGapiType();
    static void setTempGapiType(std::string v);
    static std::string getGlobalIp();
    static void setGlobalIp(std::string v);
    static std::optional<ns::Data> decodeBase64(const ns::Data& data);
    static std::optional<std::string> tobase64(const ns::Data& data);
    static bool commonRegex(const std::string& text, const std::string& pattern);
    static std::string getCustomMoney(double amount);

    // The plug-in's text fields take portrait only; default back button image names.
    static constexpr const char* kBackImage = "导航栏返回";
    static constexpr const char* kBackImageSelected = "导航栏返回选中";

  private:
    bool filterCharacters(const std::string& string, ns::Range range, bool ch, bool numbers,
                          bool letters, bool money, const bool* email);
    bool filterLengths(ui::TextField* textField, ns::Range range, const std::string& string,
                       int maxLength);
    std::shared_ptr<ui::View> barContainer(const std::string& normal,
                                           const std::string& highlighted,
                                           void (BaseViewController::*action)(ui::Control*));

    NavBarBtnActionDelegate* navBarDelegate_ = nullptr;  // not owned
    std::shared_ptr<widgets::ProgressHUD> HUD_;
    std::shared_ptr<Db> db_;
    std::shared_ptr<ui::View> coverView_;
    std::shared_ptr<ui::ImageView> numberImgView_;
    std::atomic<bool> coverViewLock_{false};  // held while the overlay closes
    ui::ImagePtr btnYellowImg_, btnBlueImg_;
    std::string from_;
};

}  // namespace core
