#pragma once
// A transfer or repayment order: payer, payee, bank, amounts in yuan (double: single precision
// loses cents above 131,072 yuan), fee and total. Payee-book rows of the store come back as
// Transfer records with payeeName, payeeAccount and payeeOpenBank. Texts start unset.

#include <optional>
#include <string>
#include <utility>

namespace core {

class Transfer {
  public:
    using Text = std::optional<std::string>;

    const Text& payeeName() const { return payeeName_; }
    void setPayeeName(Text v) { payeeName_ = std::move(v); }
    const Text& payeeAccount() const { return payeeAccount_; }  // payee card number
    void setPayeeAccount(Text v) { payeeAccount_ = std::move(v); }
    const Text& payeeOpenBank() const { return payeeOpenBank_; }  // payee bank name
    void setPayeeOpenBank(Text v) { payeeOpenBank_ = std::move(v); }
    const Text& payeePhone() const { return payeePhone_; }
    void setPayeePhone(Text v) { payeePhone_ = std::move(v); }
    const Text& payerName() const { return payerName_; }
    void setPayerName(Text v) { payerName_ = std::move(v); }
    const Text& payerPhone() const { return payerPhone_; }
    void setPayerPhone(Text v) { payerPhone_ = std::move(v); }
    const Text& transferSpeed() const { return transferSpeed_; }  // arrival-speed code
    void setTransferSpeed(Text v) { transferSpeed_ = std::move(v); }
    const Text& orderId() const { return orderId_; }  // the server's order number
    void setOrderId(Text v) { orderId_ = std::move(v); }
    const Text& transtype() const { return transtype_; }  // "transfer", "payments", ...
    void setTranstype(Text v) { transtype_ = std::move(v); }
    const Text& arrivedesc() const { return arrivedesc_; }  // arrival text
    void setArrivedesc(Text v) { arrivedesc_ = std::move(v); }
    double amount() const { return amount_; }  // transfer or repayment money
    void setAmount(double v) { amount_ = v; }
    double fee() const { return fee_; }
    void setFee(double v) { fee_ = v; }
    double totalAmount() const { return totalAmount_; }  // charged to the payer's card
    void setTotalAmount(double v) { totalAmount_ = v; }

    bool operator==(const Transfer&) const;

  private:
    Text payeeName_, payeeAccount_, payeeOpenBank_, payeePhone_, payerName_, payerPhone_,
        transferSpeed_, orderId_, transtype_, arrivedesc_;
    double amount_ = 0;
    double fee_ = 0;
    double totalAmount_ = 0;
};

}  // namespace core
