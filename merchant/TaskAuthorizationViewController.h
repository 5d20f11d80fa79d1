#pragma once
// The authorisation letter of a task: a web page under the screen's bar, with a turning
// indicator while it loads. Only https pages are opened.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/WebView.h"

namespace merchant {

class TaskAuthorizationViewController : public core::UIViewControllerForTVP,
                                        public core::navBarBtnForTVPDelegate,
                                        public ui::WebViewDelegate {
  public:
    static constexpr const char* kTitle = "授权书";
    static constexpr const char* kLoadFailed = "授权书加载失败，请稍后再试";

    TaskAuthorizationViewController();
    ~TaskAuthorizationViewController() override;

    void viewDidLoad() override;

    std::string loadUrl() const { return loadUrl_; }
    void setLoadUrl(std::string v) { loadUrl_ = std::move(v); }
    ui::WebView* myWebView() const { return web_.get(); }
    ui::ActivityIndicatorView* indicator() const { return indicator_.get(); }

    void webViewDidStartLoad(ui::WebView*) override;
    void webViewDidFinishLoad(ui::WebView*) override;
    using ui::WebViewDelegate::webView;
    void webView(ui::WebView*, const ui::WebError&) override;
    void navBarLeftBtnForTVPAction() override;

  private:
    std::string loadUrl_;
    std::shared_ptr<ui::WebView> web_;
    std::shared_ptr<ui::ActivityIndicatorView> indicator_;
};

}  // namespace merchant
