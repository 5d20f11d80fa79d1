#pragma once
// "提升账户额度": the three steps of the limit raise (business information, the agreement
// signature, the document photos) and, once none is left undone, their commit.

#include <memory>
#include <optional>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Label.h"

namespace records {

class SJhomeViewController : public core::UIViewControllerForTVP,
                             public core::httpResponseDelegate,
                             public core::navBarBtnForTVPDelegate {
  public:
    SJhomeViewController();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void btnAction(ui::Control* sender);
    void commitAction(ui::Control* sender);
    void updateOperationStatus();
    // Pops the current screen's stack to the first screen of the target's class.
    static void goBack(const std::vector<ui::ViewControllerPtr>& screens,
                       ui::ViewController& current, const ui::ViewController& target);

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    // The business-information set handed over by the form that pops back here.
    const std::optional<ns::Dictionary>& paramDictionary() const { return paramDictionary_; }
    void setParamDictionary(std::optional<ns::Dictionary> d) { paramDictionary_ = std::move(d); }
    const std::string& pageForwardFlag() const { return pageForwardFlag_; }
    void setPageForwardFlag(std::string f) { pageForwardFlag_ = std::move(f); }

    ui::Button* btn1() const { return btn1_.get(); }
    ui::Button* btn2() const { return btn2_.get(); }
    ui::Button* btn3() const { return btn3_.get(); }
    ui::Button* nextBtn() const { return nextBtn_.get(); }

    // How the business-information step is made (default: the form of this folder).
    static ui::ViewControllerPtr makeBusinessStep();

    static constexpr const char* kTitle = "提升账户额度";
    static constexpr const char* kInterface = "BPOS_商户_销售提额";
    static constexpr int kCommitTag = 11;
    static constexpr int kNoInfoAlertTag = 1;

  private:
    std::shared_ptr<ui::Label> lbl1_, lbl2_, lbl3_;
    std::shared_ptr<ui::Button> btn1_, btn2_, btn3_, nextBtn_;
    std::optional<ns::Dictionary> paramDictionary_;
    std::string pageForwardFlag_;
};

}  // namespace records
