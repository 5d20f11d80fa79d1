#include "payment/WebForPluginViewViewController.h"

#include "core/session/Global.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

WebForPluginViewViewController::WebForPluginViewViewController(std::string navName,
                                                               int webRequestType)
    : navName_(std::move(navName)), webRequestType_(webRequestType) {
    setNavBarBtn_Detegate(this);
}

std::string WebForPluginViewViewController::address() const {
    if (webRequestType_ != 0) return "";
    std::string url = Global::getWebAddressArray()[kFaqEntry].stringValue();
    std::erase(url, '\\');
    return url;
}

void WebForPluginViewViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(navName_);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(navName_)});
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    webView_ = std::make_shared<ui::WebView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    webView_->setBackgroundColor(ui::Color::clearColor());
    webView_->setDelegate(this);
    view()->addSubview(webView_);
    activity_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    const ui::Rect b = view()->bounds();
    activity_->setFrame(ui::Rect((b.size.width - 100) / 2, (b.size.height - 100) / 2, 100, 100));
    webView_->addSubview(activity_);
    webView_->loadRequest(ui::URLRequest::requestWithURL(
        address(), ui::URLRequestCachePolicy::ReloadRevalidatingCacheData, 30));
}

void WebForPluginViewViewController::navBarLeftBtnForTVPAction() {
    if (webView_ && webView_->canGoBack()) return webView_->goBack();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WebForPluginViewViewController::webViewDidStartLoad(ui::WebView*) {
    if (activity_) activity_->startAnimating();
}

void WebForPluginViewViewController::webViewDidFinishLoad(ui::WebView*) {
    if (activity_) activity_->stopAnimating();
}

}  // namespace payment
