#pragma once
// The newcomer tutorial: open the sibling payment application, add a withdrawal card, make a
// first withdrawal. Finished steps are marked; the merchant may skip the whole tutorial.

#include <functional>
#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class XSYDViewController : public core::UIViewControllerForTVP,
                           public core::navBarBtnForTVPDelegate,
                           public core::httpResponseDelegate {
  public:
    static constexpr const char* kTitle = "新手教程";
    static constexpr const char* kWithdrawType = "提取货款";
    static constexpr const char* kSkipType = "商户_跳过用户引导";
    enum Tag { kSiblingTag = 1, kCardTag = 2, kWithdrawTag = 3, kFinishTag = 11 };
    static constexpr int kSkipAlertTag = 1;

    // The guide dictionary for the server's "完成用户引导标识".
    static ns::Dictionary guideFor(const ns::Value& doneFlag);

    XSYDViewController();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void drawViewForAppear();
    void btnAction(ui::Control* sender);
    void req_list();
    void req_tg();

    void navBarRightBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    ui::Button* btn(int tag) const;
    ui::Button* finshBtn() const { return finshBtn_.get(); }

  private:
    void finish();

    std::shared_ptr<ui::Button> btn1_, btn2_, btn3_, finshBtn_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::AlertView> alert_;
};

}  // namespace records
