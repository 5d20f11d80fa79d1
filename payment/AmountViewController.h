#pragma once
// The calculator keypad on which the merchant types a payment's amount: sums and products of
// decimal amounts, shown with their value while typed, checked against a minimum and the
// host's maximum, then handed to the collection screen.

#include <memory>
#include <string>
#include <vector>

#include "core/screens/BaseViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"

namespace payment {

class AmountViewController : public core::BaseViewController,
                             public core::NavBarBtnActionDelegate,
                             public ui::AlertViewDelegate,
                             public ui::TextFieldDelegate {
  public:
    static constexpr const char* kTitle = "输入金额";
    // The smallest amount in cents.
    static constexpr long long kMinimumCents = 2;

    AmountViewController();
    ~AmountViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    // A key by its title: "0" to "9", ".", "+", "x".
    void keyClicked(const std::string& title);
    void cancelClicked();
    void clearClicked();
    void confirmClicked();
    // The value of an expression ("x" for times); 0 for one that does not evaluate.
    double calculate(const std::string& expression);
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void navBarLeftBtnForTVPAction() override;
    void leftBtnCallback();
    void rightBtnCallback();
    bool textFieldShouldBeginEditing(ui::TextField*) override { return false; }

    double amount() const { return amount_; }
    const std::string& expressionBuf() const { return expressionBuf_; }
    const std::string& lastAmount() const { return lastAmount_; }
    ui::TextField* amtTextField() const { return amtTextField_.get(); }
    ui::Label* expressionLbl() const { return expressionLbl_.get(); }
    ui::Button* keyButton(const std::string& title) const;

  private:
    void show();
    void leave(int code);
    double amount_ = 0;
    std::string expressionBuf_, lastAmount_;
    std::shared_ptr<ui::TextField> amtTextField_;
    std::shared_ptr<ui::Label> expressionLbl_;
    std::vector<std::shared_ptr<ui::Button>> keys_;
};

}  // namespace payment
