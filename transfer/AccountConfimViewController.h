#pragma once
// A transfer agreement account (payer card and agreed payee card, registered with the reader
// number): confirmed and submitted ("添加协议账户"), then its review followed
// ("查询协议账户审核状态"). States: -1 confirm, 0 passed, 1 failed, 2 under review.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/TextField.h"

namespace transfer {

class AccountConfimViewController : public core::BaseViewController,
                                    public ui::AlertViewDelegate,
                                    public ui::TextFieldDelegate {
  public:
    enum State { kConfirm = -1, kPassed = 0, kFailed = 1, kUnderReview = 2 };
    static constexpr const char* kTitle = "转账协议账户";
    static constexpr const char* kStatusQuery = "查询协议账户审核状态";
    static constexpr const char* kAddQuery = "添加协议账户";
    // The card dictionary's keys, in the order the rows show them.
    static constexpr const char* kCardKeys[] = {"付款卡号", "持卡人姓名", "协议收款卡号",
                                                "收款人姓名"};

    AccountConfimViewController();

    void viewDidLoad() override;
    void drawView();

    int gTakeAccountStatu() const { return state_; }
    void setGTakeAccountStatu(int s) { state_ = s; }
    const ns::Dictionary& cardInfoDict() const { return cardInfoDict_; }
    void setCardInfoDict(ns::Dictionary d) { cardInfoDict_ = std::move(d); }
    const ns::Dictionary& dInfoDict() const { return dInfoDict_; }
    void setDInfoDict(ns::Dictionary d) { dInfoDict_ = std::move(d); }
    const std::vector<std::string>& requestArray() const { return requestArray_; }
    void setRequestArray(std::vector<std::string> a) { requestArray_ = std::move(a); }

    // The rows as shown: title and detail.
    struct Row {
        std::string title, detail;
        bool heading = false;
    };
    const std::vector<Row>& rows() const { return rows_; }
    ui::Button* mainButton() const { return mainBtn_.get(); }
    ui::Button* completeButton() const { return completeBtn_.get(); }
    ui::Label* headLabel() const { return headLbl_.get(); }

    void submitClicked();
    void completeAction();
    void leftBtnCallback();
    void searchOrderStatu();
    void reqAdd(const std::string& holderName);

    void willPresentAlertView(ui::AlertView* alert) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;

    void didHttpSucc(const ns::Value& answer);
    void didHttpFail();

  private:
    std::string card(std::size_t i) const;
    void showOverlay();
    void hideOverlay();

    int state_ = kConfirm;
    ns::Dictionary cardInfoDict_, dInfoDict_;
    std::vector<std::string> requestArray_;
    std::vector<Row> rows_;
    std::shared_ptr<ui::Button> mainBtn_, completeBtn_;
    std::shared_ptr<ui::Label> headLbl_;
    std::shared_ptr<ui::AlertView> nameAlert_;
};

}  // namespace transfer
