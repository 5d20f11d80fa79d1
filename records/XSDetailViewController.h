#pragma once
// One sale: three cards of label-value rows (merchant, payer, sale) and the actions the sale
// allows. A void is never offered here: where the server allows one, the merchant is told to
// void the sale on the POS terminal.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class XSDetailViewController : public core::UIViewControllerForTVP,
                               public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "销售记录";
    enum Tag { kRefundTag = 11, kVoidTag = 21, kUrgentTag = 31 };
    // The keys of a sales record.
    static constexpr const char* kRecordKeys[] = {
        "商户名称",   "商户编号",     "交易编号",     "付款卡别",   "付款卡号",      "付款卡开户行",
        "付款金额",   "交易时间",     "代售佣金",     "财富值抵扣", "交易状态",      "结算状态",
        "结算时间",   "退款状态",     "退款金额",     "未结算金额", "预计结算时间",  "BPOS批次号",
        "BPOS凭证号", "BPOS终端编号", "显示按钮标识", "订单类型",   "可加急结算标识"};

    XSDetailViewController();

    void viewDidLoad() override;

    const ns::Dictionary& dict() const { return dict_; }
    void setDict(ns::Dictionary d) { dict_ = std::move(d); }

    // The cards as shown: title, then (label, value) rows.
    struct Card {
        std::string title;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    static std::vector<Card> cardsFor(const ns::Dictionary& record);

    void submitAction(ui::Control* sender);
    void navBarLeftBtnForTVPAction() override;

    ui::ScrollView* scrollView() const { return scrollView_.get(); }

  private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    ns::Dictionary dict_;
};

}  // namespace records
