#pragma once
// One withdrawal card: its picture, and buttons to make it the default card, delete it or see
// its withdrawals.

#include <memory>

#include "core/model/KVModel.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Label.h"

namespace records {

class TXKdetailViewController : public core::UIViewControllerForTVP,
                                public core::navBarBtnForTVPDelegate,
                                public core::httpResponseDelegate {
  public:
    static constexpr const char* kTitle = "提现账户";
    static constexpr const char* kDefaultType = "BPOS_提现账户_默认";
    static constexpr const char* kDeleteType = "BPOS_提现账户_删除";
    enum AlertTag { kDeleteAlertTag = 1, kDefaultAlertTag = 2 };

    TXKdetailViewController();

    void viewDidLoad() override;

    std::shared_ptr<core::KVModel> kv() const { return kv_; }
    void setKv(std::shared_ptr<core::KVModel> kv) { kv_ = std::move(kv); }

    void drawView();
    void defaultAction();
    void delAction();
    void mesAction();
    void req_default();
    void req_del();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    ui::View* succView() const { return succView_.get(); }
    ui::Label* succView_cardNoLbl() const { return cardNoLbl_.get(); }

  private:
    void confirm(const std::string& message, const std::string& yes, int tag);
    void send(const char* type);

    std::shared_ptr<core::KVModel> kv_;
    std::shared_ptr<ui::View> succView_;
    std::shared_ptr<ui::Label> cardNoLbl_, nameLbl_, bankNameLbl_;
    std::shared_ptr<ui::AlertView> alert_;
};

}  // namespace records
