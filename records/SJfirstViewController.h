#pragma once
// "填写商户信息": step 1 of the limit raise, the receipt name, the business address and the
// months at that address.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"
#include "records/FormViews.h"

namespace records {

class SJfirstViewController : public core::UIViewControllerForTVP,
                              public core::httpResponseDelegate,
                              public core::navBarBtnForTVPDelegate,
                              public ui::TextFieldDelegate,
                              public ui::GestureRecognizerDelegate {
  public:
    SJfirstViewController();
    ~SJfirstViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void submitAction();
    void dismissKeyboard();
    void keyboardWasShown(const ns::Value& userInfo);
    void keyboardWillBeHidden(const ns::Value& userInfo);

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary&, const ns::Dictionary&) override {}
    void navBarLeftBtnForTVPAction() override;
    void alertView(ui::AlertView*, long) override {}

    void textFieldDidBeginEditing(ui::TextField* field) override { activeField_ = field; }
    void textFieldDidEndEditing(ui::TextField*) override { activeField_ = nullptr; }
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& replacement) override;
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;

    ui::TextField* infoTxt1() const { return infoTxt1_.get(); }
    ui::TextField* infoTxt2() const { return infoTxt2_.get(); }
    ui::TextField* infoTxt3() const { return infoTxt3_.get(); }

    static constexpr const char* kTitle = "填写商户信息";
    static constexpr const char* kInterface = "商户_经营信息";
    static constexpr int kSubmitTag = 11;

  private:
    std::shared_ptr<ui::TextField> infoTxt1_, infoTxt2_, infoTxt3_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    ui::TextField* activeField_ = nullptr;
    KeyboardObserver keyboard_;
};

}  // namespace records
