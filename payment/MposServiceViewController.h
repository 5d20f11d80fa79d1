#pragma once
// The merchant's Bluetooth reader menu: payment and balance enquiry. Each button asks which
// readers the account has bound, then opens the payment plug-in with them.

#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "payment/TolvaneDelegate.h"
#include "platform/uikit/Button.h"

namespace payment {

class MposServiceViewController : public core::UIViewControllerForTVP,
                                  public core::httpResponseDelegate,
                                  public core::navBarBtnForTVPDelegate,
                                  public TolvaneDelegate {
  public:
    static constexpr const char* kTitle = "MPOS服务";
    static constexpr const char* kQuery = "查询绑定小蜂鸟";

    MposServiceViewController();

    void viewDidLoad() override;

    const std::string& tradeType() const { return tradeType_; }
    void setTradeType(std::string v) { tradeType_ = std::move(v); }
    const ns::Array& listArray() const { return listArray_; }

    void pay(ui::Control* sender);
    void queryBalance(ui::Control* sender);
    void req_getDeviceInfo();
    void openPay();
    void openBalance();
    // The reader list handed to the plug-in, one "mpos" entry per bound row.
    ns::Array readerList() const;

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

    ui::Button* payBtn() const { return payBtn_.get(); }
    ui::Button* balanceBtn() const { return balanceBtn_.get(); }

  private:
    std::string tradeType_;
    ns::Array listArray_;
    std::shared_ptr<ui::Button> payBtn_, balanceBtn_;
};

}  // namespace payment
