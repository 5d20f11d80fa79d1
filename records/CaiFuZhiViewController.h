#pragma once
// Wealth points: the balance, and the switch that lets them pay the commission of each sale.
// The switch changes only when the server confirms it.

#include <memory>
#include <optional>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class CaiFuZhiViewController : public core::UIViewControllerForTVP,
                               public core::navBarBtnForTVPDelegate,
                               public core::httpResponseDelegate {
  public:
    static constexpr const char* kTitle = "财富值";
    static constexpr const char* kSwitchType = "财富值开关";

    CaiFuZhiViewController();

    void viewDidLoad() override;

    void btnAction(ui::Control* sender);
    void req_set(int value);

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;

    ui::Label* lbl1() const { return lbl1_.get(); }
    ui::Label* lbl2() const { return lbl2_.get(); }
    ui::Label* lbl3() const { return lbl3_.get(); }
    ui::Button* btn() const { return btn_.get(); }

  private:
    void showSwitch(int value);

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Label> lbl1_, lbl2_, lbl3_;
    std::shared_ptr<ui::Button> btn_;
    // The value sent and not yet answered.
    std::optional<int> pending_;
};

}  // namespace records
