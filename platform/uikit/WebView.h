#pragma once
// Shows a web page as a browser does (scripts, style sheets, images) on the platform's browser
// engine. Only http, https and the bundle's own files load; certificates are checked against the
// system's roots and the setting "serverCAFile". "tel:" links ask to call and hand the number to
// the application instead of dialling. Pages cannot download, open windows or reach the
// application's objects.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/ScrollView.h"

namespace ui {

class WebView;

// How a load uses the HTTP cache (the phone's numbering).
enum class URLRequestCachePolicy {
    UseProtocolCachePolicy = 0,
    ReloadIgnoringLocalCacheData = 1,
    ReturnCacheDataElseLoad = 2,
    ReturnCacheDataDontLoad = 3,
    ReloadIgnoringLocalAndRemoteCacheData = 4,
    ReloadRevalidatingCacheData = 5,
};

struct URLRequest {
    std::string url;
    double timeoutInterval = 60;
    URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;
    static URLRequest requestWithURL(const std::string& url, double timeout = 60) {
        return {url, timeout};
    }
    static URLRequest requestWithURL(const std::string& url, URLRequestCachePolicy policy,
                                     double timeout) {
        return {url, timeout, policy};
    }
};

enum class WebViewNavigationType {
    LinkClicked,
    FormSubmitted,
    BackForward,
    Reload,
    FormResubmitted,
    Other
};

struct WebError {
    int code = 0;  // negative: transport (the constants below); otherwise the HTTP status
    std::string localizedDescription;

    static constexpr int Unknown = -1;
    static constexpr int Cancelled = -999;
    static constexpr int TimedOut = -1001;
    static constexpr int UnsupportedURL = -1002;
    static constexpr int CannotFindHost = -1003;
    static constexpr int CannotConnectToHost = -1004;
    static constexpr int NetworkConnectionLost = -1005;
    static constexpr int NotConnectedToInternet = -1009;
    static constexpr int FileDoesNotExist = -1100;
    static constexpr int NoPermissionsToReadFile = -1102;
    static constexpr int ServerCertificateUntrusted = -1202;
};

class WebViewDelegate {
  public:
    virtual ~WebViewDelegate() = default;
    // Whether the view may go to the page (asked for every page it would show: loads, links,
    // forms, history, redirects); false refuses it before anything loads.
    virtual bool webView(WebView*, const URLRequest&, WebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    // The page could not be shown.
    virtual void webView(WebView*, const WebError&) {}
};

class WebView : public ScrollView {
  public:
    explicit WebView(const Rect& frame = Rect());
    ~WebView() override;

    WebViewDelegate* delegate() const { return delegate_; }
    void setDelegate(WebViewDelegate* d) { delegate_ = d; }
    bool scalesPageToFit() const { return scales_; }
    void setScalesPageToFit(bool on) { scales_ = on; }

    // The request's time-out covers the whole load: one that has not finished by then fails
    // with WebError::TimedOut.
    void loadRequest(const URLRequest& request);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    bool isLoading() const { return loading_; }
    // The page's URL (after the load), its title and its text, as they were when it finished.
    const std::string& currentURL() const { return current_; }
    std::string pageTitle() const;
    std::string pageText() const;
    // A click on a link as the reader makes it (relative links resolve against the page).
    void clickLink(const std::string& href);

    // A tap on a form field of the page makes the view the first responder (the keyboard
    // shows); typing then goes to that field.
    bool insertText(const std::string& text);
    bool deleteBackward();
    bool returnKey();
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void setFrame(const Rect& frame) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const std::vector<Touch>& touches) override;
    void touchesMoved(const std::vector<Touch>& touches) override;
    void touchesEnded(const std::vector<Touch>& touches) override;
    void touchesCancelled(const std::vector<Touch>& touches) override;

    struct Impl;

  private:
    friend struct Impl;
    bool mayStart(const URLRequest& request, WebViewNavigationType type);
    void start(const URLRequest& request, WebViewNavigationType type);
    void failed(const WebError& e);

    WebViewDelegate* delegate_ = nullptr;
    bool scales_ = false;
    bool loading_ = false;
    std::string current_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
