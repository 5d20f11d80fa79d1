#pragma once
// The acquiring screen: the merchant chooses how the customer pays the amount, by card
// through the platform's own payment plug-in or through wallet pay; either way the screen
// first asks the server for an order number.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "payment/TolvaneEntry.h"
#include "platform/uikit/TextField.h"

namespace payment {

class CollectionViewController : public core::UIViewControllerForTVP,
                                 public core::navBarBtnForTVPDelegate,
                                 public core::httpResponseDelegate,
                                 public ui::TextFieldDelegate {
  public:
    static constexpr const char* kTitle = "收单";

    CollectionViewController();
    ~CollectionViewController() override;

    void viewDidLoad() override;

    double amount() const { return amount_; }
    void setAmount(double a) { amount_ = a; }
    const std::string& payType() const { return payType_; }
    void setPayType(std::string t) { payType_ = std::move(t); }

    void shuaikaAction();
    void weixinAction();
    void tvPay(const std::string& orderNo);
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary&, const ns::Dictionary&) override {}
    void navBarLeftBtnForTVPAction() override;
    bool textFieldShouldBeginEditing(ui::TextField*) override { return false; }
    // A plug-in result of any kind: the plug-in goes.
    void pluginFinished();

    ui::TextField* sjmTxt() const { return sjmTxt_.get(); }
    TolvaneEntry* tvEntry() const { return tvEntry_.get(); }
    // The wallet-pay link of the last wallet order (its application key included).
    const std::string& walletLink() const { return walletLink_; }
    // The link's query for an order: signed with SHA-1 over the fields.
    static std::string makeWalletLink(const std::string& appId, const std::string& appKey,
                                      const std::string& nonce, const std::string& orderNo,
                                      const std::string& timestamp);

  private:
    bool checkAmount(bool fromText);
    void send(ns::Dictionary fields, const std::string& type);
    double amount_ = 0;
    std::string payType_;
    std::shared_ptr<ui::TextField> sjmTxt_;
    std::unique_ptr<TolvaneEntry> tvEntry_;
    std::shared_ptr<TolvaneDelegate> listener_;
    std::string walletLink_;
};

}  // namespace payment
