/*
 * Declares the form together with the values its caller must supply. Mode and device number have
 * to be set before the view loads, because they are read only while the controls are built. From
 * then on taps, answers and timer ticks enter through the public actions and delegate overrides,
 * and all of them work on the private counters, timers and tag below.
 */
#pragma once
// Asks the server for a counter terminal's activation code (mode "B") or cancellation code
// (mode "J") and counts 60 seconds down on the button before it may be asked again.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"

namespace reader {

// The screen is its own delegate for the navigation bar, HTTP answers, gesture and text field.
class BangDingPOSViewController : public core::UIViewControllerForTVP,
                                  public core::navBarBtnForTVPDelegate,
                                  public core::httpResponseDelegate,
                                  public ui::GestureRecognizerDelegate,
                                  public ui::TextFieldDelegate {
  public:
    // The button tags double as the request kind kept in flag_, so they must differ from each
    // other and from its initial 0.
    static constexpr int kActivationTag = 11;
    static constexpr int kCancellationTag = 21;
    static constexpr int kCountdownSeconds = 60;
    static constexpr const char* kActivationTitle = "点击获取激活码";
    static constexpr const char* kCancellationTitle = "点击获取注销码";
    // Each break is a backslash followed by the letter n, not a newline character; the text goes
    // through reader::withLineBreaks before it is displayed.
    static constexpr const char* kRules =
        "1.每台POS每个月只能绑定一次。\\n2.绑定的POS每个月只能解绑一次。\\n"
        "3.只能解绑当月没有做过交易的POS。";

    BangDingPOSViewController();
    ~BangDingPOSViewController() override;

    void viewDidLoad() override;

    // ---- outlets and fields ----
    std::shared_ptr<ui::Label> phoneLab() const { return phoneLab_; }
    std::shared_ptr<ui::TextField> sbCodeField() const { return sbCodeField_; }
    std::shared_ptr<ui::Button> getCodeBtn() const { return getCodeBtn_; }
    std::shared_ptr<ui::Button> getZXCodeBtn() const { return getZXCodeBtn_; }
    std::shared_ptr<ui::Label> jhCodeLab() const { return jhCodeLab_; }
    int i() const { return i_; }
    int p() const { return p_; }
    int flag() const { return flag_; }
    // The device number preset by the terminal list.
    const std::string& SBNum() const { return SBNum_; }
    // Has an effect on the form only before viewDidLoad; a non-empty number also locks the field.
    void setSBNum(const std::string& v) { SBNum_ = v; }
    // "B" bind, "J" unbind.
    std::string BJFlag() const { return BJFlag_; }
    void setBJFlag(const std::string& v) { BJFlag_ = v; }

    // ---- actions ----
    void getJHCodeAction(ui::Control* sender);
    void timerAction();
    void ZXtimerAction();
    void doSingleTap();
    void dismissKeyboard();

    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& string) override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;

  private:
    std::shared_ptr<ui::Button> codeButton(int tag, const std::string& title, double y);
    void tick(int& counter, std::shared_ptr<ns::Timer>& timer, ui::Button* button,
              const char* idleTitle);

    std::shared_ptr<ui::Label> phoneLab_;
    std::shared_ptr<ui::TextField> sbCodeField_;
    // Just one of these two buttons is created, so the other stays null and its users must check.
    std::shared_ptr<ui::Button> getCodeBtn_;
    std::shared_ptr<ui::Button> getZXCodeBtn_;
    std::shared_ptr<ui::Label> jhCodeLab_;
    // Seconds left for activation (i_) and cancellation (p_), each paired with its own timer
    // below.
    int i_ = 0;
    int p_ = 0;
    std::shared_ptr<ns::Timer> timer_;
    std::shared_ptr<ns::Timer> zxtimer_;
    // Tag of the last button tapped, 0 before the first tap.
    int flag_ = 0;
    std::string SBNum_;
    std::string BJFlag_;
    std::shared_ptr<ui::GestureRecognizer> tap_;
};

}  // namespace reader
