#pragma once
// Adding a withdrawal account: a personal bank card (segment 0) or a corporate account
// (segment 1, after the business-licence review has passed; it then goes through a review of
// its own).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/TextField.h"

namespace records {

class TXKaddViewController : public core::UIViewControllerForTVP,
                             public core::navBarBtnForTVPDelegate,
                             public core::httpResponseDelegate,
                             public ui::TextFieldDelegate,
                             public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "添加银行卡";
    static constexpr const char* kPersonalType = "BPOS_提现账户_添加";
    static constexpr const char* kCorporateType = "BPOS_对公账户_添加";
    enum Segment { kPersonal = 0, kCorporate = 1 };

    TXKaddViewController();
    ~TXKaddViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void btnAction(ui::Control* sender);
    void selectAction(ui::Control* sender);
    void req_addBankCard();
    // The first failing check's message, nothing when the form may be sent.
    std::optional<std::string> validationProblem() const;
    void dismissKeyboard();
    void keyboardWasShown();
    void keyboardWillBeHidden();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;

    ui::SegmentedControl* selectMent() const { return selectMent_.get(); }
    ui::TextField* bankCardNoTxt() const { return bankCardNoTxt_.get(); }
    ui::TextField* publicCardNameTxt() const { return publicCardNameTxt_.get(); }
    ui::TextField* publicKHHNameTxt() const { return publicKHHNameTxt_.get(); }
    ui::Label* lbl1() const { return lbl1_.get(); }
    ui::View* View1() const { return View1_.get(); }
    ui::ScrollView* myScrollView() const { return myScrollView_.get(); }

  private:
    std::shared_ptr<ui::SegmentedControl> selectMent_;
    std::shared_ptr<ui::TextField> bankCardNoTxt_, publicCardNameTxt_, publicKHHNameTxt_;
    std::shared_ptr<ui::Label> publicCareNameTSLab_, lbl1_, lbl2_, lbl3_;
    std::shared_ptr<ui::View> View1_;
    std::shared_ptr<ui::ImageView> imgView1_;
    std::shared_ptr<ui::Button> nextBtn_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
    ui::TextField* activeField_ = nullptr;
    ui::Rect inputViewFrame_;
};

}  // namespace records
