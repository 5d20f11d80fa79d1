// The OEM road of the merchant screens: sending, answers, failures and the upload queue.

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "core/json/JSONParser.h"
#include "core/request/OemEntry.h"
#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "core/util/NetReachability.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"

using namespace http;
using namespace widgets;

namespace core {

namespace {

using core::response::Failure;

constexpr const char* kRequestDictKey = "requestDict";
constexpr const char* kFailedText = "网络请求失败";
constexpr const char* kTimedOutText = "网络连接超时";

// The delegate the engine holds for every request and the upload queue of the merchant screens.
// It is never destroyed and answers the engine's own questions (asked on its thread) itself, so
// the engine never touches a screen, least of all one being torn down. Answers go on, on the
// main thread, only to the screen still registered for that request or queue.
class ScreenRelay final : public HTTPRequestDelegate, public ProgressDelegate {
  public:
    static ScreenRelay& shared() {
        static ScreenRelay* const relay = new ScreenRelay;  // outlives every request
        return *relay;
    }

    void attach(const void* source, UIViewControllerForTVP* screen) {
        std::lock_guard<std::mutex> lock(mutex_);
        screens_[source] = screen;
    }
    void forget(const void* source) {
        std::lock_guard<std::mutex> lock(mutex_);
        screens_.erase(source);
    }
    void forgetScreen(const UIViewControllerForTVP* screen) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(screens_, [screen](const auto& entry) { return entry.second == screen; });
    }
    UIViewControllerForTVP* screenFor(const void* source) const {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = screens_.find(source);
        return it == screens_.end() ? nullptr : it->second;
    }
    // An answered request is forgotten: nothing more comes for it.
    UIViewControllerForTVP* take(const void* source) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = screens_.find(source);
        if (it == screens_.end()) return nullptr;
        UIViewControllerForTVP* screen = it->second;
        screens_.erase(it);
        return screen;
    }

    void requestFinished(HTTPRequest& r) override {
        if (auto* screen = take(&r)) screen->requestFinished(r);
    }
    void requestFailed(HTTPRequest& r) override {
        if (auto* screen = take(&r)) screen->requestFailed(r);
    }

  private:
    ScreenRelay() = default;
    mutable std::mutex mutex_;
    std::unordered_map<const void*, UIViewControllerForTVP*> screens_;
};

// The request dictionary a request was sent with.
ns::Dictionary requestDictOf(const HTTPRequest& r) {
    if (const auto* d = r.userInfo().get(kRequestDictKey).dictionary()) return *d;
    return {};
}

// Who is answered decides whether an alert shows: photo-cancel reports stay silent.
bool isSilent(const ns::Dictionary& requestDict) {
    return requestDict.get("type").str() == "恶意取消拍照";
}

// The answer as an object; anything else (not JSON, an array, a number) is a failed answer.
std::optional<ns::Dictionary> answerObject(HTTPRequest& r, ns::Value* parsed) {
    const auto text = r.responseString();
    *parsed = text ? JSONValue(*text) : ns::Value();
    if (const auto* d = parsed->dictionary()) return *d;
    return std::nullopt;
}

void showAlert(const std::string& message) {
    auto alert = std::make_shared<ui::AlertView>("提示", message, nullptr, "确定");
    alert->show();
}

}  // namespace

std::string UIViewControllerForTVP::entryURL() { return OemEntry::url(); }

ns::Dictionary UIViewControllerForTVP::requestDictFor(const ns::Dictionary& envelope) const {
    const std::string req = envelope.get("req").str();
    if (!requestDictText_.empty() && req == requestDictText_) return requestDict_;
    // An envelope built elsewhere: its "req" text is the completed dictionary.
    const ns::Value parsed = JSONValue(req);
    if (const auto* d = parsed.dictionary()) return *d;
    return {};
}

void UIViewControllerForTVP::track(const std::shared_ptr<HTTPRequest>& r) {
    inFlight_.erase(std::remove_if(inFlight_.begin(), inFlight_.end(),
                                   [](const std::weak_ptr<HTTPRequest>& w) {
                                       auto p = w.lock();
                                       return !p || p->isFinished();
                                   }),
                    inFlight_.end());
    inFlight_.push_back(r);
}

