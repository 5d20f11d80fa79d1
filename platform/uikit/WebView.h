#pragma once
// Shows a web page: fetched over HTTP(S) (certificates checked) or read from a file, drawn as
// rich text (headings, paragraphs, links, tables, images are left out). "tel:" links ask to
// call and hand the number to the application instead of dialling.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/ScrollView.h"

namespace ui {

class WebView;

struct URLRequest {
    std::string url;
    double timeoutInterval = 60;
    static URLRequest requestWithURL(const std::string& url, double timeout = 60) {
        return {url, timeout};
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
    int code = 0;  // negative: transport; otherwise the HTTP status
    std::string localizedDescription;
};

class WebViewDelegate {
  public:
    virtual ~WebViewDelegate() = default;
    // webView:shouldStartLoadWithRequest:navigationType:
    virtual bool webView(WebView*, const URLRequest&, WebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    // webView:didFailLoadWithError:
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

    void loadRequest(const URLRequest& request);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void reload();
    void stopLoading();
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < long(history_.size()); }
    void goBack();
    void goForward();
    bool isLoading() const { return loading_; }
    // The page's URL (after the load), its title and its text.
    const std::string& currentURL() const { return current_; }
    std::string pageTitle() const;
    std::string pageText() const;
    // A click on a link as the reader makes it (relative links resolve against the page).
    void clickLink(const std::string& href);

    void setFrame(const Rect& frame) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesEnded(const std::vector<Touch>& touches) override;

    struct Impl;

  private:
    void start(const URLRequest& request, WebViewNavigationType type, bool record);
    void finished(const std::string& url, const std::string& html);
    void failed(const WebError& e);
    void relayout();

    WebViewDelegate* delegate_ = nullptr;
    bool scales_ = false;
    bool loading_ = false;
    std::string current_;
    std::vector<std::string> history_;
    long index_ = -1;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
