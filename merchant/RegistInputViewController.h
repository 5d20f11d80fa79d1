#pragma once
// Sign-up step 2, also the screen where a returning merchant completes missing account data.
// The form kind decides the rows, the checks and the request:
//   0 password pair                         -> "补全信息"
//   1 name, ID number                       -> "补全信息"
//   2 province, city                        -> "补全信息"
//   3 password pair, name, ID, province, city -> "BPOS_注册"
//   4 name, ID, province, city              -> "补全信息"
// A success opens the agreement and signature on the registration road.

#include <memory>
#include <optional>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "merchant/AreaPicker.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"

namespace merchant {

class RegistInputViewController : public core::UIViewControllerForTVP,
                                  public core::httpResponseDelegate,
                                  public core::navBarBtnForTVPDelegate,
                                  public ui::TextFieldDelegate,
                                  public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "填写资料";
    static constexpr int kSubmitTag = 11;

    RegistInputViewController();
    ~RegistInputViewController() override;

    int gDrawViewType() const { return gDrawViewType_; }
    void setGDrawViewType(int v) { gDrawViewType_ = v; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Fields the kind does not show are nullptr.
    ui::TextField* loginPwdTxt() const { return loginPwdTxt_.get(); }
    ui::TextField* confimPwdTxt() const { return confimPwdTxt_.get(); }
    ui::TextField* trueNameTxt() const { return trueNameTxt_.get(); }
    ui::TextField* idCardNoTxt() const { return idCardNoTxt_.get(); }
    ui::TextField* provinceTxt() const { return provinceTxt_.get(); }
    ui::TextField* cityTxt() const { return cityTxt_.get(); }
    ui::ScrollView* scrollView() const { return scrollView_.get(); }
    ui::Button* submitBtn() const { return submitBtn_.get(); }
    int pickFlag() const { return pickFlag_; }
    AreaPicker* areaPicker() const { return picker_.get(); }

    void submitAction();
    void loadPickerDataSource();
    void resignAll();

    // The first failing check's message for these values, nullopt when they may be sent.
    struct Values {
        std::string pwd, confirm, name, idNo, province, city;
    };
    static std::optional<std::string> firstFailure(int kind, const Values& v);

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;

  private:
    void buildView();
    void keyboardWillShow(const ns::Value& userInfo);
    void keyboardWillHide();
    void pickerDone(const std::string& province, const std::string& city);
    static std::string textOf(const std::shared_ptr<ui::TextField>& field);

    int gDrawViewType_ = 0;
    std::shared_ptr<ui::TextField> loginPwdTxt_, confimPwdTxt_, trueNameTxt_, idCardNoTxt_,
        provinceTxt_, cityTxt_;
    ui::TextField* activeField_ = nullptr;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Button> submitBtn_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    std::unique_ptr<AreaPicker> picker_;
    int pickFlag_ = 0;
    bool observingKeyboard_ = false;
};

}  // namespace merchant
