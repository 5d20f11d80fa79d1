#pragma once
// The transfer and agreement-account information page of the payment plug-in: a fixed page of
// the platform's web site chosen by type, with a button under the agreement-account pages.

#include <functional>
#include <memory>
#include <string>

#include "core/request/HttpConnDelegate.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/BaseViewController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/WebView.h"

namespace records {

class WebViewViewController : public core::BaseViewController,
                              public core::NavBarBtnActionDelegate,
                              public ui::WebViewDelegate {
  public:
    // init: "介绍", type 0.
    WebViewViewController();
    // initWithNavName:andWebRequestType:
    WebViewViewController(std::string navName, int type);
    ~WebViewViewController() override;

    void viewDidLoad() override;

    const std::string& navName() const { return navName_; }
    int type() const { return type_; }
    const ns::Dictionary& dInfoDict() const { return dInfoDict_; }
    void setDInfoDict(ns::Dictionary d) { dInfoDict_ = std::move(d); }

    void submitClicked();
    void requestWebURL();
    // Page history first, then the screen goes.
    void navBarLeftAction() override;
    // The titled left button of the plug-in's request behaves as the back button.
    void navBarLeftBtnForTVPAction() override { navBarLeftAction(); }

    void webViewDidStartLoad(ui::WebView* view) override;
    void webViewDidFinishLoad(ui::WebView* view) override;
    void webView(ui::WebView* view, const ui::WebError& error) override;
    using ui::WebViewDelegate::webView;

    ui::WebView* webView() const { return webView_.get(); }
    ui::ActivityIndicatorView* activity() const { return activity_.get(); }
    ui::Button* submitButton() const { return submit_.get(); }

    // The page address of a type ("" for a type without page), under the OEM web base.
    static std::string pageURL(int type);
    static std::string webBase();
    static constexpr const char* kNoticePath = "business/agreementAccountNotice.html";
    static constexpr const char* kNoticeTitle = "转账协议账户须知";

    // The plug-in's request (its "navBtns"/"leftBtn" titles the left button), which the
    // plug-in installs.
    using ParamsSource = std::function<ns::Value()>;
    static void setPluginParamsSource(ParamsSource source);

  private:
    class RuleAnswer;
    void setUp();
    void load(const std::string& url);

    std::string navName_;
    int type_ = 0;
    ns::Dictionary dInfoDict_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ActivityIndicatorView> activity_;
    std::shared_ptr<ui::Button> submit_;
    std::shared_ptr<core::HttpConnDelegate> ruleAnswer_;
    std::shared_ptr<core::TolvaneApi> api_;
};

}  // namespace records
