#include "records/KRWebViewViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/NavigationController.h"
#include "widgets/ProgressHUD.h"

using namespace core;

namespace records {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

KRWebViewViewController::KRWebViewViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

KRWebViewViewController::~KRWebViewViewController() {
    if (myWebView_ && myWebView_->delegate() == this) {
        myWebView_->setDelegate(nullptr);
        myWebView_->stopLoading();
    }
}

void KRWebViewViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    myWebView_ = std::make_shared<ui::WebView>(view()->bounds());
    myWebView_->setBackgroundColor(ui::Color::whiteColor());
    myWebView_->setDelegate(this);
    view()->addSubview(myWebView_);
}

void KRWebViewViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
    loadData();
}

void KRWebViewViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void KRWebViewViewController::viewDidDisappear(bool animated) {
    UIViewControllerForTVP::viewDidDisappear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void KRWebViewViewController::loadData() {
    ns::Dictionary dict{{"type", kInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@密文", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

bool KRWebViewViewController::webView(ui::WebView*, const ui::URLRequest& request,
                                      ui::WebViewNavigationType) {
    if (endsWith(request.url, "backurl")) {
        navBarLeftBtnForTVPAction();
        return false;
    }
    return true;
}

void KRWebViewViewController::webViewDidStartLoad(ui::WebView*) {
    widgets::ProgressHUD::showHUDAddedTo(view().get(), true);
}

void KRWebViewViewController::webViewDidFinishLoad(ui::WebView*) {
    widgets::ProgressHUD::hideHUDForView(view().get(), true);
}

void KRWebViewViewController::webView(ui::WebView*, const ui::WebError&) {
    widgets::ProgressHUD::hideHUDForView(view().get(), true);
    showFailure();
}

void KRWebViewViewController::showFailure() {
    auto alert =
        std::make_shared<ui::AlertView>("", kFailedText, this, "确定", std::vector<std::string>{});
    alert->setTag(kFailedAlertTag);
    alert->show();
}

void KRWebViewViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a, {kInterface})) return;
    // The page's address goes to the web view as it stands; it loads only http(s).
    myWebView_->loadRequest(ui::URLRequest::requestWithURL(a["@密文"].stringValue()));
}

void KRWebViewViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    showFailure();
}

void KRWebViewViewController::navBarLeftBtnForTVPAction() {
    if (closing_) return;
    auto* nav = navigationController();
    if (!nav || nav->topViewController().get() != this) return;
    closing_ = true;
    if (myWebView_) myWebView_->stopLoading();
    nav->popViewControllerAnimated(true);
}

void KRWebViewViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kFailedAlertTag) {
        navBarLeftBtnForTVPAction();
        return;
    }
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

}  // namespace records
