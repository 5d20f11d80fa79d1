#pragma once
// The form of a new transfer agreement account: payer card (typed or read with the reader),
// payer name, agreed payee card (typed or read) and payee name; checked, then on to the
// account's photos.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"

namespace transfer {

class AccountAddPayeeView : public core::BaseViewController,
                            public ui::TextFieldDelegate,
                            public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "转账协议账户";
    static constexpr const char* kCardNoNotification = "NOTI_SWIPE_GETCARDNO";
    enum SwipeTag { kPayerSwipeTag = 1, kPayeeSwipeTag = 2 };

    AccountAddPayeeView();
    ~AccountAddPayeeView() override;

    void viewDidLoad() override;

    const ns::Dictionary& dInfoDict() const { return dInfoDict_; }
    void setDInfoDict(ns::Dictionary d) { dInfoDict_ = std::move(d); }
    // The swipe button last tapped on this form (process-wide).
    static int& swipeTargetTag();

    void getCardNoBySwipe(int tag);
    void didGetCardNo(const ns::Value& userInfo);
    void submitClicked();
    void leftBtnCallback();
    // The first failing check's message, none when the inputs pass (spaces already removed).
    static std::string problem(const std::string& payerCard, const std::string& payerName,
                               const std::string& payeeCard, const std::string& payeeName);

    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;
    void dismissKeyboard();

    ui::TextField* payerAccountTxt() const { return payerAccountTxt_.get(); }
    ui::TextField* payerNameTxt() const { return payerNameTxt_.get(); }
    ui::TextField* payeeAccountTxt() const { return payeeAccountTxt_.get(); }
    ui::TextField* payeeNameTxt() const { return payeeNameTxt_.get(); }

  private:
    ns::Dictionary dInfoDict_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> payerAccountTxt_, payerNameTxt_, payeeAccountTxt_, payeeNameTxt_;
    ui::TextField* activeField_ = nullptr;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
};

}  // namespace transfer
