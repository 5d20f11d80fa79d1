#include "records/SJhomeViewController.h"

#include <typeinfo>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "core/util/CommonUtil.h"
#include "photos/TakePhotoHomeViewController.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"
#include "records/LimitRaiseScreens.h"
#include "records/SJfirstViewController.h"

using namespace core;

namespace records {

namespace {

void setStep(ui::Button& b, const std::string& title, bool enabled) {
    b.setTitle(title, ui::ControlStateNormal);
    b.setEnabled(enabled);
}

}  // namespace

ui::ViewControllerPtr SJhomeViewController::makeBusinessStep() {
    return std::make_shared<SJfirstViewController>();
}

SJhomeViewController::SJhomeViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void SJhomeViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    ui::View& root = *view();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const char* captions[] = {"第一步：填写经营信息", "第二步：签订提额协议",
                              "第三步：拍摄资料照片"};
    const char* titles[] = {"立即填写", "立即签订", "立即拍摄"};
    std::shared_ptr<ui::Label>* labels[] = {&lbl1_, &lbl2_, &lbl3_};
    std::shared_ptr<ui::Button>* buttons[] = {&btn1_, &btn2_, &btn3_};
    for (int i = 0; i < 3; ++i) {
        const double y = 20 + i * 60;
        *labels[i] = addLabel(root, ui::Rect(10, y, 180, 40), captions[i], 15);
        auto b = addButton(root, ui::Rect(200, y + 4, 110, 32), titles[i], i + 1);
        b->setBackgroundImage(ui::Image::imageNamed("btnShortRed"), ui::ControlStateNormal);
        b->setBackgroundImage(ui::Image::imageNamed("btnShortReded"), ui::ControlStateHighlighted);
        b->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        b->setTitleColor(ui::Color::colorWithRed(0.9, 0.9, 0.9, 1), ui::ControlStateDisabled);
        b->addTarget(
            [weak, this](ui::Control* sender) {
                if (auto alive = weak.lock()) btnAction(sender);
            },
            ui::ControlEventTouchUpInside);
        *buttons[i] = b;
    }
    nextBtn_ = addButton(root, ui::Rect(10, 210, 300, 40), "提交审核", kCommitTag);
    nextBtn_->setHidden(true);
    nextBtn_->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) commitAction(sender);
        },
        ui::ControlEventTouchUpInside);
    CustomDrawView();
    const ui::Color text = ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1);
    for (auto* l : {lbl1_.get(), lbl2_.get(), lbl3_.get()}) l->setTextColor(text);

    const ns::Value& flags = Global::getUserInfoFlagDict();
    const int info = flags["经营信息填写标识"].intValue();
    if (info == core::ReviewFlagState::UnderReview) {
        setStep(*btn1_, "审核中", false);
    } else if (info == core::ReviewFlagState::Passed) {
        const bool settled = flags["上传必要照片标识"].stringValue() == "1" &&
                             flags["审核标识"].stringValue() == "1";
        setStep(*btn1_, settled ? "已完成" : "去修改", !settled);
    } else if (info == core::ReviewFlagState::Failed) {
        setStep(*btn1_, "立即填写", true);
    }
    const int sign = flags["提升额度签字标识"].intValue();
    if (sign == core::ReviewFlagState::UnderReview)
        setStep(*btn2_, "审核中", false);
    else if (sign == core::ReviewFlagState::Passed)
        setStep(*btn2_, "已完成", false);
    else if (sign == core::ReviewFlagState::Failed)
        setStep(*btn2_, "立即签订", true);
    const int photos = flags["上传必要照片标识"].intValue();
    if (photos == core::ReviewFlagState::UnderReview)
        setStep(*btn3_, "审核中", false);
    else if (photos == core::ReviewFlagState::Passed)
        setStep(*btn3_, "已完成", false);
    else if (photos == core::ReviewFlagState::Failed || photos == 2)
        setStep(*btn3_, "立即拍摄", true);
    if (!Global::getTGEDFlagDict().dictionary()) Global::setTGEDFlagDict(ns::Dictionary{});
}

void SJhomeViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    updateOperationStatus();
}

void SJhomeViewController::updateOperationStatus() {
    const ns::Value& progress = Global::getTGEDFlagDict();
    const std::string item1 = progress["item1"].stringValue();
    if (item1 == "已完成" || item1 == "去修改") setStep(*btn1_, item1, true);
    if (progress["item2"].stringValue() == "已完成") setStep(*btn2_, "已完成", false);
    if (progress["item3"].stringValue() == "已完成") setStep(*btn3_, "已完成", false);
    if (btn1_->currentTitle() != "立即填写" && btn2_->currentTitle() != "立即签订" &&
        btn3_->currentTitle() != "立即拍摄")
        nextBtn_->setHidden(false);
}

void SJhomeViewController::btnAction(ui::Control* sender) {
    if (!sender) return;
    switch (sender->tag()) {
        case 1:
            LimitRaiseScreens::push(*this, makeBusinessStep());
            break;
        case 2:
            LimitRaiseScreens::push(*this, ScreenRegistry::make(ScreenName::LimitRaiseSign));
            break;
        case 3:
            LimitRaiseScreens::push(*this, std::make_shared<photos::TakePhotoHomeViewController>());
            break;
        default:
            break;
    }
}

void SJhomeViewController::commitAction(ui::Control*) {
    if (!paramDictionary_) {
        auto alert =
            std::make_shared<ui::AlertView>("提示", "请重新拍照上传并填写基本信息后再提交审核!",
                                            this, "确定", std::vector<std::string>{});
        alert->setTag(kNoInfoAlertTag);
        alert->show();
        return;
    }
    const ns::Value set(*paramDictionary_);
    ns::Dictionary dict{{"type", kInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@照片URL", Global::getPhotosURLStr()},
                        {"schema", "oem_personal"}};
    const std::string takeType = set["takeType"].stringValue();
    if (takeType == "k1")
        dict.set("@验证类型", "upgrade_improve_sale");
    else if (takeType == "k2")
        dict.set("@验证类型", "upgrade_improve_address");
    dict.set("@备注1", set["businessNumber"].stringValue());
    dict.set("@备注2", set["province"].stringValue());
    dict.set("@备注3", set["city"].stringValue());
    dict.set("@备注4", set["jianyi"].stringValue());
    // The set goes with this commit; a second commit needs a new one.
    paramDictionary_.reset();
    Global::setPhotosURLStr("0");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

void SJhomeViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a, {kInterface})) return;
    if (!Global::getUserInfoFlagDict().dictionary()) Global::setUserInfoFlagDict(ns::Dictionary{});
    ns::Dictionary* flags = Global::getUserInfoFlagDict().dictionary();
    flags->set("isReadUserInfoFlagDict", "NO");
    flags->set("item2_submit", a["@返回备注1"].stringValue());
    LimitRaiseScreens::push(*this, LimitRaiseScreens::verifyScreen(Global::getUserInfoFlagDict()));
}

void SJhomeViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void SJhomeViewController::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    if (!nav) return;
    if (pageForwardFlag_ == "SJhomeViewController") {
        nav->popViewControllerAnimated(true);
        return;
    }
    const auto stack = nav->viewControllers();
    for (const auto& vc : stack) {
        if (vc && ScreenRegistry::is(ScreenName::Home, *vc)) {
            nav->popToViewController(vc.get(), true);
            return;
        }
    }
}

void SJhomeViewController::goBack(const std::vector<ui::ViewControllerPtr>& screens,
                                  ui::ViewController& current, const ui::ViewController& target) {
    for (const auto& vc : screens) {
        if (vc && typeid(*vc) == typeid(target)) {
            if (auto* nav = current.navigationController())
                nav->popToViewController(vc.get(), true);
            return;
        }
    }
}

void SJhomeViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kNoInfoAlertTag) {
        setStep(*btn3_, "立即拍摄", true);
        nextBtn_->setHidden(true);
        return;
    }
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

}  // namespace records
