#pragma once
// "输入升级码": the merchant enters the upgrade code the platform handed over for one product
// line; an accepted code marks the merchant's state flags and the product's raised flag, and
// leads on to the limit-raise review while photos are still due, else back.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "widgets/StyledTextFields.h"

namespace merchant {

class SJVerifyPersonalViewController : public core::UIViewControllerForTVP,
                                       public core::httpResponseDelegate,
                                       public core::navBarBtnForTVPDelegate,
                                       public ui::TextFieldDelegate,
                                       public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "输入升级码";
    static constexpr const char* kQuery = "BPOS_验证升级码_整合版";
    static constexpr const char* kAccepted = "您的升级码输入成功,请继续完成后续提额流程";
    static constexpr int kSubmitTag = 11;
    static constexpr int kAcceptedAlertTag = 1;
    static constexpr int kPanelButtonTag = 31;

    SJVerifyPersonalViewController();

    void viewDidLoad() override;

    // The product line of the code ("ZoriziZAD", "Zephra刷", "" for none), sent as "@备注1".
    const std::string& shengjimaType() const { return shengjimaType_; }
    void setShengjimaType(std::string v) { shengjimaType_ = std::move(v); }
    widgets::TVTableTextField* sjmTxt() const { return sjmTxt_.get(); }
    ui::Label* headLblCenter() const { return headLblCenter_.get(); }

    void drawView();
    void validateSJMAction();
    // The "special merchant" panel; nothing on this screen opens it.
    void refreshAction();
    void finshAction();
    void btnOkAction();
    void dismissKeyboard();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void navBarLeftBtnForTVPAction() override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& typed) override;
    bool textFieldShouldReturn(ui::TextField*) override;
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;

  private:
    std::string shengjimaType_;
    std::string s4_, s5_;
    std::shared_ptr<widgets::TVTableTextField> sjmTxt_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    std::shared_ptr<ui::ImageView> headImgeView_;
    std::shared_ptr<ui::Label> headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_, bodyLbl2_,
        succRightLbl1_, succRightLbl2_;
    std::shared_ptr<ui::View> succView_;
};

}  // namespace merchant