std::shared_ptr<FormDataRequest> UIViewControllerForTVP::makeFormRequest(
    const ns::Dictionary& envelope) {
    auto r = FormDataRequest::requestWithURL(entryURL());
    for (const auto& [key, value] : envelope) r->addPostValue(value, key);
    // The form body sets its own content type when it is built.
    r->addRequestHeader("Content-Type", "application/json");
    OemEntry::applyTransportSettings(*r);
    if (sendsOnce_) {
        r->setShouldAttemptPersistentConnection(false);
        r->setShouldRedirect(false);
        r->setNumberOfTimesToRetryOnTimeout(0);
    }
    r->setUserInfo(ns::Dictionary{{kRequestDictKey, requestDictFor(envelope)}});
    return r;
}

ui::View* UIViewControllerForTVP::overlayHost() {
    if (auto* nav = navigationController()) return nav->view().get();
    return view().get();
}

std::shared_ptr<ProgressHUD> UIViewControllerForTVP::newOverlay(const std::string& label) {
    ui::View* host = overlayHost();
    auto hud = ProgressHUD::initWithView(host);
    if (!hud) return nullptr;
    host->addSubview(hud);
    hud->setDelegate(this);
    hud->setLabelText(label.empty() ? std::string(kDefaultHUDLabel) : label);
    HUD_ = hud;
    return hud;
}

void UIViewControllerForTVP::hideOverlayNow() {
    if (HUD_ && !HUD_->isHidden()) HUD_->hide(false);
}

void UIViewControllerForTVP::attachRequest(HTTPRequest& r) {
    r.setDelegate(&ScreenRelay::shared());
    ScreenRelay::shared().attach(&r, this);
}

void UIViewControllerForTVP::detachRequests() {
    ScreenRelay& relay = ScreenRelay::shared();
    relay.forgetScreen(this);
    for (auto& weak : inFlight_) {
        auto r = weak.lock();
        if (!r) continue;
        if (r->delegate() == &relay) r->setDelegate(nullptr);
        if (r->uploadProgressDelegate() == &relay) r->setUploadProgressDelegate(nullptr);
    }
    if (queue_ && queue_->delegate() == &relay) queue_->setDelegate(nullptr);
}

void UIViewControllerForTVP::calnceRequest() {
    if (request_) {
        ScreenRelay& relay = ScreenRelay::shared();
        request_->setDelegate(nullptr);
        relay.forget(request_.get());
        if (request_->uploadProgressDelegate() == &relay)
            request_->setUploadProgressDelegate(nullptr);
        request_->cancel();
        request_.reset();
    }
    if (HUD_ && !HUD_->isHidden()) HUD_->hide(false);
}

// ---- sending ----

void UIViewControllerForTVP::HUDShowWithHTTPReq(const std::string& label,
                                                const ns::Dictionary& envelope) {
    if (auto hud = newOverlay(label)) hud->show(true);
    req_HTTP_Asynchronous(envelope);
}

void UIViewControllerForTVP::HUDHideWithHTTPReq(const ns::Dictionary& envelope) {
    req_HTTP_Asynchronous(envelope);
}

void UIViewControllerForTVP::CS_HUDHideWithHTTPReq(const ns::Dictionary& envelope) {
    CS_req_HTTP_Asynchronous(envelope);
}

void UIViewControllerForTVP::HUDShowWithHTTPReq_(const std::string& label,
                                                 const ns::Dictionary& envelope,
                                                 const std::string& filePath, std::int64_t tag) {
    if (HUD_) {
        overlayHost()->addSubview(HUD_);
        HUD_->setLabelText(label.empty() ? std::string(kDefaultHUDLabel) : label);
        HUD_->show(true);
    }
    req_HTTP_Asynchronous(envelope, filePath, tag);
}

void UIViewControllerForTVP::HUDShowWithHTTPReq_(const std::string& label,
                                                 const ns::Dictionary& envelope) {
    if (auto hud = newOverlay(label)) hud->show(true);
    req_HTTP_Asynchronous_(envelope);
}

void UIViewControllerForTVP::HUDShowCustomWithHTTPReq(const std::string& label,
                                                      const ns::Dictionary& envelope) {
    if (auto hud = newOverlay(label)) {
        hud->setLabelText(label);
        hud->setCustomView(std::make_shared<ui::ImageView>(ui::Image::imageNamed("a.png")));
        hud->setMode(ProgressHUDModeCustomView);
        hud->show(true);
    }
    req_HTTP_Asynchronous(envelope);
}

