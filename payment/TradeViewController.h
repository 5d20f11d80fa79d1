#pragma once
// The trade query form of the plug-in (reached only from an outside host). Its fields cannot be
// edited and it sends nothing: "确定" opens the sample list.

#include <memory>

#include "core/screens/BaseViewController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"
#include "widgets/StyledTextFields.h"

namespace payment {

class TradeViewController : public core::BaseViewController, public ui::TextFieldDelegate {
  public:
    static constexpr const char* kTitle = "交易查询";

    void viewDidLoad() override;

    bool textFieldShouldBeginEditing(ui::TextField*) override { return false; }
    bool textFieldShouldReturn(ui::TextField*) override;
    void dismissKeyboard();
    void submitClicked();
    // The optional left button: leaves the plug-in.
    void leftBtnCallback();

    widgets::TVTableTextField* numberTxt() const { return numberTxt_.get(); }
    widgets::TVTableTextField* tradeTypeTxt() const { return tradeTypeTxt_.get(); }
    widgets::TVTableTextField* beginDateTxt() const { return beginDateTxt_.get(); }
    widgets::TVTableTextField* endDateTxt() const { return endDateTxt_.get(); }
    ui::Button* submitBtn() const { return submitBtn_.get(); }

    // The bar of both trade screens: the logo or the title, and the host's left button.
    static void styleBar(core::BaseViewController& screen, std::function<void()> left);

  private:
    std::shared_ptr<widgets::TVTableTextField> numberTxt_, tradeTypeTxt_, beginDateTxt_,
        endDateTxt_;
    std::shared_ptr<ui::Button> submitBtn_;
};

}  // namespace payment
