#include "merchant/TaskCenterVerifyViewController.h"

#include <algorithm>
#include <vector>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenOfClass.h"
#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "merchant/TaskDetailViewController.h"
#include "merchant/TaskPhotoScreen.h"
#include "merchant/TaskRow.h"
#include "photos/TaskTakePhotoViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {
const ui::Color kLabelColour = ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1);

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, double size) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(size));
    label->setTextColor(kLabelColour);
    return label;
}
}  // namespace

TaskCenterVerifyViewController::TaskCenterVerifyViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void TaskCenterVerifyViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Value(), ns::Value(), ns::Array{ns::Value(kTitle)});
    const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
    // The screen's layout: a head panel with the state image and texts, two body lines and
    // the success panel under it.
    myScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, frame.width(), frame.height()));
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(myScrollView_);
    bgImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 300, 180));
    bgImgeView_->setImage(ui::Image::imageNamed("text2Bg"));
    myScrollView_->addSubview(bgImgeView_);
    headImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(125, 20, 70, 70));
    headImgeView_->setImage(ui::Image::imageNamed("uploadShenhe"));
    myScrollView_->addSubview(headImgeView_);
    headLblTop_ = makeLabel(ui::Rect(20, 95, 280, 22), 16);
    headLblTop_->setTextAlignment(ui::TextAlignment::Center);
    myScrollView_->addSubview(headLblTop_);
    headLblBottom_ = makeLabel(ui::Rect(20, 120, 280, 22), 14);
    headLblBottom_->setTextAlignment(ui::TextAlignment::Center);
    myScrollView_->addSubview(headLblBottom_);
    headLblCenter_ = makeLabel(ui::Rect(20, 105, 280, 30), 17);
    headLblCenter_->setTextAlignment(ui::TextAlignment::Center);
    headLblCenter_->setHidden(true);
    myScrollView_->addSubview(headLblCenter_);
    bodyLbl1_ = makeLabel(ui::Rect(20, 150, 280, 20), 13);
    myScrollView_->addSubview(bodyLbl1_);
    bodyLbl2_ = makeLabel(ui::Rect(20, 170, 280, 20), 13);
    myScrollView_->addSubview(bodyLbl2_);
    succView_ = std::make_shared<ui::View>(ui::Rect(10, 200, 300, 60));
    succView_->setBackgroundColor(ui::Color::clearColor());
    succView_->setHidden(true);
    myScrollView_->addSubview(succView_);
    refreshAction();
}

void TaskCenterVerifyViewController::refreshAction() {
    ns::Dictionary dict{{"type", kQuery}, {"@任务名称", taskName_}};
    if (taskName_ != task::kWithdrawalPhoto) dict.set("@备注1", orderId_);
    dict.set("@用户编号", Global::getUserGid());
    dict.set("@访问凭证", Global::getLoginFlag());
    dict.set("@@结果集1", "?");
    dict.set("schema", "oem_personal");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void TaskCenterVerifyViewController::onApiSucess(const ns::Dictionary& answer,
                                                 const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    // No record: drawn from an empty one, which reads as under review.
    ns::Dictionary record;
    if (const ns::Array* rows = answer.get("@@结果集1").array(); rows && !rows->empty())
        if (const ns::Dictionary* first = rows->front().dictionary()) record = *first;
    drawView(record);
}

void TaskCenterVerifyViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    auto alert = std::make_shared<ui::AlertView>(
        "网络连接", "网络连接失败，请检查您的网络，并稍候再试", nullptr, "确定");
    alert->show();
}

