#pragma once
// The merchant's home screen: user number and balances, a refresh of the merchant's state each
// time it appears ("BPOS_商户_刷新首页"), badges, six main buttons and a scrolling strip of
// feature buttons that open every feature, and logout.

#include <map>
#include <memory>
#include <string>

#include "app/VersionCheck.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace app {

class ViewController : public core::UIViewControllerForTVP, public core::httpResponseDelegate {
  public:
    // The strip's buttons, left to right, by tag.
    static constexpr int kStripTags[12] = {8, 15, 13, 2, 12, 3, 4, 7, 10, 6, 5, 9};
    static constexpr int kMsgBadgeTag = 100;
    static constexpr int kTaskAlertTag = 1;
    // The task alert's button that opens the task centre.
    static constexpr long kTaskAlertOpenIndex = 1;

    ViewController();
    ~ViewController() override;

    // Properties.
    const std::string& posCount() const { return posCount_; }
    void setPosCount(std::string v) { posCount_ = std::move(v); }
    const std::string& updateURL() const { return versionCheck_.updateURL(); }
    void setUpdateURL(std::string v) { versionCheck_.setUpdateURL(std::move(v)); }
    ui::Label* lbl0() const { return lbl0_.get(); }
    ui::Label* lbl1() const { return lbl1_.get(); }
    ui::Label* lbl2() const { return lbl2_.get(); }
    ui::Label* lbl3() const { return lbl3_.get(); }
    ui::Label* lbl4() const { return lbl4_.get(); }
    ui::Label* lbl5() const { return lbl5_.get(); }
    ui::View* bottomView() const { return bottomView_.get(); }
    ui::View* centerView() const { return centerView_.get(); }
    // "是否限制提现" and "MPOS绑定状态" of the last refresh (nil before the first one).
    const ns::Value& xianzhitixianFlag() const { return xianzhitixianFlag_; }
    const ns::Value& MPOSisLoad() const { return MPOSisLoad_; }
    int tradeListCount() const { return tradeListCount_; }
    ui::Button* msgBarBtn() const { return msgBarBtn_.get(); }
    ui::Button* jiajiBtn() const { return jiajiBtn_.get(); }
    ui::ImageView* jiajiBg() const { return jiajiBg_.get(); }
    ui::ImageView* imgIconNumberBg() const { return imgIconNumberBg_.get(); }
    ui::Label* numberLbl() const { return numberLbl_.get(); }
    // The panel's labels by "leftLbl_%d" / "rightLbl_%d".
    ui::Label* panelLabel(const std::string& key) const;
    // What the panel does not show: name, masked mobile, user number, wealth points.
    const std::string& userInfoText(int index) const { return userInfo_[index]; }

    // Life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Regions; each answers the y where the next one starts.
    double drawNavView(double y);
    double drawTopView(double y);
    double drawCenterView(double y);

    // Requests.
    void leftBtnAction();
    void req_updateHomeInfo();
    void req_Banding();
    void req_checkVersion();
    void req_list();
    void req_changeMerchantNameResule();

    // Buttons.
    void bottomBtnAction(int tag);
    void bottomBarAction(int tag);
    void kejiaji();
    void caifuzhiListAction();
    void rightBtnAction();
    void posBingAlert();
    void uploadQueue();

    // State shown on the screen.
    void updateUserInfo();
    void updateHomeView();
    void updateMsgStatus(const ns::Value& userInfo);
    void setIconNumber();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

  private:
    void push(const ui::ViewControllerPtr& vc, bool animated = true);
    void refreshAnswer(const ns::Value& answer);

    std::string posCount_;
    VersionCheck versionCheck_;
    std::shared_ptr<ui::Label> lbl0_, lbl1_, lbl2_, lbl3_, lbl4_, lbl5_;
    std::shared_ptr<ui::View> bottomView_, centerView_;
    ns::Value xianzhitixianFlag_, MPOSisLoad_;
    int tradeListCount_ = 0;
    std::shared_ptr<ui::Button> msgBarBtn_, jiajiBtn_;
    std::shared_ptr<ui::ImageView> jiajiBg_, imgIconNumberBg_;
    std::shared_ptr<ui::Label> numberLbl_;
    std::map<std::string, std::shared_ptr<ui::Label>> panelLabels_;
    std::string userInfo_[4];
    std::shared_ptr<ui::View> hotlineView_;
};

}  // namespace app
