#pragma once
// Opened instead of the swipe screen when no headset-jack reader is saved: the merchant types
// the reader's number (10 to 12 characters), the screen checks it, finds the drivers for its
// prefix (fetching the driver list when none is stored) and opens the swipe screen with that
// reader as the only, current one.

#include <memory>
#include <string>
#include <vector>

#include "core/model/Driver.h"
#include "core/request/HttpConnDelegate.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/BaseViewController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"

namespace payment {

class EnterNumberViewController : public core::BaseViewController,
                                  public core::NavBarBtnActionDelegate,
                                  public ui::TextFieldDelegate {
  public:
    static constexpr const char* kTitle = "请输入刷卡器编号";

    EnterNumberViewController();
    ~EnterNumberViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    double amount() const { return amount_; }
    void setAmount(double a) { amount_ = a; }
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string id) { payOrderId_ = std::move(id); }

    void verifyNumberClick(ui::Control* sender);
    void verifySucc(std::vector<core::Driver> drivers);
    void showNumberPosition() { showImg(); }
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);
    // From a numeric key pad: the whole text.
    void didKeyPressed(const std::string& text);
    void navBarLeftBtnForTVPAction() override;
    void navBarLeftAction() override;
    // Leaves by operation.
    void back();
    bool textField(ui::TextField*, ns::Range range, const std::string&) override;

    ui::Label* hintLbl() const { return hintLbl_.get(); }
    ui::Button* positionBtn() const { return positionBtn_.get(); }
    ui::TextField* numberTextField() const { return numberTextField_.get(); }

  private:
    void hideOverlay();
    double amount_ = 0;
    std::string payOrderId_;
    std::shared_ptr<ui::Label> hintLbl_;
    std::shared_ptr<ui::Button> positionBtn_;
    std::shared_ptr<ui::TextField> numberTextField_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    core::TolvaneApi api_;
};

}  // namespace payment
