#pragma once
// Withdrawal of settled funds: the overview answer its opener handed over (withdrawable amount,
// the withdrawal cards, the automatic-withdrawal state), a card picker and an amount, the order
// "BPOS_提现_任务" and then the result screen. One tap places one order: the button stays off
// until the answer or the failure is back.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"
#include "widgets/CustomPicker.h"

namespace transfer {

class TQHKViewController : public core::UIViewControllerForTVP,
                           public core::httpResponseDelegate,
                           public core::navBarBtnForTVPDelegate,
                           public ui::TextFieldDelegate,
                           public ui::GestureRecognizerDelegate,
                           public widgets::CustomPickerDelegate {
  public:
    static constexpr const char* kTitle = "提取货款";
    static constexpr const char* kWithdrawQuery = "BPOS_提现_任务";
    static constexpr const char* kSwitchQuery = "T2提现开关";
    static constexpr const char* kCancelPhotoQuery = "恶意取消拍照";
    static constexpr const char* kOverviewQuery = "提取货款";
    static constexpr int kNextTag = 11;
    static constexpr int kCancelPhotoAlertTag = 789;

    TQHKViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Optional hint shown under the form (null or empty: hidden).
    ns::Value juzi1() const { return juzi1_; }
    void setJuzi1(ns::Value v) { juzi1_ = std::move(v); }
    // The whole withdrawal-overview answer.
    ns::Dictionary responseResult() const { return responseResult_; }
    void setResponseResult(ns::Dictionary v) { responseResult_ = std::move(v); }

    // Control actions.
    void btnAction(ui::Control* sender);
    void req_zidongtixian(ui::Control* sender);
    void tishiClick(ui::Control* sender);
    void txSearchAction(ui::Control* sender);
    // Requests.
    void req_tx();
    void req_CancellTakePhoto();
    void req_list();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;
    void getSelectedRow(const std::string& row, long index) override;
    void dismissKeyboard();

    // "%@(%@)" of the bank name and the card number's last four.
    static std::string pickerEntry(const ns::Value& cardRow);
    // At least 10 yuan, at most two decimals, at most one point.
    static bool isValidAmount(const std::string& amount);

    // Views and state.
    ui::TextField* cardTxt() const { return cardTxt_.get(); }
    ui::TextField* moneyTxt() const { return moneyTxt_.get(); }
    ui::Label* lbl1() const { return lbl1_.get(); }
    ui::Label* money1Lbl() const { return money1Lbl_.get(); }
    ui::Label* money2Lbl() const { return money2Lbl_.get(); }
    ui::Label* money3Lbl() const { return money3Lbl_.get(); }
    ui::Label* juzi() const { return juzi_.get(); }
    ui::Label* tishiLbl() const { return tishiLbl_.get(); }
    ui::Button* nextBtn() const { return nextBtn_.get(); }
    ui::Button* switchBtn() const { return switchBtn_.get(); }
    ui::Button* tishiBtn() const { return tishiBtn_.get(); }
    ui::ScrollView* myScrollView() const { return myScrollView_.get(); }
    widgets::CustomPicker* customPicker() const { return customPicker_.get(); }
    const std::optional<ns::Dictionary>& cardDict() const { return cardDict_; }
    const std::vector<std::string>& pickerArray() const { return pickerArray_; }
    const std::string& isTakePhoto() const { return isTakePhoto_; }
    int switchFlag() const { return switchFlag_; }

  private:
    std::shared_ptr<ui::Button> button(const ui::Rect& frame, const std::string& title,
                                       void (TQHKViewController::*action)(ui::Control*));
    void setCards(const ns::Value& rows);
    void showRemarks(const ns::Dictionary& answer);
    void setSwitchTitle(bool on);
    void openPicker();

    ns::Value juzi1_;
    ns::Dictionary responseResult_;
    ns::Array pickerDict_;
    std::vector<std::string> pickerArray_;
    std::optional<ns::Dictionary> cardDict_;
    std::string isTakePhoto_;
    int switchFlag_ = 0;
    // The switch state asked for and not yet answered.
    std::optional<int> pendingSwitch_;
    bool withdrawing_ = false;

    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::TextField> cardTxt_, moneyTxt_;
    std::shared_ptr<ui::Label> lbl1_, money1Lbl_, money2Lbl_, money3Lbl_, tishiLbl_, juzi_;
    std::shared_ptr<ui::Button> nextBtn_, switchBtn_, tishiBtn_, recordsBtn_;
    std::shared_ptr<widgets::CustomPicker> customPicker_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
};

}  // namespace transfer
