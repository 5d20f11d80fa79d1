#pragma once
// Refund ("BPOS_订单号付款_退款") or void ("订单号付款_撤销") of one card sale of the sales
// records: the sale's card and amounts, the cardholder's name and mobile number, and for a
// refund the merchant's login password and the amount. The record's "显示按钮标识" picks the
// mode: 1 void, 2 refund, any other value a confirm button that does nothing.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"

namespace payment {

class XSrefundViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::navBarBtnForTVPDelegate,
                               public ui::TextFieldDelegate,
                               public ui::GestureRecognizerDelegate {
  public:
    enum Mode { kVoidMode = 1, kRefundMode = 2 };
    static constexpr const char* kRefundQuery = "BPOS_订单号付款_退款";
    static constexpr const char* kVoidQuery = "订单号付款_撤销";
    static constexpr int kConfirmTag = 11;
    static constexpr int kDoneAlertTag = 1;

    XSrefundViewController();
    ~XSrefundViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The sales record; set before the screen is shown.
    const ns::Dictionary& dict() const { return dict_; }
    void setDict(ns::Dictionary d) { dict_ = std::move(d); }
    int mode() const { return mode_; }

    void submitAction(ui::Control* sender);
    void req_tuikuan();
    void req_chexiao();

    // The first failing refund or void check's message, none when the inputs pass.
    static std::string refundProblem(const std::string& name, const std::string& mobile,
                                     const std::string& password, const std::string& amount);
    static std::string voidProblem(const std::string& name, const std::string& mobile);

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary&, const ns::Dictionary&) override {}
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    void keyboardWasShown();
    void keyboardWillBeHidden();
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;
    void dismissKeyboard();

    ui::ScrollView* scrollView() const { return scrollView_.get(); }
    ui::TextField* topTxt() const { return topTxt_.get(); }
    ui::TextField* centerTxt() const { return centerTxt_.get(); }
    ui::TextField* pwdTxt() const { return pwdTxt_.get(); }
    ui::TextField* bottomTxt() const { return bottomTxt_.get(); }
    ui::Button* confirmBtn() const { return confirmBtn_.get(); }

  private:
    void send(ns::Dictionary dict, const char* query);

    ns::Dictionary dict_;
    int mode_ = 0;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> topTxt_, centerTxt_, pwdTxt_, bottomTxt_;
    std::shared_ptr<ui::Button> confirmBtn_;
    ui::TextField* activeField_ = nullptr;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
};

}  // namespace payment
