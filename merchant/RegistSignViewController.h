#pragma once
// The agreement page from the platform and the merchant's handwritten signature, sent as a
// JPEG in Base64 text with "提额". Two roads: registration (no back button; then the identity
// photos or the registration review) and limit raising (mark "improve"; the progress is
// marked and the screen closes).

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/WebView.h"
#include "widgets/SignatureViewV2.h"

namespace merchant {

class RegistSignViewController : public core::UIViewControllerForTVP,
                                 public core::httpResponseDelegate,
                                 public core::navBarBtnForTVPDelegate,
                                 public ui::WebViewDelegate,
                                 public widgets::SignatureViewV2Delegate {
  public:
    static constexpr const char* kTitle = "签订协议";
    static constexpr const char* kImproveRoad = "improve";
    static constexpr int kSignTag = 11;
    static constexpr int kSubmitTag = 21;

    RegistSignViewController();
    ~RegistSignViewController() override;

    const std::string& isImprovOrRegistFrom() const { return isImprovOrRegistFrom_; }
    void setIsImprovOrRegistFrom(std::string v) { isImprovOrRegistFrom_ = std::move(v); }
    bool onImproveRoad() const { return isImprovOrRegistFrom_ == kImproveRoad; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) override { return false; }

    ui::WebView* webView() const { return webView_.get(); }
    ui::ImageView* signImgView() const { return signImgView_.get(); }
    widgets::TVV2SignatureView* signatureView() const { return signatureView_.get(); }
    // The agreement address this road loads ("" when the table has none).
    std::string agreementAddress() const;

    void btnAction(ui::Control* sender);
    void submitAction();

    void didSubmitBtnClickedWithSignImage(const ui::ImagePtr& image,
                                          const std::vector<ui::Point>& signPath,
                                          const std::vector<std::vector<ui::Point>>& clearSignPath,
                                          const std::vector<std::string>& velocity) override;
    void webViewDidStartLoad(ui::WebView*) override;
    void webViewDidFinishLoad(ui::WebView*) override;
    void webView(ui::WebView*, const ui::WebError&) override;
    using ui::WebViewDelegate::webView;
    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

  private:
    void buildView();
    void openPad();
    void hidePageOverlay();
    void openNextStep(const ns::Value& answer);

    std::string isImprovOrRegistFrom_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ImageView> signImgView_;
    std::shared_ptr<ui::Button> signBtn_, submitBtn_;
    std::shared_ptr<widgets::TVV2SignatureView> signatureView_;
    std::shared_ptr<widgets::ProgressHUD> pageHUD_;
};

}  // namespace merchant
