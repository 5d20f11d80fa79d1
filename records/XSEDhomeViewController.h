#pragma once
// "额度查询" with one set of values: this month's sales and what is left (or, after a raise,
// the single-payment maxima), the cycle, the rates and the daily withdrawal limit.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "widgets/RichLabel.h"

namespace records {

class XSEDhomeViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::navBarBtnForTVPDelegate {
  public:
    XSEDhomeViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void req_xsedInfo();
    void req_isFinish();
    void personalAction();
    void submitAction(ui::Control* sender);

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary&, const ns::Dictionary&) override {}
    void navBarLeftBtnForTVPAction() override;
    void navBarRightBtnForTVPAction() override { req_xsedInfo(); }

    widgets::RichLabel* info1Lbl() const { return info1Lbl_.get(); }
    // info2Lbl to info8Lbl by number.
    ui::Label* infoLbl(int n) const;
    ui::Label* edLbl1() const { return edLbl1_.get(); }
    ui::Label* edLbl2() const { return edLbl2_.get(); }
    ui::Button* blueBtn() const { return blueBtn_.get(); }

    static constexpr const char* kTitle = "额度查询";
    static constexpr const char* kInterface = "BPOS_商户_销售额度查询";
    static constexpr int kProgressTag = 5;
    static constexpr int kCodeTag = 6;
    static constexpr int kRaiseTag = 11;
    static constexpr int kResultTag = 21;

  private:
    void placeActionButton();

    std::shared_ptr<widgets::RichLabel> info1Lbl_;
    std::shared_ptr<ui::Label> infoLbls_[7];
    std::shared_ptr<ui::Label> edLbl1_, edLbl2_;
    std::shared_ptr<ui::Button> blueBtn_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
};

}  // namespace records
