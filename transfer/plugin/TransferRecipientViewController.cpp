#include "transfer/plugin/TransferRecipientViewController.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/plugin/TransferConfirmViewController.h"
#include "transfer/plugin/TransferOpenBankViewController.h"

namespace transfer {

void TransferRecipientViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    auto name = std::make_shared<ui::Label>(ui::Rect(15, 15, 290, 30));
    name->setBackgroundColor(ui::Color::clearColor());
    name->setText("收款人：" + transfer_.payeeName().value_or(""));
    view()->addSubview(name);
    auto account = std::make_shared<ui::Label>(ui::Rect(15, 50, 290, 30));
    account->setBackgroundColor(ui::Color::clearColor());
    account->setText("收款账号：" + getMaskCardNo(transfer_.payeeAccount().value_or("")));
    view()->addSubview(account);
    auto next = std::make_shared<ui::Button>(ui::Rect(13, 95, 293, 43));
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    next->setBackgroundImage(image);
    next->setTitle("下一步");
    next->setTitleColor(ui::Color::blackColor());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    next->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) nextClicked();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(next);
}

void TransferRecipientViewController::nextClicked() {
    auto* nav = navigationController();
    if (!nav) return;
    if (transfer_.payeeOpenBank().value_or("").empty()) {
        auto bank = std::make_shared<TransferOpenBankViewController>();
        bank->setTransfer(transfer_);
        bank->setTableViewInfoDict(tableViewInfoDict_);
        bank->setCodeSignStr(codeSignStr_);
        nav->pushViewController(bank, true);
        return;
    }
    auto confirm = std::make_shared<TransferConfirmViewController>();
    confirm->setTransfer(transfer_);
    nav->pushViewController(confirm, true);
}

}  // namespace transfer
