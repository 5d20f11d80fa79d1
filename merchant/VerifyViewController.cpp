#include "merchant/VerifyViewController.h"

#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "merchant/FormViews.h"
#include "merchant/RegistInputViewController.h"
#include "merchant/RegistSignViewController.h"
#include "photos/UploadImageViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {

// A missing or null value reads as "".
std::string text(const ns::Value& flags, const char* key) { return flags[key].stringValue(); }

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, int lines = 1) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setFont(ui::Font::systemFontOfSize(size));
    l->setNumberOfLines(lines);
    return l;
}

}  // namespace

VerifyViewController::VerifyViewController() { setHttpResponse_Delegate(this); }

void VerifyViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    customNavBarView(ns::Value(), ns::Value(), ns::Array{ns::Value(kTitle)});
    buildView();
    drawView();
}

void VerifyViewController::buildView() {
    ui::View* root = view().get();
    headImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(20, 20, 60, 60));
    root->addSubview(headImgeView_);
    headLblTop_ = label(ui::Rect(90, 18, 220, 26), 17);
    headLblBottom_ = label(ui::Rect(90, 44, 220, 40), 14, 2);
    headLblCenter_ = label(ui::Rect(90, 35, 220, 26), 18);
    bodyLbl1_ = label(ui::Rect(20, 96, 280, 22), 15);
    bodyLbl2_ = label(ui::Rect(20, 120, 280, 22), 15);
    for (const auto& l : {headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_, bodyLbl2_})
        root->addSubview(l);

    succView_ = std::make_shared<ui::View>(ui::Rect(10, 96, 300, 80));
    auto row = [&](double y, const char* name, std::shared_ptr<ui::Label>& value) {
        auto left = label(ui::Rect(10, y, 160, 30), 15);
        left->setText(name);
        succView_->addSubview(left);
        value = label(ui::Rect(170, y, 120, 30), 15);
        value->setTextAlignment(ui::TextAlignment::Right);
        succView_->addSubview(value);
    };
    row(8, "储蓄卡单月代销限额", succRightLbl1_);
    row(42, "信用卡单月代销限额", succRightLbl2_);
    root->addSubview(succView_);
}

std::vector<std::string> VerifyViewController::buttonTitles() const {
    std::vector<std::string> titles;
    for (const auto& b : buttons_) titles.push_back(b->titleForState(ui::ControlStateNormal));
    return titles;
}

void VerifyViewController::addButton(const std::string& title,
                                     void (VerifyViewController::*action)()) {
    // Tag 11: the base class paints it red.
    auto b = FormViews::button(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), title);
    b->setTag(11);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    b->addTarget(
        [weak, action](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<VerifyViewController>(weak.lock()))
                ((*self).*action)();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(b);
    buttons_.push_back(b);
    Y += ButtonHeight + 10;
}

VerifyViewController::Page VerifyViewController::pageFor(int S, int P) {
    using R = ReviewFlagState;
    if (S == R::UnderReview || P == R::UnderReview)
        return {true, kUnderReview,
                S == R::Passed ? "自拍照_身份证号_提交时间" : "注册签字_提交时间", ""};
    if (S == R::Passed && P == R::Failed)
        return {true, kFailed, "自拍照_身份证号_提交时间", "自拍照_身份证号_审核通过时间"};
    if (S == R::Passed) return {true, kPassed, "", ""};
    if (S == R::Failed) return {true, kFailed, "注册签字_提交时间", "注册签字_审核通过时间"};
    return {};
}

VerifyViewController::Redo VerifyViewController::redoFor(const std::string& S,
                                                         const std::string& P) {
    using R = ReviewFlagState;
    if (S == R::Failed && P == R::Failed) return Redo::SignPrefixed;
    if (P == R::Failed) return Redo::Photos;
    if (S == R::Failed) return Redo::Sign;
    return Redo::None;
}

