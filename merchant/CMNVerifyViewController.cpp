#include "merchant/CMNVerifyViewController.h"

#include <algorithm>
#include <vector>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenOfClass.h"
#include "core/session/Global.h"
#include "merchant/ChangeMerchantNameViewController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {

constexpr double kLabelX = 20, kLabelWidth = 280;
// The time line's place under a reason of up to two lines.
constexpr double kBodyTop = 170;

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, double size) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(size));
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

}  // namespace

CMNVerifyViewController::CMNVerifyViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void CMNVerifyViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    customNavBarView(ns::Value(), ns::Value(), ns::Array{ns::Value(kTitle)});
    buildView();
    drawView();
}

// The head panel: the state picture, a top and a bottom line or one centred line, and the
// review time under it.
void CMNVerifyViewController::buildView() {
    headImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(125, 20, 70, 70));
    view()->addSubview(headImgeView_);
    headLblTop_ = makeLabel(ui::Rect(kLabelX, 95, kLabelWidth, 22), 16);
    view()->addSubview(headLblTop_);
    headLblBottom_ = makeLabel(ui::Rect(kLabelX, 120, kLabelWidth, 22), 14);
    view()->addSubview(headLblBottom_);
    headLblCenter_ = makeLabel(ui::Rect(kLabelX, 105, kLabelWidth, 30), 17);
    headLblCenter_->setHidden(true);
    view()->addSubview(headLblCenter_);
    bodyLbl1_ = makeLabel(ui::Rect(kLabelX, kBodyTop, kLabelWidth, 20), 13);
    bodyLbl1_->setTextAlignment(ui::TextAlignment::Left);
    view()->addSubview(bodyLbl1_);
}

void CMNVerifyViewController::addButton(const std::string& title, int tag, double y,
                                        void (CMNVerifyViewController::*action)()) {
    auto button = std::make_shared<ui::Button>(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
    button->setTag(tag);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak, this, action](ui::Control*) {
            if (auto alive = weak.lock()) (this->*action)();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(button);
}

void CMNVerifyViewController::drawView() {
    if (!bodyLbl1_) return;
    std::vector<ui::ViewPtr> buttons;
    for (const auto& sub : view()->subviews())
        if (dynamic_cast<ui::Button*>(sub.get())) buttons.push_back(sub);
    for (const auto& b : buttons) b->removeFromSuperview();

    // A missing or null time or reason reads as empty.
    const std::string time = paramDict_.get("@审核时间").stringValue();
    const std::string reason = paramDict_.get("@审核结果描述").stringValue();
    const std::string result = paramDict_.get("@审核结果").stringValue();
    Y = MarginTop;
    ui::Rect body = bodyLbl1_->frame();
    body.origin.y = kBodyTop;
    bodyLbl1_->setFrame(body);
    double first = bodyLbl1_->frame().maxY() + 10;
    double second = first + ButtonHeight + 10;
    if (result == kUnderReview) {
        headImgeView_->setImage(ui::Image::imageNamed("uploadShenhe"));
        headLblTop_->setHidden(false);
        headLblTop_->setText("您提交的信息正在审核中...");
        headLblBottom_->setHidden(false);
        headLblBottom_->setText("");
        headLblCenter_->setHidden(true);
        bodyLbl1_->setText("");
        bodyLbl1_->setHidden(true);
        addButton("刷新审核结果", kRefreshTag, first, &CMNVerifyViewController::refreshAction);
        addButton("返回首页", kHomeTag, second, &CMNVerifyViewController::btnOkAction);
    } else if (result == kRefused) {
        headImgeView_->setImage(ui::Image::imageNamed("uploadFail"));
        headLblTop_->setHidden(false);
        headLblTop_->setText("您的资料未通过审核!");
        headLblBottom_->setHidden(false);
        headLblBottom_->setText("失败原因:" + reason);
        headLblBottom_->setNumberOfLines(0);
        headLblBottom_->setLineBreakMode(ui::LineBreakMode::WordWrap);
        // Measured within the layout's width, so that a second refusal does not narrow it.
        const ui::Rect bottom = headLblBottom_->frame();
        const ui::Size need =
            ui::sizeWithFont(headLblBottom_->text(), headLblBottom_->font(),
                             ui::Size{kLabelWidth, 9999}, ui::LineBreakMode::WordWrap);
        headLblBottom_->setFrame(ui::Rect(bottom.x(), bottom.y(), kLabelWidth, need.height));
        // A longer reason pushes the time line, and the buttons under it, down.
        body.origin.y = std::max(kBodyTop, headLblBottom_->frame().maxY() + 6);
        bodyLbl1_->setFrame(body);
        first = body.maxY() + 10;
        second = first + ButtonHeight + 10;
        headLblCenter_->setHidden(true);
        bodyLbl1_->setHidden(false);
        bodyLbl1_->setText("审核时间：" + time);
        addButton("重新修改", kChangeAgainTag, first, &CMNVerifyViewController::reTakePhotoAction);
        addButton("返回首页", kHomeTag, second, &CMNVerifyViewController::btnOkAction);
    } else if (result == kAccepted) {
        headImgeView_->setImage(ui::Image::imageNamed("uploadSucc"));
        headLblTop_->setHidden(true);
        headLblBottom_->setHidden(true);
        headLblCenter_->setHidden(false);
        headLblCenter_->setText("小票名称修改成功!");
        bodyLbl1_->setHidden(true);
        addButton("确定", kHomeTag, first, &CMNVerifyViewController::finshAction);
        addButton("重新修改", kChangeAgainTag, second, &CMNVerifyViewController::reTakePhotoAction);
    } else {
        // A result this screen does not know keeps the texts, but the bar has no back button:
        // the way home stays.
        addButton("返回首页", kHomeTag, first, &CMNVerifyViewController::btnOkAction);
    }
    CustomDrawView();
}

void CMNVerifyViewController::refreshAction() {
    ns::Dictionary dict{{"type", kQuery}};
    dict.set("@用户编号", Global::getUserGid());
    dict.set("@访问凭证", Global::getLoginFlag());
    for (const char* key : {"@审核结果", "@审核结果描述", "@审核时间", "@旧小票名称", "@新小票名称",
                            "@照片URL", "@@结果集1"})
        dict.set(key, "?");
    dict.set("schema", "oem_personal");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void CMNVerifyViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply, {kQuery})) return;
    paramDict_ = answer;
    drawView();
}

void CMNVerifyViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void CMNVerifyViewController::btnOkAction() {
    auto* nav = navigationController();
    if (auto* home = firstHomeScreen(nav)) nav->popToViewController(home, true);
}

void CMNVerifyViewController::finshAction() {
    auto* nav = navigationController();
    auto* home = firstHomeScreen(nav);
    if (!home) return;
    Global::setIsDisplayTradeListIcon(true);
    nav->popToViewController(home, true);
}

void CMNVerifyViewController::reTakePhotoAction() {
    auto change = std::make_shared<ChangeMerchantNameViewController>();
    change->setOldMerchantName(paramDict_.get("@旧小票名称"));
    if (auto* nav = navigationController()) nav->pushViewController(change, true);
}

}  // namespace merchant
