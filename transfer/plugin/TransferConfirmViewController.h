#pragma once
// Lists a transfer or repayment order before it is paid by card, then opens the order
// confirmation.

#include <string>
#include <utility>
#include <vector>

#include "core/model/Transfer.h"
#include "core/screens/BaseViewController.h"

namespace transfer {

class TransferConfirmViewController : public core::BaseViewController {
  public:
    void viewDidLoad() override;

    const core::Transfer& transfer() const { return transfer_; }
    void setTransfer(core::Transfer t) { transfer_ = std::move(t); }
    const ns::Dictionary& confimDict() const { return confimDict_; }
    void setConfimDict(ns::Dictionary d) { confimDict_ = std::move(d); }

    void submitClicked();

    // The shown label/value pairs for the operation, empty values left out.
    static std::vector<std::pair<std::string, std::string>> rows(int gapiType,
                                                                 const core::Transfer& t);
    // The order kind for the operation ("" for other operations).
    static std::string orderKind(int gapiType);

    static constexpr const char* kTitle = "确认信息";

  private:
    core::Transfer transfer_;
    ns::Dictionary confimDict_;
};

}  // namespace transfer
