#pragma once
// The urgent-settlement application for one sale: the fee and amounts the sales record already
// carries (the phone computes no fee), "立即结算" sending "CPOS_加急结算", and after success
// the choice of withdrawing at once (the task centre first when tasks are open) or going back
// to the list the sale came from.

#include <memory>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ScrollView.h"

namespace urgent {

class JiaJiViewController : public core::UIViewControllerForTVP,
                            public core::httpResponseDelegate,
                            public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "加急结算";
    static constexpr const char* kSettleQuery = "CPOS_加急结算";
    static constexpr const char* kWithdrawQuery = "BPOS_提取货款";
    static constexpr int kSubmitTag = 11;
    static constexpr int kSettledAlertTag = 1;

    JiaJiViewController();

    void viewDidLoad() override;

    // The sales record.
    const ns::Dictionary& dict() const { return dict_; }
    void setDict(ns::Dictionary v) { dict_ = std::move(v); }
    ui::ScrollView* scrollView() const { return scrollView_.get(); }

    void submitAction(int tag);
    void req_list();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

  private:
    void backToList();

    ns::Dictionary dict_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};

}  // namespace urgent
