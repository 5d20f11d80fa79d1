#pragma once
// Results the payment plug-in reports to its caller. Every operation has an empty default body:
// a caller hears only the results it overrides.

#include <string>

#include "platform/foundation/Value.h"

namespace payment {

class TolvaneDelegate {
  public:
    virtual ~TolvaneDelegate() = default;
    virtual void payDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/,
                                         double /*payMoney*/, const std::string& /*apporderid*/) {}
    virtual void balanceDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/,
                                             double /*balance*/) {}
    virtual void bindBankCardDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/) {}
    virtual void transferDidFinishWithRescode(
        int /*rescode*/, const std::string& /*resmsg*/, const std::string& /*payerCardNo*/,
        const std::string& /*payeeCardNo*/, const std::string& /*payeeName*/,
        const std::string& /*transferMoney*/, const std::string& /*payMoney*/,
        const std::string& /*fee*/, const std::string& /*appOrderid*/) {}
    virtual void transferDidFinishWithResultDict(const ns::Dictionary& /*result*/) {}
    virtual void repaymentDidFinishWithRescode(
        int /*rescode*/, const std::string& /*resmsg*/, const std::string& /*payerCardNo*/,
        const std::string& /*payeeCardNo*/, const std::string& /*payeeName*/,
        const std::string& /*repaymentMoney*/, const std::string& /*payMoney*/,
        const std::string& /*fee*/, const std::string& /*appOrderid*/) {}
    virtual void repaymentDidFinishWithResultDict(const ns::Dictionary& /*result*/) {}
    virtual void getCardNoAndEQDeviceNoDidFinishWithRescode(int /*rescode*/,
                                                            const std::string& /*resmsg*/,
                                                            const std::string& /*bankCardNumber*/,
                                                            const std::string& /*EQDeviceNumber*/) {
    }
    // A reader-number read ended: 1 with the number when the user confirmed a read number,
    // 0 with empty texts when the user left the plug-in.
    virtual void getDeviceNumberDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/,
                                                     const std::string& /*deviceNumber*/) {}
    virtual void getIdCardAuthDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/) {
    }
    // Heard only by hosts of the bridge; no plug-in screen sends them.
    virtual void getCardNoDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/,
                                               const std::string& /*bankCardNumber*/) {}
    virtual void payHdDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/,
                                           double /*payMoney*/, const std::string& /*apporderid*/) {
    }
};

}  // namespace payment