void VerifyViewController::drawView() {
    for (const auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();

    const ns::Value& flags = Global::getUserInfoFlagDict();
    const int S = flags["注册签字标识"].intValue();
    const int P = flags["自拍照_身份证号审核标识"].intValue();
    const std::string signReason = text(flags, "注册签字_审核失败原因");
    const std::string photoReason = text(flags, "自拍照_身份证号_审核失败原因");
    std::string submitTime, reviewTime;
    bool decided = true;
    if (!markSpent_ && paramDict_.get("isReadUserInfoFlagDict").stringValue() == "NO") {
        gVerifyStatus_ = kUnderReview;
        markSpent_ = true;
        submitTime = paramDict_.get("提交时间").stringValue();
    } else {
        const Page page = pageFor(S, P);
        decided = page.decided;
        if (decided) gVerifyStatus_ = page.status;
        if (*page.submitKey) submitTime = text(flags, page.submitKey);
        if (*page.reviewKey) reviewTime = text(flags, page.reviewKey);
    }
    // Flags that match no state never show a pass the platform has not given: a first draw
    // shows the review as pending, with its refresh.
    if (!decided && !drawn_) gVerifyStatus_ = kUnderReview;
    drawn_ = true;
    Y = MarginTop;

    headLblTop_->setHidden(gVerifyStatus_ == kPassed);
    headLblBottom_->setHidden(gVerifyStatus_ == kPassed);
    headLblCenter_->setHidden(gVerifyStatus_ != kPassed);
    succView_->setHidden(gVerifyStatus_ != kPassed);
    bodyLbl2_->setHidden(gVerifyStatus_ == kPassed);
    switch (gVerifyStatus_) {
        case kPassed: {
            headImgeView_->setImage(ui::Image::imageNamed("uploadSucc"));
            headLblCenter_->setText("您的资料已通过审核!");
            bodyLbl1_->setText("");
            if (auto bg = ui::Image::imageNamed("text2Bg"))
                succView_->setBackgroundColor(ui::Color::colorWithPatternImage(bg));
            succRightLbl1_->setText(text(flags, "储蓄卡单月代销限额") + "元");
            succRightLbl2_->setText(text(flags, "信用卡单月代销限额") + "元");
            Y = int(succView_->frame().maxY()) + 10;
            addButton("注册完成", &VerifyViewController::finshAction);
            break;
        }
        case kFailed: {
            headImgeView_->setImage(ui::Image::imageNamed("uploadFail"));
            headLblTop_->setText("您的资料未通过审核!");
            const std::string s = flags["注册签字标识"].stringValue();
            const std::string p = flags["自拍照_身份证号审核标识"].stringValue();
            std::string reason;
            void (VerifyViewController::*redo)() = nullptr;
            std::string redoTitle;
            switch (redoFor(s, p)) {
                case Redo::SignPrefixed:
                    reason = "失败原因:" + signReason;
                    redo = &VerifyViewController::reSginAction;
                    redoTitle = "重新签字";
                    break;
                case Redo::Photos:
                    reason = "失败原因:" + photoReason;
                    redo = &VerifyViewController::reTakePhotoAction;
                    redoTitle = "重新拍照";
                    break;
                case Redo::Sign:
                    reason = signReason;
                    redo = &VerifyViewController::reSginAction;
                    redoTitle = "重新签字";
                    break;
                case Redo::None:
                    break;
            }
            headLblBottom_->setText(reason);
            bodyLbl1_->setText("提交时间：" + submitTime);
            bodyLbl2_->setText("审核时间：" + reviewTime);
            Y = int(bodyLbl2_->frame().maxY()) + 10;
            if (redo) addButton(redoTitle, redo);
            addButton("完成", &VerifyViewController::btnOkAction);
            break;
        }
        case kUnderReview:
            headImgeView_->setImage(ui::Image::imageNamed("uploadShenhe"));
            headLblTop_->setText("您提交的信息正在审核中...");
            headLblBottom_->setText("您的资料将会在5分钟之内审核完毕");
            bodyLbl1_->setText("提交时间：" + submitTime);
            bodyLbl2_->setText("");
            Y = int(bodyLbl2_->frame().maxY()) + 10;
            addButton("刷新审核结果", &VerifyViewController::refreshAction);
            addButton("完成", &VerifyViewController::btnOkAction);
            break;
        default:
            break;
    }
    CustomDrawView();
}

// ---- actions ----

void VerifyViewController::finshAction() {
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void VerifyViewController::refreshAction() {
    ns::Dictionary dict{{"type", "查询审核状态"},
                        {"@验证类型", paramDict_.get("@验证类型").stringValue()},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "查询审核状态"));
}

void VerifyViewController::reSginAction() {
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<RegistSignViewController>(), false);
}

void VerifyViewController::reTakePhotoAction() {
    auto upload = std::make_shared<photos::UploadImageViewController>();
    upload->setParamDict(ns::Dictionary{{"@验证类型", "pandu_improve"},
                                        {"@验证付款卡号", ""},
                                        {"@商户名称", ""},
                                        {"@商铺地址", ""},
                                        {"@经营期限", ""}});
    upload->setInfoTakeTypeArray(ns::Array{ns::Value(3), ns::Value(4), ns::Value(2)});
    upload->setInfoLeftArray(
        ns::Array{ns::Value("uploadIdcard"), ns::Value("uploadIdcard"), ns::Value("uploadPhoto")});
    upload->setInfoTitleArray(ns::Array{ns::Value("点击拍摄二代身份证正面"),
                                        ns::Value("点击拍摄二代身份证反面"),
                                        ns::Value("点击拍摄真实头像")});
    upload->setInfoErrorArray(ns::Array{ns::Value("请先拍摄二代身份证正面"),
                                        ns::Value("请先拍摄二代身份证反面"),
                                        ns::Value("请先拍摄真实头像")});
    if (auto* nav = navigationController()) nav->pushViewController(upload, true);
}

void VerifyViewController::btnOkAction() {
    // The base class knows how a fresh login screen is made: the same as after a session
    // has expired.
    ui::AlertView expired("", "", nullptr, "");
    expired.setTag(kSessionExpiredAlertTag);
    UIViewControllerForTVP::alertView(&expired, 0);
}

void VerifyViewController::reWriteSSNMsg() {
    auto form = std::make_shared<RegistInputViewController>();
    form->setGDrawViewType(4);
    if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

void VerifyViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    if (!answerAccepted(answer, {"查询审核状态"})) return;
    const ns::Value& rows = answer["@@结果集1"];
    if (!rows.array() || rows.count() == 0) return;
    Global::setUserInfoFlagDict(rows[std::size_t(0)]);
    drawView();
}

}  // namespace merchant
