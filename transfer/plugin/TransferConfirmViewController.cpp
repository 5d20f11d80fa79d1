#include "transfer/plugin/TransferConfirmViewController.h"

#include <cstdio>

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "transfer/plugin/PluginScreens.h"
#include "widgets/FormRow.h"

using namespace core;

namespace transfer {

namespace {

std::string yuan(double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f元", amount);
    return buf;
}

}  // namespace

std::string TransferConfirmViewController::orderKind(int gapiType) {
    return gapiType == PluginOperation::Transfer ? "转账汇款"
           : gapiType == PluginOperation::Repay  ? "信用卡还款"
                                                 : "";
}

std::vector<std::pair<std::string, std::string>> TransferConfirmViewController::rows(
    int gapiType, const Transfer& t) {
    std::vector<const char*> labels;
    if (gapiType == PluginOperation::Transfer)
        labels = {"收款人姓名:", "收款人账号:", "收款人开户行:", "转账金额:",
                  "手续费:",     "应付金额:",   "付款人手机号:", "对方手机号:"};
    else if (gapiType == PluginOperation::Repay)
        labels = {"持卡人姓名:", "信用卡卡号:", "信用卡发卡行:", "还款金额:",
                  "手续费:",     "应付金额:",   "付款人手机号:", "对方手机号:"};
    const std::string values[] = {t.payeeName().value_or(""),
                                  t.payeeAccount().value_or(""),
                                  t.payeeOpenBank().value_or(""),
                                  yuan(t.amount()),
                                  yuan(t.fee()),
                                  yuan(t.totalAmount()),
                                  t.payerPhone().value_or(""),
                                  t.payeePhone().value_or("")};
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (!values[i].empty()) out.emplace_back(labels[i], values[i]);
    return out;
}

void TransferConfirmViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto backBtn = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
    backBtn->setBackgroundImage(ui::Image::imageNamed("bar_btn_back"));
    backBtn->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) back();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backBtn));
    const int type = PluginState::gapiType();
    double y = 15;
    for (const auto& [title, value] : rows(type, transfer_)) {
        widgets::addFormRow(*view(), ui::Rect(15, y, 110, 30), title, ui::Rect(125, y, 180, 30),
                            value);
        widgets::addRule(*view(), "dotline", ui::Rect(15, y + 31, 290, 1));
        y += 34;
    }
    if (!transfer_.arrivedesc().value_or("").empty()) {
        auto arrive = std::make_shared<ui::Label>(ui::Rect(15, y + 4, 290, 40));
        arrive->setBackgroundColor(ui::Color::clearColor());
        arrive->setTextColor(ui::Color::redColor());
        arrive->setNumberOfLines(0);
        arrive->setText(*transfer_.arrivedesc());
        view()->addSubview(arrive);
        y += 48;
    }
    const ns::Dictionary& p = payment::PluginShared::shared().pluginParamDict;
    char total[64];
    std::snprintf(total, sizeof total, "%.2f元", transfer_.totalAmount());
    ns::Array info{
        ns::Dictionary{{"title", "订单编号："}, {"content", p.get("appOrderid").stringValue()}},
        ns::Dictionary{{"title", "交易类型："}, {"content", orderKind(type)}},
        ns::Dictionary{{"title", "订单金额："}, {"content", std::string(total)}},
        ns::Dictionary{{"title", "交易时间："}, {"content", PluginScreens::nowText()}}};
    confimDict_ = ns::Dictionary{{"tableViewInfo", info}};
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    auto pay = std::make_shared<ui::Button>(ui::Rect(13, y + 15, 293, 43));
    pay->setBackgroundImage(image);
    pay->setTitle("Tolvane刷卡支付");
    pay->setTitleColor(ui::Color::blackColor());
    pay->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) submitClicked();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(pay);
    // Card-free payment is offered but does nothing in this system.
    auto cardFree = std::make_shared<ui::Button>(ui::Rect(13, y + 68, 293, 43));
    cardFree->setBackgroundImage(image);
    cardFree->setTitle("银联无卡支付");
    cardFree->setTitleColor(ui::Color::blackColor());
    view()->addSubview(cardFree);
}

void TransferConfirmViewController::submitClicked() {
    payment::PluginShared::shared().currTransfer = transfer_;
    ConfimOrder order;
    order.amount = transfer_.totalAmount();
    order.isUpdateCodeSign = true;
    order.tableViewInfoDict = confimDict_;
    PluginScreens::push(*this, PluginScreens::confimScreen(order));
}

}  // namespace transfer
