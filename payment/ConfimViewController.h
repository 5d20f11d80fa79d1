#pragma once
// The order confirmation between an order and the card read: the order as a two-column table,
// the picture code a transfer or repayment must be confirmed with, the real-name gate, and the
// way on by operation (the code check, the utility-bill order, or straight to the card read).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Device.h"
#include "core/model/Transfer.h"
#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextField.h"
#include "widgets/StyledTextFields.h"

namespace payment {

class ConfimViewController : public core::BaseViewController,
                             public core::NavBarBtnActionDelegate,
                             public core::httpResponseDelegate,
                             public ui::AlertViewDelegate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::TextFieldDelegate {
  public:
    static constexpr const char* kCodeCheck = "转账还款_验证校验码";
    static constexpr const char* kRefreshCode = "refreshCode";
    static constexpr const char* kBillOrder = "KPOS_水电煤缴费_生成订单";
    static constexpr const char* kSale = "sale";
    static constexpr const char* kNotVerified = "未实名认证，请先实名认证后再进行操作";
    static constexpr const char* kEmptyCode = "验证码不能为空，请填写后再进行操作";
    static constexpr const char* kMissingOrderData = "订单信息不完整，请返回后重新下单";
    static constexpr int kWrongCodeAlertTag = -1;

    ConfimViewController();
    ~ConfimViewController() override;

    // ---- what the opener hands over ----
    double amount() const { return amount_; }
    void setAmount(double v) { amount_ = v; }
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string v) { payOrderId_ = std::move(v); }
    const std::optional<core::Transfer>& transfer() const { return transfer_; }
    void setTransfer(std::optional<core::Transfer> t) { transfer_ = std::move(t); }
    const ns::Dictionary& tableViewInfoDict() const { return tableViewInfoDict_; }
    void setTableViewInfoDict(ns::Dictionary d) { tableViewInfoDict_ = std::move(d); }
    const std::optional<ns::Dictionary>& infoDict() const { return infoDict_; }
    void setInfoDict(std::optional<ns::Dictionary> d) { infoDict_ = std::move(d); }
    const std::string& codeSignStr() const { return codeSignStr_; }
    void setCodeSignStr(std::string v) { codeSignStr_ = std::move(v); }
    bool isUpdateCodeSign() const { return isUpdateCodeSign_; }
    void setIsUpdateCodeSign(bool v) { isUpdateCodeSign_ = v; }
    const std::vector<std::string>& leftArray() const { return leftArray_; }
    const std::vector<std::string>& rightArray() const { return rightArray_; }

    // ---- life cycle ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- actions ----
    void nextAction();
    void getCodeSignAction();
    void changeCode();
    void toSwipeView();
    void req_createOrder(const ns::Dictionary& info);
    void createConfimPayOrder();
    void navBarLeftAction() override;
    void leftBtnCallback();
    void rightBtnCallback();
    void dismissKeyboard();

    // ---- answers ----
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    // ---- table ----
    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*,
                                                        ui::IndexPath path) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                           ui::IndexPath path) override;

    // ---- code field ----
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    void keyboardWasShown();
    void keyboardWillBeHidden();

    ui::TableView* myTableView() const { return myTableView_.get(); }
    widgets::TVTableTextField* numberTextField() const { return numberTextField_.get(); }
    ui::Button* codeSignBtn() const { return codeSignBtn_.get(); }
    ui::Button* nextBtn() const { return nextBtn_.get(); }

    // ---- the card read (screens made elsewhere) ----
    struct SwipeArgs {
        double amount = 0;
        std::string payOrderId;
        std::optional<int> forWardType;  // 1, or unset for a confirmed pay
        std::vector<core::Device> deviceList;
        std::optional<core::Device> currDevice;
    };

  private:
    int operation() const;
    void send(const ns::Dictionary& envelope);
    void openCardRead(double amount, const std::string& order, std::optional<int> forward);
    void showOverlay(const std::string& label);
    void hideOverlay();
    std::shared_ptr<ui::View> lastRow();
    void observeKeyboard(bool on);

    double amount_ = 0;
    std::string payOrderId_;
    std::optional<core::Transfer> transfer_;
    ns::Dictionary tableViewInfoDict_;
    std::optional<ns::Dictionary> infoDict_;
    std::string codeSignStr_;
    bool isUpdateCodeSign_ = false;
    std::vector<std::string> leftArray_, rightArray_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<widgets::TVTableTextField> numberTextField_;
    std::shared_ptr<ui::Button> codeSignBtn_, nextBtn_;
    std::shared_ptr<ui::View> lastRow_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
    ui::TextField* activeField_ = nullptr;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    std::shared_ptr<core::UIViewControllerForTVP> orderSender_;
    bool keyboardObserved_ = false;
};

}  // namespace payment
