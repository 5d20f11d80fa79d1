#pragma once
// A transfer or repayment order: payer, payee, bank, amounts (yuan, single precision as the
// order keeps them), fee and total. Payee-book rows of the store come back as Transfer records
// with payeeName, payeeAccount and payeeOpenBank. Texts start unset.

#include <optional>
#include <string>
#include <utility>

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
    float amount() const { return amount_; }  // transfer or repayment money
    void setAmount(float v) { amount_ = v; }
    float fee() const { return fee_; }
    void setFee(float v) { fee_ = v; }
    float totalAmount() const { return totalAmount_; }  // charged to the payer's card
    void setTotalAmount(float v) { totalAmount_ = v; }

    bool operator==(const Transfer&) const;

  private:
    Text payeeName_, payeeAccount_, payeeOpenBank_, payeePhone_, payerName_, payerPhone_,
        transferSpeed_, orderId_, transtype_, arrivedesc_;
    float amount_ = 0;
    float fee_ = 0;
    float totalAmount_ = 0;
};
