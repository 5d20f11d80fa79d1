#pragma once
// A credit-card number typed before the personal limit-raise photos are taken.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"

namespace transfer {

class CreditCardViewController : public core::UIViewControllerForTVP,
                                 public core::navBarBtnForTVPDelegate,
                                 public ui::TextFieldDelegate {
  public:
    void viewDidLoad() override;

    ui::TextField* creditCardText() const { return creditCardText_.get(); }
    ui::Button* nextBtn() const { return nextBtn_.get(); }
    int takePhotoType() const { return takePhotoType_; }
    void setTakePhotoType(int t) { takePhotoType_ = t; }

    void nextAction();
    void navBarLeftBtnForTVPAction() override;
    void dismissKeyBoard();
    bool textField(ui::TextField* field, ns::Range range, const std::string& string) override;

    static constexpr const char* kTitle = "提交资料";

  private:
    std::shared_ptr<ui::TextField> creditCardText_;
    std::shared_ptr<ui::Button> nextBtn_;
    int takePhotoType_ = 0;
};

}  // namespace transfer
