#include "merchant/TaskAuthorizationViewController.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"

namespace merchant {

TaskAuthorizationViewController::TaskAuthorizationViewController() { setNavBarBtn_Detegate(this); }

TaskAuthorizationViewController::~TaskAuthorizationViewController() {
    if (web_) web_->setDelegate(nullptr);
}

void TaskAuthorizationViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
    web_ = std::make_shared<ui::WebView>(ui::Rect(0, 0, frame.width(), frame.height() - 44));
    web_->setDelegate(this);
    indicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    indicator_->setFrame(ui::Rect(144, 164, 32, 32));  // centred at (160, 180)
    web_->addSubview(indicator_);
    view()->addSubview(web_);
    // The address comes from the server: only an https page is opened in the app.
    if (loadUrl_.rfind("https://", 0) != 0) {
        UIAlert_util("提示", kLoadFailed);
        return;
    }
    web_->loadRequest(ui::URLRequest::requestWithURL(
        loadUrl_, ui::URLRequestCachePolicy::ReloadRevalidatingCacheData, 30));
}

void TaskAuthorizationViewController::webViewDidStartLoad(ui::WebView*) {
    if (indicator_) indicator_->startAnimating();
}

void TaskAuthorizationViewController::webViewDidFinishLoad(ui::WebView*) {
    if (indicator_) indicator_->stopAnimating();
}

void TaskAuthorizationViewController::webView(ui::WebView*, const ui::WebError&) {
    if (indicator_) indicator_->stopAnimating();
    UIAlert_util("提示", kLoadFailed);
}

void TaskAuthorizationViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
