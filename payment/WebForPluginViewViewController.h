#pragma once
// A web page inside the application, under a title: type 0 is the frequently-asked-questions
// page of the web-address table. The back button walks the page history first; a spinner runs
// while a page loads.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/WebView.h"

namespace payment {

class WebForPluginViewViewController : public core::UIViewControllerForTVP,
                                       public core::navBarBtnForTVPDelegate,
                                       public ui::WebViewDelegate {
  public:
    static constexpr const char* kFaqEntry = "常见问题地址3";

    // initWithNavName:andWebRequestType:
    WebForPluginViewViewController(std::string navName, int webRequestType);
    WebForPluginViewViewController() : WebForPluginViewViewController("介绍", 0) {}

    void viewDidLoad() override;

    const std::string& navName() const { return navName_; }
    int webRequestType() const { return webRequestType_; }
    const ns::Dictionary& dInfoDict() const { return dInfoDict_; }
    void setDInfoDict(ns::Dictionary d) { dInfoDict_ = std::move(d); }
    // The address the page loads: the table entry without its backslashes, "" for other types.
    std::string address() const;

    void navBarLeftBtnForTVPAction() override;
    void webViewDidStartLoad(ui::WebView*) override;
    void webViewDidFinishLoad(ui::WebView*) override;

    using ui::WebViewDelegate::webView;
    ui::WebView* webView() const { return webView_.get(); }
    ui::ActivityIndicatorView* activity() const { return activity_.get(); }

  private:
    std::string navName_;
    int webRequestType_ = 0;
    ns::Dictionary dInfoDict_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ActivityIndicatorView> activity_;
};

}  // namespace payment
