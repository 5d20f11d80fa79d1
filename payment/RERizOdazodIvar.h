#pragma once
// The bridge through which a merchant screen opens the payment plug-in: each operation builds
// the plug-in request, calls the entry and presents the plug-in's screens modally on the
// parent; the plug-in's results are relayed to the bridge's delegate and close the plug-in.
// The fixed values it sends are settings (defaults in the accessors below).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payment/TolvaneDelegate.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ViewController.h"

namespace payment {

class RERizOdazodIvar : public TolvaneDelegate,
                        public std::enable_shared_from_this<RERizOdazodIvar> {
  public:
    // Settings: "pluginAppSign", "pluginUserTicket", "pluginAgentNo", "merchantNo",
    // "pluginPartnerName", "pluginPartnerNameCard".
    static std::string pluginAppSign();
    static std::string userTicket();
    static std::string agentNo();
    static std::string partnerNo();

    // initWithParentViewController: (the parent is not owned).
    static std::shared_ptr<RERizOdazodIvar> create(const ui::ViewControllerPtr& parent);

    TolvaneDelegate* delegate() const { return delegate_; }
    // Not owned: the delegate clears itself (setDelegate(nullptr)) before it goes.
    void setDelegate(TolvaneDelegate* d) { delegate_ = d; }
    TolvaneEntry& entry() { return *entry_; }

    // The argument is not used: the plug-in reads with its own appSign.
    void getCardNoAndEQDeviceNoWithAppSign(const std::string& appSign);
    // The first two arguments are not used.
    void scanAndBindMPOS(const std::string& appSign, const std::string& agentNo,
                         const ns::Array& devices);
    void mPOSBalance(const std::string& appSign, const std::string& payeeNo,
                     const std::string& payeeName, const std::string& payeeSign,
                     const ns::Array& listSn);
    void mPOSPay(const std::string& appSign, const std::string& payeeNo,
                 const std::string& payeeName, const std::string& payeeSign,
                 const std::string& payMoney, bool isInputMoney, const ns::Array& listSn);
    // A confirmed order (the fields absent from the arguments are sent empty).
    struct Order {
        std::optional<std::string> appSign, appOrderID;
        double money = 0;
        std::vector<std::string> displayTitles, displayContents;
        std::optional<std::string> addInfo, payeeNo, payeeName, payeeSign, backUrl, cardType;
    };
    void payWECAppSign(const Order& order, const ns::Dictionary& infoDict);
    void payWithAppSign(const Order& order);
    void payWithHD(const Order& order);
    void queryBalanceWithAppSign(const std::optional<std::string>& appSign,
                                 const std::optional<std::string>& payeeNo,
                                 const std::optional<std::string>& payeeName,
                                 const std::optional<std::string>& payeeSign);
    void transferWithAppSign(const std::optional<std::string>& appSign,
                             const std::optional<std::string>& payeeNo,
                             const std::optional<std::string>& payeeName,
                             const std::optional<std::string>& payeeSign,
                             const std::optional<std::string>& backUrl,
                             const std::optional<std::string>& appOrderid,
                             const std::optional<std::string>& addInfo);
    void repaymentWithAppSign(const std::optional<std::string>& appSign,
                              const std::optional<std::string>& payeeNo,
                              const std::optional<std::string>& payeeName,
                              const std::optional<std::string>& payeeSign,
                              const std::optional<std::string>& backUrl,
                              const std::optional<std::string>& addInfo);
    void getCardNoWithAppSign(const std::string& appSign);

    // The JSON text an operation last handed to the entry (for hosts and tests).
    const std::string& lastRequest() const { return lastRequest_; }

    // Relayed callbacks: passed on to the delegate, then the plug-in is closed.
    void payDidFinishWithRescode(int rescode, const std::string& resmsg, double payMoney,
                                 const std::string& apporderid) override;
    void balanceDidFinishWithRescode(int rescode, const std::string& resmsg,
                                     double balance) override;
    void transferDidFinishWithRescode(int rescode, const std::string& resmsg,
                                      const std::string& payerCardNo,
                                      const std::string& payeeCardNo, const std::string& payeeName,
                                      const std::string& transferMoney, const std::string& payMoney,
                                      const std::string& fee,
                                      const std::string& appOrderid) override;
    void repaymentDidFinishWithRescode(int rescode, const std::string& resmsg,
                                       const std::string& payerCardNo,
                                       const std::string& payeeCardNo, const std::string& payeeName,
                                       const std::string& repaymentMoney,
                                       const std::string& payMoney, const std::string& fee,
                                       const std::string& appOrderid) override;
    void getDeviceNumberDidFinishWithRescode(int rescode, const std::string& resmsg,
                                             const std::string& deviceNumber) override;
    void getCardNoAndEQDeviceNoDidFinishWithRescode(int rescode, const std::string& resmsg,
                                                    const std::string& bankCardNumber,
                                                    const std::string& EQDeviceNumber) override;
    void getCardNoDidFinishWithRescode(int rescode, const std::string& resmsg,
                                       const std::string& bankCardNumber) override;
    void payHdDidFinishWithRescode(int rescode, const std::string& resmsg, double payMoney,
                                   const std::string& apporderid) override;
    // Leaves the plug-in on screen.
    void bindBankCardDidFinishWithRescode(int, const std::string&) override {}

  private:
    RERizOdazodIvar() = default;
    std::string json(const ns::Dictionary& request);
    void present(const TolvaneEntry::NavPtr& nav);
    void dismiss();
    ns::Dictionary orderRequest(const Order& order, bool withCardType);
    static ns::Dictionary transferRequest(const std::optional<std::string>& appSign,
                                          const std::optional<std::string>& payeeNo,
                                          const std::optional<std::string>& payeeName,
                                          const std::optional<std::string>& payeeSign,
                                          const std::optional<std::string>& backUrl,
                                          const std::optional<std::string>& appOrderid,
                                          const std::optional<std::string>& addInfo);

    std::weak_ptr<ui::ViewController> parent_;
    std::shared_ptr<TolvaneEntry> entry_;
    TolvaneDelegate* delegate_ = nullptr;
    std::string lastRequest_;
};

}  // namespace payment