void UIViewControllerForTVP::HUDShowWithHTTPReq_(const std::string& label,
                                                 const ns::Dictionary& envelope,
                                                 const std::string& filePath) {
    ui::View* host = overlayHost();
    const auto subviews = host->subviews();
    for (const auto& v : subviews)
        if (dynamic_cast<ProgressHUD*>(v.get())) v->removeFromSuperview();
    if (auto hud = newOverlay(label)) hud->show(true);
    req_HTTP_Asynchronous(envelope, filePath);
}

void UIViewControllerForTVP::req_HTTP_Asynchronous(const ns::Dictionary& envelope) {
    if (!cookie_) cookie_ = "";
    auto r = makeFormRequest(envelope);
    attachRequest(*r);
    request_ = r;  // an older post still runs and is still answered
    track(r);
    r->startAsynchronous();
}

void UIViewControllerForTVP::CS_req_HTTP_Asynchronous(const ns::Dictionary& envelope) {
    req_HTTP_Asynchronous(envelope);
}

void UIViewControllerForTVP::req_HTTP_Asynchronous(const ns::Dictionary& envelope,
                                                   const std::string& filePath, std::int64_t tag) {
    if (!queue_) {
        queue_ = NetworkQueue::queue();
        queue_->setDelegate(&ScreenRelay::shared());
        ScreenRelay::shared().attach(queue_.get(), this);
        queue_->setRequestDidFinishSelector([](HTTPRequestDelegate&, HTTPRequest& r) {
            if (auto* screen = ScreenRelay::shared().take(&r)) screen->requestQueueFinished(r);
        });
        queue_->setRequestDidFailSelector([](HTTPRequestDelegate&, HTTPRequest& r) {
            if (auto* screen = ScreenRelay::shared().take(&r)) screen->requestQueueFailed(r);
        });
        queue_->setQueueDidFinishSelector([](HTTPRequestDelegate&, NetworkQueue& q) {
            if (auto* screen = ScreenRelay::shared().screenFor(&q)) screen->queueQueueFinished(q);
        });
        queue_->setMaxConcurrentOperationCount(1);
    }
    if (!cookie_ || cookie_->empty()) cookie_ = "";
    auto r = makeFormRequest(envelope);
    r->addFile(filePath, "photo");
    r->setTag(tag);
    ScreenRelay::shared().attach(r.get(), this);
    track(r);
    queue_->addOperation(r);
    queue_->go();
}

void UIViewControllerForTVP::req_HTTP_Asynchronous_(const ns::Dictionary& envelope) {
    std::string body;
    int n = 0;
    for (const auto& [key, value] : envelope) {
        if (n == 4) break;
        if (n++) body += "&";
        body += key + "=" + value.stringValue();
    }
    auto r = HTTPRequest::requestWithURL(entryURL());
    r->setRequestMethod("POST");
    r->setPostBody(ns::Data(body.begin(), body.end()));
    r->addRequestHeader("Content-Type", "application/json");
    OemEntry::applyTransportSettings(*r);
    r->setShouldAttemptPersistentConnection(false);
    r->setUserInfo(ns::Dictionary{{kRequestDictKey, requestDictFor(envelope)}});
    attachRequest(*r);
    httpRequest_ = r;
    track(r);
    r->startAsynchronous();
}

void UIViewControllerForTVP::req_HTTP_Asynchronous(const ns::Dictionary& envelope,
                                                   const std::string& filePath) {
    auto r = makeFormRequest(envelope);
    r->addFile(filePath, "photo");
    attachRequest(*r);
    // Progress carries no request, so it cannot be passed on: the relay takes it (the base
    // screen shows none).
    r->setUploadProgressDelegate(&ScreenRelay::shared());
    r->setShowAccurateProgress(true);
    request_ = r;
    track(r);
    r->startAsynchronous();
}

// ---- answers ----

