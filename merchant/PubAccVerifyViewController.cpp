#include "merchant/PubAccVerifyViewController.h"

#include <vector>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenOfClass.h"
#include "core/session/Global.h"
#include "merchant/BusinessPhotoViewController.h"
#include "merchant/TaskRow.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {
std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, double size) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(size));
    label->setTextColor(ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1));
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}
}  // namespace

PubAccVerifyViewController::PubAccVerifyViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void PubAccVerifyViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Value(), ns::Value(), ns::Array{ns::Value(kTitle)});
    // The layout: the state picture, three head lines and two body lines.
    headImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(125, MarginTop, 70, 70));
    view()->addSubview(headImgeView_);
    // The head lines end above the first button of the refused states (top margin + button
    // height + picture + 10).
    headLblTop_ = makeLabel(ui::Rect(10, 92, 300, 22), 16);
    headLblBottom_ = makeLabel(ui::Rect(10, 114, 300, 22), 14);
    headLblCenter_ = makeLabel(ui::Rect(10, 98, 300, 30), 17);
    bodyLbl1_ = makeLabel(ui::Rect(10, 156, 300, 20), 13);
    bodyLbl2_ = makeLabel(ui::Rect(10, 178, 300, 20), 13);
    for (auto* l : {&headLblTop_, &headLblBottom_, &headLblCenter_, &bodyLbl1_, &bodyLbl2_})
        view()->addSubview(*l);
    refreshAction();
    drawView();
}

void PubAccVerifyViewController::refreshAction() {
    ns::Dictionary dict{{"type", kQuery},
                        {"@验证类型", "add_corporate_account"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void PubAccVerifyViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // Every answer is drawn once; the next drawing depends on the next answer only.
    paramDict_ = answer;
    drawView();
    paramDict_ = ns::Dictionary();
}

void PubAccVerifyViewController::addButton(const std::string& title, int tag, double y,
                                           void (PubAccVerifyViewController::*action)()) {
    auto button = std::make_shared<ui::Button>(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
    button->setTag(tag);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    button->addTarget(
        [weak, this, action](ui::Control*) {
            if (auto alive = weak.lock()) (this->*action)();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(button);
}

void PubAccVerifyViewController::drawView() {
    if (!headImgeView_) return;
    std::vector<ui::ViewPtr> old;
    for (const auto& sub : view()->subviews())
        if (dynamic_cast<ui::Button*>(sub.get())) old.push_back(sub);
    for (const auto& b : old) b->removeFromSuperview();

    const std::string code = response::code(paramDict_);
    const std::string description = response::description(paramDict_);
    bool known = true;
    if (task::text(paramDict_, "isReadUserInfoFlagDict") == "NO") {
        vStatus_ = 1;
        paramDict_.remove("isReadUserInfoFlagDict");
    } else if (code == response::kSuccess) {
        vStatus_ = 0;
    } else if (code == "0001") {
        vStatus_ = 1;
    } else if (code == "0010") {
        vStatus_ = 2;
    } else if (code == "0011") {
        vStatus_ = 3;
    } else if (code == "0100") {
        vStatus_ = 4;
    } else {
        vStatus_ = 1;
        known = code.empty();
    }
    const double picture = headImgeView_->frame().height();
    if (vStatus_ == 0) {
        headImgeView_->setImage(ui::Image::imageNamed("uploadSucc"));
        headLblTop_->setHidden(true);
        headLblBottom_->setHidden(true);
        headLblCenter_->setHidden(false);
        headLblCenter_->setText("您的资料已通过审核!");
        bodyLbl1_->setHidden(true);
        bodyLbl2_->setHidden(true);
        addButton("返回首页", kHomeTag, MarginTop + ButtonHeight + picture + 10,
                  &PubAccVerifyViewController::btnOkAction);
    } else if (vStatus_ == 1) {
        headImgeView_->setImage(ui::Image::imageNamed("uploadShenhe"));
        headLblTop_->setHidden(false);
        headLblTop_->setText("您提交的信息正在审核中...");
        headLblBottom_->setHidden(false);
        headLblBottom_->setText("您的资料将在5分钟之内审核完毕");
        headLblCenter_->setHidden(true);
        bodyLbl1_->setHidden(false);
        bodyLbl2_->setHidden(false);
        const std::string submitted = task::text(paramDict_, "item2_submit");
        bodyLbl1_->setText(submitted.empty() ? std::string() : "提交时间：" + submitted);
        // A server error the table does not know says what it is; the refresh stays offered.
        bodyLbl2_->setText(known ? std::string() : description);
        const double top = bodyLbl2_->frame().maxY() + 10;
        addButton("刷新审核结果", kFirstTag, top, &PubAccVerifyViewController::refreshAction);
        addButton("返回首页", kHomeTag, top + ButtonHeight + 10,
                  &PubAccVerifyViewController::btnOkAction);
    } else {
        headImgeView_->setImage(ui::Image::imageNamed("uploadFail"));
        headLblTop_->setHidden(false);
        headLblTop_->setText("您的资料未通过审核!");
        headLblBottom_->setHidden(false);
        headLblBottom_->setText("失败原因:" + description);
        headLblCenter_->setHidden(true);
        const double top = MarginTop + ButtonHeight + picture + (vStatus_ == 4 ? 20 : 10);
        if (vStatus_ == 3)
            addButton("去拍照", kFirstTag, top, &PubAccVerifyViewController::takePhotoAction);
        else
            addButton("重新填写", kFirstTag, top, &PubAccVerifyViewController::refAction);
        addButton("返回首页", kHomeTag, top + ButtonHeight + 10,
                  &PubAccVerifyViewController::btnOkAction);
    }
    CustomDrawView();
}

void PubAccVerifyViewController::btnOkAction() {
    auto* nav = navigationController();
    if (auto* home = firstHomeScreen(nav)) nav->popToViewController(home, true);
}

void PubAccVerifyViewController::refAction() {
    auto* nav = navigationController();
    if (auto* cards = firstScreenOfClass(nav, "records::TXKaddViewController"))
        nav->popToViewController(cards, true);
}

void PubAccVerifyViewController::takePhotoAction() {
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<BusinessPhotoViewController>(), true);
}

}  // namespace merchant
