#pragma once
// "Farrowen": the wealth-management page. The server gives the page's address; the page closes
// this screen by navigating to an address ending in "backurl".

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/WebView.h"

namespace records {

class KRWebViewViewController : public core::UIViewControllerForTVP,
                                public core::httpResponseDelegate,
                                public core::navBarBtnForTVPDelegate,
                                public ui::WebViewDelegate {
  public:
    KRWebViewViewController();
    ~KRWebViewViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loadData();

    bool webView(ui::WebView* view, const ui::URLRequest& request,
                 ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(ui::WebView* view) override;
    void webViewDidFinishLoad(ui::WebView* view) override;
    void webView(ui::WebView* view, const ui::WebError& error) override;

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    ui::WebView* myWebView() const { return myWebView_.get(); }

    static constexpr const char* kTitle = "Farrowen";
    static constexpr const char* kInterface = "南京_CLR加密";
    static constexpr const char* kFailedText = "网络连接失败";
    static constexpr int kFailedAlertTag = 7;

  private:
    void showFailure();

    std::shared_ptr<ui::WebView> myWebView_;
    bool closing_ = false;
};

}  // namespace records
