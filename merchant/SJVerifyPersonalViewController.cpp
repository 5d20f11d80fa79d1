#include "merchant/SJVerifyPersonalViewController.h"

#include <vector>

#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/SJVerifyViewController.h"
#include "merchant/UpgradeCode.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {

std::shared_ptr<ui::Label> hiddenLabel(ui::View& parent, const ui::Rect& frame, double size) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setFont(ui::Font::systemFontOfSize(size));
    l->setHidden(true);
    parent.addSubview(l);
    return l;
}

}  // namespace

SJVerifyPersonalViewController::SJVerifyPersonalViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void SJVerifyPersonalViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    // The success panel's views wait hidden until the panel is shown.
    ui::View& root = *view();
    headImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(125, 20, 70, 70));
    headImgeView_->setHidden(true);
    root.addSubview(headImgeView_);
    headLblTop_ = hiddenLabel(root, ui::Rect(10, 96, 300, 22), 16);
    headLblBottom_ = hiddenLabel(root, ui::Rect(10, 118, 300, 22), 14);
    headLblCenter_ = hiddenLabel(root, ui::Rect(10, 100, 300, 30), 17);
    headLblCenter_->setTextAlignment(ui::TextAlignment::Center);
    bodyLbl1_ = hiddenLabel(root, ui::Rect(10, 140, 300, 20), 13);
    bodyLbl2_ = hiddenLabel(root, ui::Rect(10, 160, 300, 20), 13);
    succView_ = std::make_shared<ui::View>(ui::Rect(10, 140, 300, 70));
    succView_->setHidden(true);
    succRightLbl1_ = hiddenLabel(*succView_, ui::Rect(170, 8, 120, 26), 15);
    succRightLbl2_ = hiddenLabel(*succView_, ui::Rect(170, 38, 120, 26), 15);
    root.addSubview(succView_);
    drawView();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer*) {
        if (auto self = std::dynamic_pointer_cast<SJVerifyPersonalViewController>(weak.lock()))
            self->dismissKeyboard();
    });
    singleTap_->setDelegate(this);
    singleTap_->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(singleTap_);
}

void SJVerifyPersonalViewController::drawView() {
    ui::View& root = *view();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    Y = 10;
    auto warning = std::make_shared<ui::Label>(ui::Rect(MarginLeft, Y, 300, 30));
    warning->setBackgroundColor(ui::Color::clearColor());
    warning->setTextColor(ui::Color::redColor());
    warning->setText("请输入正确的升级码,否则导致升级失败");
    root.addSubview(warning);
    Y = int(warning->frame().maxY());
    sjmTxt_ = std::make_shared<widgets::TVTableTextField>(
        ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight));
    sjmTxt_->setKeyboardType(ui::KeyboardType::Default);
    sjmTxt_->setReturnKeyType(ui::ReturnKeyType::Done);
    sjmTxt_->setFont(ui::Font::systemFontOfSize(14));
    sjmTxt_->setPlaceholder("请输入账户升级码");
    sjmTxt_->setDelegate(this);
    root.addSubview(sjmTxt_);
    Y = int(sjmTxt_->frame().maxY()) + 10;
    auto ok = std::make_shared<ui::Button>(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight));
    ok->setTitle("确定", ui::ControlStateNormal);
    ok->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    ok->setTag(kSubmitTag);
    ok->addTarget(
        [weak](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<SJVerifyPersonalViewController>(weak.lock()))
                self->validateSJMAction();
        },
        ui::ControlEventTouchUpInside);
    root.addSubview(ok);
    Y += ButtonHeight + 10;
    CustomDrawView();
    warning->setTextColor(ui::Color::redColor());
}