void UIViewControllerForTVP::takeCookie(HTTPRequest& r) {
    const auto& headers = r.responseHeaders();
    const auto it = headers.find("Set-Cookie");
    if (it == headers.end()) return;
    std::string first = it->second.substr(0, it->second.find(';'));
    const auto eq = first.rfind('=');
    cookie_ = eq == std::string::npos ? first : first.substr(eq + 1);
}

void UIViewControllerForTVP::showSessionExpired(const ns::Value& answer) {
    auto alert = std::make_shared<ui::AlertView>(
        "提示", answer[core::response::kDescriptionKey].str(), this, "确定");
    alert->setTag(kSessionExpiredAlertTag);
    alert->show();
}

void UIViewControllerForTVP::requestFinished(HTTPRequest& r) {
    hideOverlayNow();
    takeCookie(r);
    const ns::Dictionary requestDict = requestDictOf(r);
    if (sendsOnce_ && (r.retryCount() > 0 || r.redirectCount() > 0)) {
        // The first sending's fate is unknown; what the second brought does not settle it.
        apiFailure(r.error(), code(Failure::SentAgain), requestDict);
        return;
    }
    const auto answer = answerObject(r, &responseDict_);
    if (!answer) {
        apiFailure(http::makeError(kFailedText, code(Failure::NotAnObject), kFailedText),
                   code(Failure::NotAnObject), requestDict);
        responseDict_ = ns::Value();
        return;
    }
    if (httpResponse_Delegate_) {
        if (answer->get(core::response::kCodeKey).str() == core::response::kSessionExpired)
            showSessionExpired(responseDict_);
        else
            httpResponse_Delegate_->onApiSucess(*answer, requestDict);
    }
    responseDict_ = ns::Value();  // only valid while the answer is delivered
}

void UIViewControllerForTVP::requestFailed(HTTPRequest& r) {
    hideOverlayNow();
    const ns::Dictionary requestDict = requestDictOf(r);
    Failure failure = Failure::TimedOut;
    if (requestDict.get("type").str() == "初始化") {
        const std::string host = ns::Settings::shared().string("reachabilityTestHost");
        auto reach = NetReachability::reachabilityWithHostName(host);
        if (reach && reach->currentReachabilityStatus() != NetReachability::NotReachable)
            failure = Failure::InitFailedWhileReachable;
    }
    apiFailure(r.error(), code(failure), requestDict);
}

void UIViewControllerForTVP::apiFailure(const http::ErrorPtr& error, int code,
                                        const ns::Dictionary& requestDict) {
    if (!isSilent(requestDict)) {
        if (code == core::response::code(Failure::TimedOut))
            showAlert(kTimedOutText);
        else if (code == core::response::code(Failure::NotAnObject))
            showAlert(error ? error->domain : std::string(kFailedText));
    }
    if (httpResponse_Delegate_)
        httpResponse_Delegate_->onApiFailure(ns::Dictionary{{"code", ns::Value(code)}},
                                             requestDict);
}

void UIViewControllerForTVP::requestQueueFinished(HTTPRequest& r) {
    takeCookie(r);
    const auto answer = answerObject(r, &responseDict_);
    if (!answer) {
        if (httpQueue_Delegate_) httpQueue_Delegate_->onQueueFailure({}, {}, r.tag());
        responseDict_ = ns::Value();
        return;
    }
    if (httpQueue_Delegate_) {
        if (answer->get(core::response::kCodeKey).str() == core::response::kSessionExpired)
            showSessionExpired(responseDict_);
        else
            httpQueue_Delegate_->onQueueRequestSucess(*answer, requestDictOf(r), r.tag());
    }
    responseDict_ = ns::Value();
}

void UIViewControllerForTVP::requestQueueFailed(HTTPRequest& r) {
    if (httpQueue_Delegate_) httpQueue_Delegate_->onQueueFailure({}, {}, r.tag());
}

void UIViewControllerForTVP::queueQueueFinished(NetworkQueue&) {
    if (httpQueue_Delegate_) httpQueue_Delegate_->onQueueSucess({}, {});
}

void UIViewControllerForTVP::alertView(ui::AlertView* alert, long) {
    if (!alert || alert->tag() != kSessionExpiredAlertTag) return;
    auto* nav = navigationController();
    if (!nav) return;
    if (auto login = ScreenRegistry::make(ScreenName::Login)) nav->pushViewController(login, true);
}

}  // namespace core
