/*
 * Shows the receipt of an accepted withdrawal order and decides which screen comes next. drawView
 * lays the receipt out once from responseDict_, top to bottom along a running y, so the answer
 * must be set before the view loads. The finish button tries the tutorial screen, then the home
 * screen, then the root of the stack. The back action follows a mark in Global instead, and an
 * answer to "查询审核状态" can also lead to the tutorial.
 */
#include "transfer/TQHKresultView.h"

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenOfClass.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/FundsLabels.h"
#include "widgets/FormRow.h"

using namespace core;
using transfer::funds::text;

namespace transfer {

TQHKresultView::TQHKresultView() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void TQHKresultView::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Value(), ns::Value(), ns::Array{ns::Value(kTitle)});
    setTitle(kTitle);
    navigationItem().setHidesBackButton(true);
    drawView();
    CustomDrawView();
}

void TQHKresultView::drawView() {
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    if (ui::Screen::mainScreen().currentModeSize() == ui::Size{640, 1136})
        myScrollView_->setFrame(app);
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(myScrollView_);

    headImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(20, 25, 70, 70));
    headImgeView_->setImage(ui::Image::imageNamed("uploadSucc"));
    myScrollView_->addSubview(headImgeView_);
    headLblTop_ = widgets::blueLabel("", ui::Rect(100, 20, 210, 25));
    headLblCenter_ = widgets::blueLabel("提取货款申请正在处理中...", ui::Rect(100, 45, 210, 30));
    headLblCenter_->setFont(ui::Font::boldSystemFontOfSize(17));
    headLblBottom_ = widgets::blueLabel("", ui::Rect(100, 75, 210, 25));
    headLblTop_->setHidden(true);
    headLblBottom_->setHidden(true);
    for (const auto& l : {headLblTop_, headLblCenter_, headLblBottom_})
        myScrollView_->addSubview(l);

    double y = 127;
    const auto& d = responseDict_;
    // Each call returns the start of the next row, so a value that wraps onto more lines pushes
    // down everything below it, the finish button included.
    y = funds::addInfoRow(*myScrollView_, y, 10, 10, "提取金额：", text(d["@返回提取金额"]) + "元");
    y = funds::addInfoRow(
        *myScrollView_, y, 10, 10, "提取账户：",
        text(d["@返回银行卡开户行名称"]) + "(" + funds::lastFour(text(d["@返回银行卡号"])) + ")");
    y = funds::addInfoRow(*myScrollView_, y, 10, 10, "申请时间：", text(d["@申请时间"]));
    y = funds::addInfoRow(*myScrollView_, y, 10, 10, "提取状态：", "正在提取");
    y = funds::addInfoRow(*myScrollView_, y, 10, 10, "到账时间：", text(d["@预计到账时间"]));

    const std::string notice =
        "*如遇银行系统升级的原因，到账时间可能延缓\n"
        "*点击“完成”按钮以后可到“账户明细”栏目下的“提取货款记录”里面查看货款提取状态。";
    // Created with no height, since that is known only after measuring. The font must be set
    // before sizeWithFont reads it, or the text would be measured in another size than it is drawn
    // in.
    auto note = widgets::blueLabel(notice, ui::Rect(10, y, 300, 0));
    note->setFont(ui::Font::systemFontOfSize(13));
    const ui::Size ns_ =
        ui::sizeWithFont(notice, note->font(), ui::Size{300, 100000}, ui::LineBreakMode::WordWrap);
    note->setFrame(ui::Rect(10, y, 300, ns_.height));
    myScrollView_->addSubview(note);
    y += ns_.height + 15;

    auto finish = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 44));
    finish->setTag(kFinishTag);
    finish->setTitle("完成", ui::ControlStateNormal);
    finish->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    finish->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    finish->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateHighlighted);
    // A tap that arrives after the screen is gone finds the weak pointer empty and does nothing.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    finish->addTarget(
        [weak, this](ui::Control*) {
            if (weak.lock()) finshAction();
        },
        ui::ControlEventTouchUpInside);
    myScrollView_->addSubview(finish);
    // The content is at least 20 points taller than the application frame, and y + 60 leaves 16
    // points under the 44-point button. With a frame height of 460 and y at 450, the larger of 480
    // and 510 is taken.
    myScrollView_->setContentSize(ui::Size{320, std::max(app.size.height + 20, y + 60)});
}

// True means the stack has been popped and the caller must stop; false means nothing was changed
// and the caller may go elsewhere.
bool TQHKresultView::backToTutorial() {
    if (text(Global::getGuide()["key3"]) != "guide") return false;
    auto* nav = navigationController();
    ui::ViewController* tutorial = core::firstScreenOfClass(nav, kTutorialClass);
    if (!tutorial) return false;
    ns::Value guide = Global::getGuide();
    // Stored before the pop, so the mark is in place by the time the tutorial screen is back in
    // view.
    if (auto* g = guide.dictionary()) g->set("value3", "yes");
    Global::setGuide(guide);
    nav->popToViewController(tutorial, true);
    return true;
}

void TQHKresultView::finshAction() {
    if (backToTutorial()) return;
    auto* nav = navigationController();
    if (ui::ViewController* home = core::firstScreenOfClass(nav, kHomeClass)) {
        Global::setIsDisplayTradeListIcon(true);
        nav->popToViewController(home, true);
        return;
    }
    // Never a dead end: without the tutorial or the home screen, back to where the order was
    // placed from.
    if (nav && nav->viewControllers().size() > 1) nav->popToRootViewControllerAnimated(true);
}

void TQHKresultView::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    if (!nav) return;
    // The mark works once: it is cleared before the search, so even when the list is not in the
    // stack the next back action is an ordinary pop.
    if (text(Global::getJiajiToHomeView()) == "home") {
        Global::setJiajiToHomeView(ns::Value(""));
        // Only the stack is searched here: the list is popped to as it is.
        if (ui::ViewController* list = core::firstScreenOfClass(nav, kSalesListClass)) {
            nav->popToViewController(list, true);
            return;
        }
    }
    nav->popViewControllerAnimated(true);
}

void TQHKresultView::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // The result of backToTutorial is not needed here: without a tutorial to return to, the
    // receipt just stays open.
    if (!answerAccepted(answer)) return;
    if (response::type(answer) == "查询审核状态") backToTutorial();
}

}  // namespace transfer
