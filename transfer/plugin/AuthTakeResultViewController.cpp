/*
 * Lists the limits it was handed, then either ends the plug-in operation or leads on to a further
 * step. The base class draws the rows; idCardStatu_ and improveStatu_ are not drawn but steer
 * nextAction() to the real-name form or the photo screen. alertView() takes an accepted fee prompt
 * to the order confirmation. Going back pops to one of two chosen screens instead of a single
 * step.
 */
#include "transfer/plugin/AuthTakeResultViewController.h"

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/plugin/AuthResultViewController.h"
#include "transfer/plugin/AuthTakeViewController.h"
#include "transfer/plugin/IdCardAuthViewController.h"
#include "transfer/plugin/PluginScreens.h"
#include "transfer/plugin/TransferFormViewController.h"

using namespace core;

namespace transfer {

void AuthTakeResultViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    setNavBarDelegate(this);
    PluginScreens::customLeftButton(*this, [this] { leftBtnCallback(); });
    // Counted before buildTable(), which needs the height as its argument. The test mirrors the
    // choice made there, where rows win over a preset left array. Six limits give 30 * 6 + 10 =
    // 190, with the note at 195 and the button at 245.
    const std::size_t rows =
        displayInfoArray().array() ? displayInfoArray().array()->size() : leftArray().size();
    const double tableHeight = kRowHeight * double(rows) + 10;
    buildTable(tableHeight);
    auto note = std::make_shared<ui::Label>(ui::Rect(0, tableHeight + 5, 320, 44));
    // 16 points do not fit the width of the screen on one line.
    note->setFont(ui::Font::systemFontOfSize(14));
    note->setTextAlignment(ui::TextAlignment::Center);
    note->setNumberOfLines(0);
    note->setLineBreakMode(ui::LineBreakMode::CharWrap);
    note->setBackgroundColor(ui::Color::clearColor());
    note->setText(kNote);
    view()->addSubview(note);
    addButton(tableHeight + 55, "完成", [this] { completeAction(); });
}

void AuthTakeResultViewController::completeAction() {
    // Held strongly across clearAdx(), so the delegate is still there for the call after it.
    auto delegate = payment::PluginShared::shared().pluginDelegate.lock();
    clearAdx();
    if (delegate) delegate->payDidFinishWithRescode(0, "", 0, "");
}

void AuthTakeResultViewController::leftBtnCallback() {
    // A single pop would land on the photo screen that pushed this one, so the target is looked up
    // by exact class. With neither class on the stack the button does nothing.
    auto target = PluginScreens::firstOnStack(*this, [](ui::ViewController* vc) {
        return typeid(*vc) == typeid(TransferFormViewController) ||
               typeid(*vc) == typeid(AuthResultViewController);
    });
    if (target && navigationController())
        navigationController()->popToViewController(target.get(), true);
}

void AuthTakeResultViewController::nextAction() {
    auto* nav = navigationController();
    if (!nav) return;
    // Any state but "1", an empty one included, goes to the real-name form; the photo screen is
    // for users already checked.
    if (idCardStatu_ != "1") {
        auto form = std::make_shared<IdCardAuthViewController>();
        form->setTempCardNo(tempCardNo());
        form->setNumber(deviceNumber());
        nav->pushViewController(form, true);
        return;
    }
    auto take = std::make_shared<AuthTakeViewController>();
    take->setInfoTakeTypeArray(ns::Array{ns::Value(0), ns::Value(1)});
    take->setInfoLeftArray(ns::Array{ns::Value("tvp_idcard"), ns::Value("tvp_photo")});
    take->setPayOrderId(deviceNumber());
    take->setTempCardNo(tempCardNo());
    // "-1" gives the failed titles, status 4 and the update flag; other values give the shooting
    // prompts with status 5.
    if (improveStatu_ == "-1") {
        take->setInfoTitleArray(
            ns::Array{ns::Value("身份证照片审核失败"), ns::Value("真实头像审核失败")});
        take->setTakePhotoStatu_(4);
        take->setIsUpdateStatu(1);
    } else {
        take->setInfoTitleArray(ns::Array{ns::Value("点此开始拍摄二代身份证(正面)"),
                                          ns::Value("点此开始拍摄真实头像")});
        take->setTakePhotoStatu_(5);
    }
    nav->pushViewController(take, true);
}

void AuthTakeResultViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    // Button 0 of the fee alert goes on; other buttons, other alerts and a null alert are ignored.
    if (alert && alert->tag() == IdCardAuthViewController::kFeeAlertTag && buttonIndex == 0)
        gotoIdCardConfimView();
}

void AuthTakeResultViewController::gotoIdCardConfimView() {
    // The fee order is described in two places: its type and operation go into the shared
    // PluginState and outlive this screen, while amount and rows travel in the ConfimOrder.
    PluginState::pluginOrderType() = IdCardAuthViewController::kQuery;
    PluginState::setOperation(PluginOperation::ConfirmedPay);
    ConfimOrder order;
    order.amount = 5.0;
    order.tableViewInfoDict = IdCardAuthViewController::feeOrderInfo();
    PluginScreens::push(*this, PluginScreens::confimScreen(order));
}

}  // namespace transfer
