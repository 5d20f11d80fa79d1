/*
 * Declares a scrolling screen that holds the same set of six labels and one code button twice, in
 * one Line struct per product line. The class implements the interfaces for server answers and
 * navigation bar buttons and overrides the alert callback, so all three kinds of event arrive at
 * the screen itself. Button handlers take the sending control, which lets one handler serve
 * several buttons by their tags.
 */
#pragma once
// "额度查询": limits, rates, settlement cycles and the daily withdrawal limit of the two product
// lines, their upgrade-code buttons, and the way into the limit raise.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class XSEDViewController : public core::UIViewControllerForTVP,
                           public core::httpResponseDelegate,
                           public core::navBarBtnForTVPDelegate {
  public:
    XSEDViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void drawLayout();
    void req_xsedInfo();
    void req_isFinish();
    void personalAction(ui::Control* sender);
    void submitAction(ui::Control* sender);

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
    void navBarRightBtnForTVPAction() override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    // Outlets: the ZoriziZAD line (pos_) and the Zephra刷 line (djl_).
    struct Line {
        std::shared_ptr<ui::Label> jjkdanbi, xykdanbi, settleCycle, jjkrate, xykrate, ritixian;
        std::shared_ptr<ui::Button> sjm;
    };
    // Both accessors return a reference to the screen's own struct, so it is valid only while the
    // screen lives. The pointers inside are null until the labels and the button have been
    // created.
    const Line& pos() const { return pos_; }
    const Line& djl() const { return djl_; }
    ui::Button* blueBtn() const { return blueBtn_.get(); }
    ui::ScrollView* myScrollView() const { return myScrollView_.get(); }

    static constexpr const char* kTitle = "额度查询";
    static constexpr const char* kInterface = "BPOS_商户_销售额度查询_整合版";
    static constexpr const char* kRaiseTitle = "立即提升额度";
    static constexpr const char* kResultTitle = "查看审核结果";
    static constexpr int kPosCodeTag = 1;
    static constexpr int kDjlCodeTag = 2;
    static constexpr int kProgressTag = 5;
    static constexpr int kRaiseTag = 11;
    static constexpr int kResultTag = 21;
    // The value equals kPosCodeTag, but the two do not meet: alerts arrive at alertView, controls
    // at the action methods.
    static constexpr int kContinueAlertTag = 1;

  private:
    // y is taken by reference, so the position reached by one line can be carried into the next
    // call.
    Line buildLine(ui::View& parent, double& y, const std::string& name, int codeTag,
                   const std::vector<std::string>& captions);
    void showLimits(const ns::Value& answer);
    void placeActionButton(int tag, const std::string& title);

    Line pos_, djl_;
    std::shared_ptr<ui::Button> blueBtn_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
};

}  // namespace records
