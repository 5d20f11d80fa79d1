#pragma once
// The first screen of the plug-in's transfer (operation 3) and repayment (operation 4): the
// payee's card (typed, swiped or chosen from the payee book), name and amount, and the limits
// and agreement-account lookups of the swipe screen. The platform's order request for this form
// is not part of this build: "下一步" checks the form and then says so instead of ordering.

#include <memory>
#include <string>

#include "core/model/Transfer.h"
#include "core/screens/BaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/AlertView.h"
#include "transfer/plugin/HistoryViewController.h"
#include "widgets/StyledTextFields.h"

namespace transfer {

class TransferFormViewController : public core::BaseViewController,
                                   public core::NavBarBtnActionDelegate,
                                   public HVCDelegate,
                                   public ui::TextFieldDelegate {
  public:
    TransferFormViewController() = default;
    ~TransferFormViewController() override;

    void viewDidLoad() override;

    // 3 transfer, 4 repayment (the plug-in operation when the form opened).
    int type() const { return type_; }

    void getCardNoBySwipe();
    void searchImprove();
    void searchAgreement();
    void didGetCardNo(const ns::Notification& note);
    void openPayeeBook();
    void selectedResponse(const core::Transfer& payee) override;
    void nextClicked();
    // After the platform accepted an order: the order confirmation.
    void openConfim(const core::Transfer& order, const std::string& payOrderId,
                    const ns::Dictionary& tableViewInfoDict, const std::string& codeSignStr);
    void navBarLeftAction() override;

    bool textFieldShouldReturn(ui::TextField*) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& string) override;
    void dismissKeyboard();

    widgets::TVTableTextField* accountTxt() const { return accountTxt_.get(); }
    widgets::TVTableTextField* nameTxt() const { return nameTxt_.get(); }
    widgets::TVTableTextField* amountTxt() const { return amountTxt_.get(); }

    // The first failed check's message, "" when the form is complete.
    std::string validate() const;

    static constexpr const char* kTransferTitle = "转账汇款";
    static constexpr const char* kRepaymentTitle = "信用卡还款";
    static constexpr const char* kNoOrder = "转账还款下单服务暂未开通，订单未提交";

  private:
    int type_ = 3;
    std::shared_ptr<widgets::TVTableTextField> accountTxt_, nameTxt_, amountTxt_;
    std::shared_ptr<ui::AlertView> alert_;
    bool observing_ = false;
};

}  // namespace transfer
