#pragma once
// The payee card's issuing bank, typed when a transfer order lacks it, before the order
// confirmation.

#include <memory>
#include <optional>
#include <string>

#include "core/model/Transfer.h"
#include "core/screens/BaseViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/ScrollView.h"

namespace transfer {

class TransferOpenBankViewController : public core::BaseViewController,
                                       public ui::TextFieldDelegate {
  public:
    ~TransferOpenBankViewController() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const core::Transfer& transfer() const { return transfer_; }
    void setTransfer(core::Transfer t) { transfer_ = std::move(t); }
    const ns::Dictionary& tableViewInfoDict() const { return tableViewInfoDict_; }
    void setTableViewInfoDict(ns::Dictionary d) { tableViewInfoDict_ = std::move(d); }
    const std::string& codeSignStr() const { return codeSignStr_; }
    void setCodeSignStr(std::string s) { codeSignStr_ = std::move(s); }
    ui::TextField* openBankTxt() const { return openBankTxt_.get(); }
    ui::ScrollView* scrollView() const { return scrollView_.get(); }

    void submitClicked();
    // The keyboard's height becomes the scroll view's bottom inset while it is up.
    void keyboardWasShown(const ns::Value& userInfo);
    void keyboardWillBeHidden();
    void dismissKeyboard();
    bool textFieldShouldReturn(ui::TextField*) override;
    void textFieldDidBeginEditing(ui::TextField* f) override { activeField_ = f; }
    void textFieldDidEndEditing(ui::TextField*) override { activeField_ = nullptr; }

    static constexpr const char* kTitle = "填写开户银行";

  private:
    core::Transfer transfer_;
    ns::Dictionary tableViewInfoDict_;
    std::string codeSignStr_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> openBankTxt_;
    ui::TextField* activeField_ = nullptr;
    std::shared_ptr<ui::AlertView> alert_;
};

}  // namespace transfer
