/*
 * Declares a form screen that acts as its own navigation-bar and text-field delegate: the field
 * callbacks reshape and filter the input, and addBankCardAction() reads it back, checks it and
 * stores it. The checks sit in a static function that uses no screen state, so they can be called
 * without a form.
 */
#pragma once
// Adds a payee (name and card number) to the current operation's book.

#include <memory>

#include "core/screens/BaseViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/TextField.h"

namespace transfer {

class AddPayeeViewController : public core::BaseViewController,
                               public core::NavBarBtnActionDelegate,
                               public ui::TextFieldDelegate {
  public:
    void viewDidLoad() override;

    ui::TextField* payeeNameTxt() const { return payeeNameTxt_.get(); }
    ui::TextField* payeeAccountTxt() const { return payeeAccountTxt_.get(); }

    void addBankCardAction();
    void leftBtnAction();
    void navBarLeftAction() override;
    void dismissKeyboard();

    bool textFieldShouldReturn(ui::TextField*) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& string) override;

    // The first failed check's message, "" when the payee may be saved.
    static std::string validate(const std::string& name, const std::string& account);

    static constexpr const char* kTitle = "添加常用收款人";
    static constexpr const char* kSave = "保存为常用收款人";
    // Stored as the opening bank of each payee saved here, since the form has no field for it.
    static constexpr const char* kUnknownBank = "未知开户行";
    static constexpr const char* kDuplicate = "该银行卡号已经存在，不能重复添加";
    static constexpr const char* kSaveFailed = "收款人保存失败，请稍后再试";

  private:
    // Null until viewDidLoad() creates them, which is why dismissKeyboard() tests both.
    std::shared_ptr<ui::TextField> payeeNameTxt_, payeeAccountTxt_;
    std::shared_ptr<ui::AlertView> alert_;
};

}  // namespace transfer
