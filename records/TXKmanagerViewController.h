#pragma once
// Withdrawal cards: one row per card, the default card marked; a row opens the card, the right
// button adds one. Screens that change a card set isLoadList and pop back here.

#include <memory>
#include <vector>

#include "core/model/KVModel.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class TXKmanagerViewController : public core::UIViewControllerForTVP,
                                 public core::navBarBtnForTVPDelegate,
                                 public core::httpResponseDelegate {
  public:
    static constexpr const char* kTitle = "提现账户";
    static constexpr const char* kListType = "BPOS_提现账户_列表";
    static constexpr int kClosingAlertTag = 1;

    TXKmanagerViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Load the list when the screen appears.
    bool isLoadList() const { return isLoadList_; }
    void setIsLoadList(bool v) { isLoadList_ = v; }

    void req_txklist();
    void drawView(const ns::Value& answer);
    void btnAction(ui::Control* sender);

    // "%@(尾号%@)%@": bank, last four digits, card kind.
    static std::string rowTitle(const core::KVModel& card);

    void navBarLeftBtnForTVPAction() override;
    void navBarRightBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    const std::vector<std::shared_ptr<core::KVModel>>& listArray() const { return listArray_; }
    ui::ScrollView* scrollView() const { return scrollView_.get(); }

  private:
    bool isLoadList_ = false;
    std::vector<std::shared_ptr<core::KVModel>> listArray_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::AlertView> alert_;
};

}  // namespace records
