#pragma once
// Base class of the merchant screens: the shared navigation bar, painting and layout constants,
// alerts, the merchant's own files, the progress overlay, position fixes, and the OEM road
// (signed envelopes posted as forms, answers and failures through delegates, photo uploads
// through a one-at-a-time queue).
//
// Answers reach only a screen that is still alive: on teardown the screen's requests, upload
// queue, alerts and overlay forget it. A throwaway instance that a plug-in screen uses to send
// must therefore be kept by that screen until its answer has come.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screens/LocationManager.h"
#include "http/Error.h"
#include "http/FormDataRequest.h"
#include "http/HTTPRequest.h"
#include "http/HTTPRequestDelegate.h"
#include "http/NetworkQueue.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ViewController.h"
#include "widgets/ProgressHUD.h"

namespace core {

class navBarBtnForTVPDelegate {
  public:
    virtual ~navBarBtnForTVPDelegate() = default;
    virtual void navBarLeftBtnForTVPAction() {}
    virtual void navBarRightBtnForTVPAction() {}
};

// Answers and failures of form posts. The request dictionary is the one the answered request
// was built from.
class httpResponseDelegate {
  public:
    virtual ~httpResponseDelegate() = default;
    virtual void onApiSucess(const ns::Dictionary& /*answer*/,
                             const ns::Dictionary& /*requestDict*/) {}
    // failure is {"code": c}, c one of core::response::Failure
    virtual void onApiFailure(const ns::Dictionary& /*failure*/,
                              const ns::Dictionary& /*requestDict*/) {}
};

// Answers of the upload queue, each with the tag given at sending.
class httpQueueDelegate {
  public:
    virtual ~httpQueueDelegate() = default;
    // The queue ran empty (both arguments nil).
    virtual void onQueueSucess(const ns::Value& /*answer*/, const ns::Value& /*requestDict*/) {}
    virtual void onQueueRequestSucess(const ns::Dictionary& /*answer*/,
                                      const ns::Dictionary& /*requestDict*/, std::int64_t /*tag*/) {
    }
    // answer and request dictionary are nil.
    virtual void onQueueFailure(const ns::Value& /*answer*/, const ns::Value& /*requestDict*/,
                                std::int64_t /*tag*/) {}
};

class UIViewControllerForTVP : public ui::ViewController,
                               public http::HTTPRequestDelegate,
                               public http::ProgressDelegate,
                               public widgets::ProgressHUDDelegate,
                               public ui::AlertViewDelegate,
                               public LocationManagerDelegate {
  public:
    // Tag of the session-expired alert.
    static constexpr int kSessionExpiredAlertTag = 19;
    // Default label of the request overlay.
    static constexpr const char* kDefaultHUDLabel = "数据加载中，请稍候...";

    UIViewControllerForTVP();
    ~UIViewControllerForTVP() override;

    // ---- delegates (not owned) ----
    navBarBtnForTVPDelegate* navBarBtn_Detegate() const { return navBarBtn_Detegate_; }
    void setNavBarBtn_Detegate(navBarBtnForTVPDelegate* d) { navBarBtn_Detegate_ = d; }
    httpResponseDelegate* httpResponse_Delegate() const { return httpResponse_Delegate_; }
    void setHttpResponse_Delegate(httpResponseDelegate* d) { httpResponse_Delegate_ = d; }
    httpQueueDelegate* httpQueue_Delegate() const { return httpQueue_Delegate_; }
    void setHttpQueue_Delegate(httpQueueDelegate* d) { httpQueue_Delegate_ = d; }

    // ---- layout constants (points) ----
    int X = 0, Y = 0, MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0,
        ButtonHeight = 0, ButtonWidth = 0, TextFieldHeight = 0;

    // ---- view set-up and look ----
    void loadView() override;
    void initCustomPoint();
    void CustomDrawView();
    static int SwithUibuttonTagForBgImage(int tag);
    static int SwithUibuttonTag(int tag);
    ui::Rect Get_margenBottom_frame(const ui::Rect& frame) const;
    ui::ImagePtr btnRedImg() const { return btnRedImg_; }
    ui::ImagePtr btnRedImgHighlighted() const { return btnRedImgHighlighted_; }
    ui::ImagePtr btnYellowImg() const { return btnYellowImg_; }
    ui::ImagePtr btnYellowImgHighlighted() const { return btnYellowImgHighlighted_; }

    // ---- navigation bar ----
    // Each array may be nil (not an array): no such item.
    void customNavBarView(const ns::Value& leftArray, const ns::Value& rightArray,
                          const ns::Value& titleArray);
    void leftBtnAction(ui::Control* sender);
    void rightBtnAction(ui::Control* sender);
    ui::BarButtonItemPtr createLeftBarBtn();
    // Keyboard frame notifications routed to keyboardWillChangeFrame.
    void keyBoardViewWillAppear();
    void keyBoardViewWillDisappear();
    virtual void keyboardWillChangeFrame(const ns::Value& /*userInfo*/) {}

    // ---- alerts and passwords ----
    static void UIAlert_util(const std::string& title, const std::string& msg);
    static std::string cryptLoginPwd(const std::optional<std::string>& text);

    // ---- reading answers ----
    // The prologue of an answer: one whose code is not "0000" shows "提示" with the server's
    // text and gives false; a successful one gives true when its type is one of types, or any
    // type when none are given. Screens that alert differently use core::response directly.
    static bool answerAccepted(const ns::Dictionary& answer,
                               std::initializer_list<std::string_view> types = {});
    static bool answerAccepted(const ns::Value& answer,
                               std::initializer_list<std::string_view> types = {});

    // ---- the merchant's own files (Documents/<user number>) ----
    // The user number only names a folder when it is one plain path component of letters,
    // digits, "_" and "-"; otherwise (no user logged in, or a strange number) these refuse:
    // "" / ["", "0"] / "" / false.
    std::string createFileDirectories();
    ns::Array isHadUserPhotosFile();
    std::string readFile(const std::string& fileName);
    bool writeFile(const std::string& oldStr, const std::string& newStr,
                   const std::string& fileName);
    // The merchant's folder, when the user number may name one.
    static std::optional<std::string> userDirectory();

    // ---- overlay and teardown ----
    std::shared_ptr<widgets::ProgressHUD> HUD() const { return HUD_; }
    void setHUD(std::shared_ptr<widgets::ProgressHUD> hud) { HUD_ = std::move(hud); }
    using widgets::ProgressHUDDelegate::hudWasHidden;
    bool hudWasHidden(widgets::ProgressHUD* hud) override;
    void calnceRequest();

    // ---- position fixes ----
    std::shared_ptr<LocationManager> locationManager() const { return locationManager_; }
    void setLocationManager(std::shared_ptr<LocationManager> m) { locationManager_ = std::move(m); }
    void locationManager(LocationManager* manager, const Location* newFix,
                         const Location* oldFix) override;
    void locationManagerDidFailWithError(LocationManager* manager, int code) override;
    void locationManagerDidChangeAuthorizationStatus(LocationManager* manager, int status) override;
    static bool ge_4_2() { return true; }

    // ---- request envelopes ----
    ns::Dictionary& getReqParams(ns::Dictionary& dict, const std::string& queryType);
    // Completes, writes and signs the dictionary and keeps it as requestDict.
    ns::Dictionary requestConnForReturnDict(ns::Dictionary& dict, const std::string& queryType);

    // ---- sending on the OEM road ----
    void HUDShowWithHTTPReq(const std::string& label, const ns::Dictionary& envelope);
    void HUDHideWithHTTPReq(const ns::Dictionary& envelope);
    void CS_HUDHideWithHTTPReq(const ns::Dictionary& envelope);
    void HUDShowWithHTTPReq_(const std::string& label, const ns::Dictionary& envelope,
                             const std::string& filePath, std::int64_t tag);
    void HUDShowWithHTTPReq_(const std::string& label, const ns::Dictionary& envelope);
    void HUDShowCustomWithHTTPReq(const std::string& label, const ns::Dictionary& envelope);
    void HUDShowWithHTTPReq_(const std::string& label, const ns::Dictionary& envelope,
                             const std::string& filePath);

    // Money: this sender's form posts reach the platform at most once as far as the road
    // decides (a connection of their own, no redirect followed, no retry after a time-out), and
    // an answer that came only after the request went out again below the road is not taken as
    // the outcome: the delegate hears the failure Failure::SentAgain instead.
    bool sendsOnce() const { return sendsOnce_; }
    void setSendsOnce(bool v) { sendsOnce_ = v; }

    void req_HTTP_Asynchronous(const ns::Dictionary& envelope);
    void CS_req_HTTP_Asynchronous(const ns::Dictionary& envelope);
    void req_HTTP_Asynchronous(const ns::Dictionary& envelope, const std::string& filePath,
                               std::int64_t tag);
    void req_HTTP_Asynchronous_(const ns::Dictionary& envelope);
    void req_HTTP_Asynchronous(const ns::Dictionary& envelope, const std::string& filePath);

    // ---- engine callbacks ----
    using http::HTTPRequestDelegate::request;
    void requestFinished(http::HTTPRequest& request) override;
    void requestFailed(http::HTTPRequest& request) override;
    void requestQueueFinished(http::HTTPRequest& request);
    void requestQueueFailed(http::HTTPRequest& request);
    void queueQueueFinished(http::NetworkQueue& queue);
    void apiFailure(const http::ErrorPtr& error, int code, const ns::Dictionary& requestDict);
    // The session-expired alert (tag 19) opens a fresh login screen; screens answering their
    // own alerts replace this and pass tag 19 on when they want the same.
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    // ---- request state ----
    std::shared_ptr<http::FormDataRequest> request() const { return request_; }
    std::shared_ptr<http::HTTPRequest> httpRequest() const { return httpRequest_; }
    std::shared_ptr<http::NetworkQueue> queue() const { return queue_; }
    const std::optional<std::string>& cookie() const { return cookie_; }
    const ns::Value& responseDict() const { return responseDict_; }
    const ns::Dictionary& requestDict() const { return requestDict_; }
    void setRequestDict(ns::Dictionary d) { requestDict_ = std::move(d); }

    // The OEM entry endpoint (setting "oemHost" followed by "/entry.php").
    static std::string entryURL();

  private:
    std::shared_ptr<http::FormDataRequest> makeFormRequest(const ns::Dictionary& envelope);
    ns::Dictionary requestDictFor(const ns::Dictionary& envelope) const;
    void track(const std::shared_ptr<http::HTTPRequest>& r);
    // Answers of the request come to this screen through the engine's relay.
    void attachRequest(http::HTTPRequest& r);
    // This screen hears nothing more from any request or the upload queue.
    void detachRequests();
    void takeCookie(http::HTTPRequest& request);
    void showSessionExpired(const ns::Value& answer);
    ui::View* overlayHost();
    std::shared_ptr<widgets::ProgressHUD> newOverlay(const std::string& label);
    void hideOverlayNow();

    navBarBtnForTVPDelegate* navBarBtn_Detegate_ = nullptr;
    httpResponseDelegate* httpResponse_Delegate_ = nullptr;
    httpQueueDelegate* httpQueue_Delegate_ = nullptr;

    ui::ImagePtr btnRedImg_, btnYellowImg_, btnRedImgHighlighted_, btnYellowImgHighlighted_;

    std::shared_ptr<http::FormDataRequest> request_;
    std::shared_ptr<http::HTTPRequest> httpRequest_;
    std::shared_ptr<LocationManager> locationManager_;
    std::shared_ptr<widgets::ProgressHUD> HUD_;
    std::optional<std::string> cookie_;
    ns::Value responseDict_;
    ns::Dictionary requestDict_;
    std::string requestDictText_;  // "req" text of the envelope built from requestDict_
    std::shared_ptr<http::NetworkQueue> queue_;
    // Every request still running for this screen, detached on teardown.
    std::vector<std::weak_ptr<http::HTTPRequest>> inFlight_;
    bool keyboardObserved_ = false;
    bool sendsOnce_ = false;
};

}  // namespace core
