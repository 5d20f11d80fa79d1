#pragma once
// The recipient step of the transfer road: shows the order's payee and goes on to the bank-name
// screen when the payee's bank is not known, else to the order listing before payment.

#include <string>

#include "core/model/Transfer.h"
#include "core/screens/BaseViewController.h"

namespace transfer {

class TransferRecipientViewController : public core::BaseViewController {
  public:
    void viewDidLoad() override;

    const core::Transfer& transfer() const { return transfer_; }
    void setTransfer(core::Transfer t) { transfer_ = std::move(t); }
    const ns::Dictionary& tableViewInfoDict() const { return tableViewInfoDict_; }
    void setTableViewInfoDict(ns::Dictionary d) { tableViewInfoDict_ = std::move(d); }
    const std::string& codeSignStr() const { return codeSignStr_; }
    void setCodeSignStr(std::string s) { codeSignStr_ = std::move(s); }

    void nextClicked();

    static constexpr const char* kTitle = "收款人信息";

  private:
    core::Transfer transfer_;
    ns::Dictionary tableViewInfoDict_;
    std::string codeSignStr_;
};

}  // namespace transfer
