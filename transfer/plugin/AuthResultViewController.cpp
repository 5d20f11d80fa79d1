/*
 * Turns the inherited title/content table into the closing step of an identity check.
 * viewDidLoad() places the buttons by the table's height, and the base class calls back into
 * headerHeight() and shownContent() for the header and the rows. One button reports to the
 * plug-in's delegate, the other pops to the waiting payment. nextAction() carries the reader and
 * card numbers on to the photo screen, with wording chosen by isImprove_.
 */
#include "transfer/plugin/AuthResultViewController.h"

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "payment/SwipeViewController.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/plugin/AuthTakeViewController.h"
#include "transfer/plugin/PluginScreens.h"

using namespace core;

namespace transfer {

void AuthResultViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    setNavBarDelegate(this);
    PluginScreens::customLeftButton(*this, [this] { leftBtnCallback(); });
    const std::string right =
        payment::PluginShared::shared().pluginParamDict.get("navBtns")["rightBtn"].stringValue();
    if (!right.empty()) {
        auto btn = std::make_shared<ui::Button>(ui::Rect(0, 0, 60, 30));
        auto image = ui::Image::imageNamed("btn_arrow_r");
        if (image) image = image->stretchableImageWithLeftCapWidth(10, 10);
        btn->setBackgroundImage(image);
        btn->setTitle(right);
        btn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        btn->addTarget([](ui::Control*) {}, ui::ControlEventTouchUpInside);
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(btn));
    }
    // 100 for the header, three rows of 30 and 10 spare make 200, so the 43-point buttons start at
    // 210 and 263, 10 points apart.
    const double tableHeight = headerHeight() + kRowHeight * 3 + 10;
    buildTable(tableHeight);
    addButton(tableHeight + 10, "确定", [this] { completeAction(); });
    const bool swipeOnStack = PluginScreens::firstOnStack(*this, [](ui::ViewController* vc) {
                                  return typeid(*vc) == typeid(payment::SwipeViewController);
                              }) != nullptr;
    // Left out when the check was itself the operation or no swipe screen is on the stack, as
    // there is then no payment to return to.
    if (PluginState::operation() != PluginOperation::IdentityAuth && swipeOnStack)
        addButton(tableHeight + 63, "返回继续支付", [this] { submitClicked(); });
}

std::string AuthResultViewController::shownContent(const std::string& title,
                                                   const std::string& content) {
    // Masking hinges on the exact caption, full-width colon included, so a caption changed
    // elsewhere has to be changed here too.
    if (title != "身份证号码：") return content;
    return getMaskCardNo(content);
}

void AuthResultViewController::completeAction() {
    // Locked before clearAdx(), so the strong reference keeps the delegate alive until it has been
    // told. A delegate already gone is skipped.
    auto delegate = payment::PluginShared::shared().pluginDelegate.lock();
    clearAdx();
    if (delegate) delegate->getIdCardAuthDidFinishWithRescode(1, "");
}

void AuthResultViewController::submitClicked() {
    // Searched again at the tap, since the stack may have changed after viewDidLoad().
    auto swipe = PluginScreens::firstOnStack(*this, [](ui::ViewController* vc) {
        return typeid(*vc) == typeid(payment::SwipeViewController);
    });
    if (swipe && navigationController())
        navigationController()->popToViewController(swipe.get(), true);
}

void AuthResultViewController::leftBtnCallback() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AuthResultViewController::nextAction() {
    auto take = std::make_shared<AuthTakeViewController>();
    // The type, picture and title arrays are matched by position: identity card first, portrait
    // second.
    take->setInfoTakeTypeArray(ns::Array{ns::Value(0), ns::Value(1)});
    take->setInfoLeftArray(ns::Array{ns::Value("tvp_idcard"), ns::Value("tvp_photo")});
    // The reader number travels as the pay order id; the photo screen sends it as "@小蜂鸟编号".
    take->setPayOrderId(deviceNumber());
    take->setTempCardNo(tempCardNo());
    // Titles and photo status are chosen together: "-1" gives the failed titles with 4, "10" the
    // under-review titles with 1, and any other value, an empty one included, the shooting prompts
    // with 5. The update flag is set for "-1" alone.
    if (isImprove_ == "-1") {
        take->setInfoTitleArray(
            ns::Array{ns::Value("身份证照片审核失败"), ns::Value("真实头像审核失败")});
        take->setTakePhotoStatu_(4);
        take->setIsUpdateStatu(1);
    } else if (isImprove_ == "10") {
        take->setInfoTitleArray(
            ns::Array{ns::Value("身份证照片审核中"), ns::Value("真实头像审核中")});
        take->setTakePhotoStatu_(1);
    } else {
        take->setInfoTitleArray(ns::Array{ns::Value("点此开始拍摄二代身份证(正面)"),
                                          ns::Value("点此开始拍摄真实头像")});
        take->setTakePhotoStatu_(5);
    }
    if (auto* nav = navigationController()) nav->pushViewController(take, true);
}

}  // namespace transfer