void SJVerifyPersonalViewController::validateSJMAction() {
    dismissKeyboard();
    const std::string code = sjmTxt_ ? sjmTxt_->text() : std::string();
    if (code.empty()) {
        CommonUtil::commonAlert("提示", UpgradeCode::kEmptyMessage);
        return;
    }
    ns::Dictionary dict = UpgradeCode::request(kQuery, code, shengjimaType_);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void SJVerifyPersonalViewController::onApiSucess(const ns::Dictionary& answer,
                                                 const ns::Dictionary&) {
    if (!answerAccepted(answer, {kQuery})) return;
    // The merchant's own state flags take the mark, so every screen sees it at once.
    ns::Value& flags = Global::getUserInfoFlagDict();
    if (!flags.dictionary()) flags = ns::Dictionary();
    flags.dictionary()->set("提升额度标识", "1");
    Global::setNewtieFlag(1);
    const std::string product = answer["@返回备注1"].stringValue();
    if (product == "Zorizizad")
        Global::setPos_tieFlag(1);
    else if (product == "Zephra刷")
        Global::setDjl_tieFlag(1);
    auto alert = std::make_shared<ui::AlertView>("系统提示", kAccepted, this, "确定",
                                                 std::vector<std::string>{});
    alert->setTag(kAcceptedAlertTag);
    alert->show();
}

void SJVerifyPersonalViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert || alert->tag() != kAcceptedAlertTag) {
        UIViewControllerForTVP::alertView(alert, buttonIndex);
        return;
    }
    auto* nav = navigationController();
    if (!nav) return;
    const ns::Value& flags = Global::getUserInfoFlagDict();
    const std::string photosDue = flags["上传必要照片标识"].stringValue();
    if (photosDue != "0" && Global::getNeedPhotoFlag().stringValue() != "2") {
        auto review = std::make_shared<SJVerifyViewController>();
        if (const auto* d = flags.dictionary()) review->setParamDict(*d);
        nav->pushViewController(review, true);
    } else {
        nav->popViewControllerAnimated(true);
    }
}

void SJVerifyPersonalViewController::refreshAction() {
    std::vector<ui::ViewPtr> buttons;
    for (const auto& sub : view()->subviews())
        if (dynamic_cast<ui::Button*>(sub.get())) buttons.push_back(sub);
    for (const auto& b : buttons) b->removeFromSuperview();
    headImgeView_->setImage(ui::Image::imageNamed("uploadSucc"));
    headImgeView_->setHidden(false);
    headLblTop_->setHidden(true);
    headLblBottom_->setHidden(true);
    headLblCenter_->setHidden(false);
    headLblCenter_->setText("恭喜您成为ZoriziZAD特约商户!");
    for (ui::View* v :
         std::vector<ui::View*>{sjmTxt_.get(), bodyLbl1_.get(), bodyLbl2_.get(), succView_.get()})
        v->setHidden(true);
    succRightLbl1_->setText(s4_);
    succRightLbl2_->setText(s5_);
    Y = int(succView_->frame().maxY()) + 10;
    auto done = std::make_shared<ui::Button>(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight));
    done->setTitle("确定", ui::ControlStateNormal);
    done->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(18));
    done->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    done->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    done->setBackgroundImage(ui::Image::imageNamed("btnReded"), ui::ControlStateHighlighted);
    done->setTag(kPanelButtonTag);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    done->addTarget(
        [weak](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<SJVerifyPersonalViewController>(weak.lock()))
                self->finshAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(done);
}

void SJVerifyPersonalViewController::finshAction() {
    auto* nav = navigationController();
    if (auto* home = SJVerifyViewController::firstScreen(nav, core::ScreenName::Home))
        nav->popToViewController(home, true);
}

void SJVerifyPersonalViewController::btnOkAction() { finshAction(); }

void SJVerifyPersonalViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool SJVerifyPersonalViewController::textField(ui::TextField* field, ns::Range range,
                                               const std::string& typed) {
    return UpgradeCode::filter(field, field == sjmTxt_.get(), range, typed);
}

bool SJVerifyPersonalViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

bool SJVerifyPersonalViewController::gestureRecognizer(ui::GestureRecognizer*,
                                                       const ui::Touch& touch) {
    return dynamic_cast<ui::Control*>(touch.view) == nullptr;
}

void SJVerifyPersonalViewController::dismissKeyboard() {
    if (sjmTxt_) sjmTxt_->resignFirstResponder();
}

}  // namespace merchant