void TaskCenterVerifyViewController::addButton(const std::string& title, int tag, double y,
                                               void (TaskCenterVerifyViewController::*action)()) {
    if (tag == kFirstButtonTag || tag == kSecondButtonTag)
        if (auto* old = myScrollView_->viewWithTag(tag)) old->removeFromSuperview();
    auto button = std::make_shared<ui::Button>(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
    button->setTag(tag);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    button->setBackgroundImage(ui::Image::imageNamed("btnReded"), ui::ControlStateHighlighted);
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    button->addTarget(
        [weak, this, action](ui::Control*) {
            if (auto alive = weak.lock()) (this->*action)();
        },
        ui::ControlEventTouchUpInside);
    myScrollView_->addSubview(button);
}

void TaskCenterVerifyViewController::drawView(const ns::Dictionary& record) {
    if (!myScrollView_) return;
    const ns::Value& stateValue = record.get("任务状态");
    const std::string state = stateValue.isNilOrNull() ? std::string("10") : task::text(stateValue);
    const std::string inserted = task::text(record, "插入时间");
    const std::string modified = task::text(record, "修改时间");
    const std::string reason = task::text(record, "失败原因");
    const std::string days = task::text(record, "审核天数");
    const bool mayRedo = task::text(record, "是否可以重拍") != "否";
    gVerifyStatus_ = state == ReviewFlagState::Failed   ? Failed
                     : state == ReviewFlagState::Passed ? Passed
                                                        : UnderReview;

    const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
    if (gVerifyStatus_ == Failed) {
        headImgeView_->setImage(ui::Image::imageNamed("uploadFail"));
        headLblTop_->setHidden(false);
        headLblTop_->setText("您的资料未通过审核!");
        headLblBottom_->setHidden(false);
        headLblBottom_->setText("失败原因：" + reason);
        headLblCenter_->setHidden(true);
        bodyLbl1_->setHidden(false);
        bodyLbl1_->setText("提交时间：" + inserted);
        bodyLbl2_->setHidden(false);
        bodyLbl2_->setText("审核时间：" + modified);
        succView_->setHidden(true);
        const ui::Font font = ui::Font::systemFontOfSize(14);
        headLblBottom_->setNumberOfLines(0);
        headLblBottom_->setFont(font);
        const ui::Size need = ui::sizeWithFont(headLblBottom_->text(), font, ui::Size{280, 9999},
                                               ui::LineBreakMode::WordWrap);
        headLblBottom_->setFrame(ui::Rect(20, 120, 280, need.height));
        ui::Rect b1 = bodyLbl1_->frame();
        b1.origin.y = headLblBottom_->frame().maxY() + 10;
        bodyLbl1_->setFrame(b1);
        ui::Rect b2 = bodyLbl2_->frame();
        b2.origin.y = b1.maxY() + 10;
        bodyLbl2_->setFrame(b2);
        const double top = b2.maxY() + 10;
        if (!mayRedo) {
            if (auto* old = myScrollView_->viewWithTag(kSecondButtonTag))
                old->removeFromSuperview();
            addButton("确定", kFirstButtonTag, top,
                      &TaskCenterVerifyViewController::navBarLeftBtnForTVPAction);
        } else {
            addButton("重新拍照", kFirstButtonTag, top,
                      &TaskCenterVerifyViewController::reTakePhotoNew);
            addButton("确定", kSecondButtonTag, top + ButtonHeight,
                      &TaskCenterVerifyViewController::btnOkAction);
        }
        Y = int(top + ButtonHeight + 100);
    } else if (gVerifyStatus_ == Passed) {
        headImgeView_->setImage(ui::Image::imageNamed("uploadSucc"));
        headLblTop_->setHidden(true);
        headLblBottom_->setHidden(true);
        headLblCenter_->setHidden(false);
        headLblCenter_->setText("您的资料已通过审核!");
        bodyLbl1_->setText("");
        bodyLbl2_->setHidden(true);
        std::vector<ui::ViewPtr> buttons;
        for (const auto& sub : view()->subviews())
            if (dynamic_cast<ui::Button*>(sub.get())) buttons.push_back(sub);
        for (const auto& b : buttons) b->removeFromSuperview();
        // The buttons of an earlier state go too: one "完成" is left.
        if (auto* old = myScrollView_->viewWithTag(kSecondButtonTag)) old->removeFromSuperview();
        Global::setIsDisplayTradeListIcon(true);
        Y = int(bgImgeView_->frame().maxY() + 100);
        addButton("完成", kFirstButtonTag, Y, &TaskCenterVerifyViewController::btnOkAction);
    } else {
        headImgeView_->setImage(ui::Image::imageNamed("uploadShenhe"));
        headLblTop_->setHidden(false);
        headLblTop_->setText("您提交的信息正在审核中...");
        headLblBottom_->setHidden(false);
        headLblBottom_->setText(days);
        headLblCenter_->setHidden(true);
        bodyLbl1_->setHidden(false);
        bodyLbl1_->setText("提交时间：" + inserted);
        bodyLbl2_->setHidden(false);
        bodyLbl2_->setText("");
        succView_->setHidden(true);
        Y = int(bodyLbl2_->frame().maxY() + 10);
        addButton("刷新审核结果", kFirstButtonTag, Y,
                  &TaskCenterVerifyViewController::refreshAction);
        Y += ButtonHeight + 10;
        addButton("完成", kSecondButtonTag, Y, &TaskCenterVerifyViewController::btnOkAction);
    }
    myScrollView_->setFrame(ui::Rect(0, 0, frame.width(), frame.height()));
    myScrollView_->setContentSize(
        ui::Size{frame.width(), std::max(double(Y), frame.height() + 200)});
}

void TaskCenterVerifyViewController::btnOkAction() {
    auto* nav = navigationController();
    if (auto* home = firstHomeScreen(nav)) nav->popToViewController(home, true);
}

void TaskCenterVerifyViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TaskCenterVerifyViewController::reTakePhotoNew() {
    auto* nav = navigationController();
    if (!nav) return;
    const std::string state = task::text(paramDict_, "任务状态");
    if (taskName_ == task::kWithdrawalPhoto) {
        TaskPhotoInput in;
        in.slots = task::withdrawalSlots(paramDict_);
        in.row = paramDict_;
        in.titleStrInfo = task::kInstruction;
        in.taskName = taskName_;
        in.inputTitle = inputTitle_;
        in.inputContent = inputContent_;
        in.inputAlter = inputAlter_;
        nav->pushViewController(makeTaskPhotoScreen(in), true);
        return;
    }
    auto detail = std::make_shared<TaskDetailViewController>();
    detail->setSlots(task::slotsForRow(paramDict_, Global::getTakePhotoTypeArray()));
    detail->setTitleStrInfo(task::kInstruction);
    detail->setInputTitle(inputTitle_);
    detail->setInputContent(inputContent_);
    detail->setInputAlter(inputAlter_);
    detail->setOrderId(orderId_);
    detail->setTaskName(taskName_);
    detail->setParamDict(paramDict_);
    detail->setInfoArray(task::detailTexts(paramDict_, state == "1" ? state : "未完成"));
    nav->pushViewController(detail, true);
}

void TaskCenterVerifyViewController::reTakePhoto() {
    auto* nav = navigationController();
    if (!nav) return;
    TaskPhotoInput in;
    in.slots.takeTypes.push_back(ns::Value(1));
    in.slots.left.push_back(ns::Value("uploadPhoto"));
    in.slots.titles.push_back(ns::Value("拍摄真实资料"));
    in.slots.errors.push_back(ns::Value("请先拍摄真实头像再进行操作"));
    in.slots.count = 1;
    in.titleStrInfo = task::kInstruction;
    nav->pushViewController(makeTaskPhotoScreen(in), true);
}

}  // namespace merchant
