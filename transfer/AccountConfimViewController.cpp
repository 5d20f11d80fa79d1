#include "transfer/AccountConfimViewController.h"

#include "core/request/ResponseCode.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/AccountListViewController.h"
#include "transfer/AgreementRoad.h"
#include "widgets/FormRow.h"
#include "widgets/ProgressHUD.h"

using namespace core;

namespace transfer {

namespace {

std::string text(const ns::Value& v) { return AgreementRoad::text(v); }
void errorAlert(const std::string& message) { AgreementRoad::errorAlert(message); }

}  // namespace

AccountConfimViewController::AccountConfimViewController() = default;

std::string AccountConfimViewController::card(std::size_t i) const {
    return text(cardInfoDict_[kCardKeys[i]]);
}

void AccountConfimViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    const std::string left = AgreementRoad::leftButtonTitle();
    if (!left.empty()) {
        auto b = std::make_shared<ui::Button>(ui::Rect(0, 0, 60, 30));
        b->setBackgroundImage(ui::Image::imageNamed("bar_btn_back"), ui::ControlStateNormal);
        b->setTitle(left, ui::ControlStateNormal);
        b->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        b->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        b->setTitleEdgeInsets(ui::EdgeInsets{0, 19, 0, 8});
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        b->addTarget(
            [weak, this](ui::Control*) {
                if (weak.lock()) leftBtnCallback();
            },
            ui::ControlEventTouchUpInside);
        navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(b));
    }
    if (requestArray_.size() < 3) requestArray_.resize(3);
    drawView();
}

void AccountConfimViewController::drawView() {
    const auto old = view()->subviews();
    for (const auto& v : old) v->removeFromSuperview();
    mainBtn_.reset();
    completeBtn_.reset();
    headLbl_.reset();
    double y = 10;
    if (state_ != kConfirm) {
        auto head = std::make_shared<ui::ImageView>(ui::Rect(10, y, 300, 60));
        head->setImage(ui::Image::imageNamed("head"));
        view()->addSubview(head);
        static const char* kHeads[] = {"协议账户添加成功！", "协议账户资料审核失败！",
                                       "协议账户资料审核中！"};
        headLbl_ = std::make_shared<ui::Label>(ui::Rect(10, y, 300, 60));
        headLbl_->setBackgroundColor(ui::Color::clearColor());
        headLbl_->setTextAlignment(ui::TextAlignment::Center);
        headLbl_->setFont(ui::Font::boldSystemFontOfSize(28));
        headLbl_->setAdjustsFontSizeToFitWidth(true);
        headLbl_->setText(state_ >= 0 && state_ <= 2 ? kHeads[state_] : "");
        headLbl_->setTextColor(state_ == kFailed ? ui::Color::redColor()
                                                 : ui::Color::colorWithRed(0, 117 / 255.0, 0));
        view()->addSubview(headLbl_);
        y += 70;
    }
    rows_.clear();
    if (state_ == kConfirm) {
        rows_ = {{"付款卡信息", "", true}, {kCardKeys[0], card(0)}, {kCardKeys[1], card(1)},
                 {"协议收款卡", "", true}, {kCardKeys[2], card(2)}, {kCardKeys[3], card(3)}};
    } else {
        rows_.push_back({kCardKeys[0], getMaskCardNo(card(0))});
        if (std::string(kCardKeys[1]) == "收款人姓名")
            rows_.push_back({kCardKeys[3], card(3)});
        else
            rows_.push_back({kCardKeys[1], getMaskCardNo(card(1))});
        rows_.push_back({"资料提交时间", requestArray_[0]});
        if (state_ == kPassed) rows_.push_back({"通过审核时间", requestArray_[1]});
        if (state_ == kFailed) rows_.push_back({"失败原因", requestArray_[2]});
    }
    for (const auto& r : rows_) {
        const widgets::FormRow row =
            widgets::addFormRow(*view(), ui::Rect(10, y, 110, 30), r.title,
                                ui::Rect(120, y, 190, 30), r.detail, ui::TextAlignment::Left);
        row.caption->setFont(r.heading ? ui::Font::boldSystemFontOfSize(17)
                                       : ui::Font::systemFontOfSize(16));
        row.value->setTextColor(ui::Color::blackColor());
        row.value->setFont(ui::Font::systemFontOfSize(16));
        widgets::addRule(*view(), "xuxian", ui::Rect(10, y + 29, 300, 1));
        y += 30;
    }
    y += 10;
    if (state_ == kUnderReview) {
        auto note = std::make_shared<ui::Label>(ui::Rect(10, y, 300, 40));
        note->setBackgroundColor(ui::Color::clearColor());
        note->setNumberOfLines(2);
        note->setFont(ui::Font::systemFontOfSize(13));
        note->setText(
            "*您提交的资料最迟会在十分钟内通过审核，\n您可以选择刷新审核结果，获取资料审核的最新信"
            "息");
        view()->addSubview(note);
        y += 50;
    }
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto button = [&](const std::string& title, const char* image,
                      void (AccountConfimViewController::*action)()) {
        auto b = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 46));
        b->setTitle(title, ui::ControlStateNormal);
        b->setBackgroundImage(ui::Image::imageNamed(image), ui::ControlStateNormal);
        b->addTarget(
            [weak, this, action](ui::Control*) {
                if (weak.lock()) (this->*action)();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(b);
        y += 56;
        return b;
    };
    if (state_ == kConfirm || state_ == kUnderReview)
        mainBtn_ = button(state_ == kConfirm ? "确认无误，下一步" : "刷新审核结果",
                          "btn_big_yellow", &AccountConfimViewController::submitClicked);
    if (state_ == kPassed || state_ == kFailed || state_ == kUnderReview)
        completeBtn_ = button("完成", state_ == kUnderReview ? "btn_big_blue" : "btn_big_yellow",
                              &AccountConfimViewController::completeAction);
}

void AccountConfimViewController::submitClicked() {
    if (state_ == kUnderReview) {
        searchOrderStatu();
        return;
    }
    nameAlert_ = std::make_shared<ui::AlertView>(
        "输入设备持有人姓名",
        "*涉及到协议账户添加、修改等高风险操作，需要您输入设备持有人姓名进行验证", this, "确定",
        std::vector<std::string>{"取消"});
    nameAlert_->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    nameAlert_->show();
}

void AccountConfimViewController::willPresentAlertView(ui::AlertView* alert) {
    if (!alert) return;
    if (auto* field = alert->textFieldAtIndex(0)) {
        field->setPlaceholder("请输入刷卡设备持有人姓名");
        field->setTag(0);
        field->setDelegate(this);
    }
}

void AccountConfimViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert || alert != nameAlert_.get() || buttonIndex != 0) return;
    auto* field = alert->textFieldAtIndex(0);
    const std::string name = field ? field->text() : std::string();
    if (name.empty()) {
        errorAlert("设备持有人姓名不能为空，请填写后再进行操作");
        return;
    }
    reqAdd(name);
}

bool AccountConfimViewController::textField(ui::TextField* field, ns::Range range,
                                            const std::string& replacement) {
    // The whole replacement is checked, so a pasted text cannot bring other characters in.
    for (char16_t c : ns::toUtf16(replacement)) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool chinese = c >= 0x4E00 && c <= 0x9FFF;
        if (!letter && !chinese) return false;
    }
    return BaseViewController::Custom_textField(field, range, replacement, 20, true, false, true,
                                                false);
}

bool AccountConfimViewController::textFieldShouldReturn(ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

void AccountConfimViewController::showOverlay() {
    auto* nav = navigationController();
    auto hud = widgets::ProgressHUD::showHUDAddedTo(nav ? nav->view().get() : view().get(), true);
    if (hud) hud->setLabelText("处理中，请稍候");
    setHUD(hud);
}

void AccountConfimViewController::hideOverlay() {
    if (HUD()) HUD()->hide(true);
}

void AccountConfimViewController::searchOrderStatu() {
    showOverlay();
    ns::Dictionary dict{{"type", kStatusQuery},
                        {"@商户编号", AgreementRoad::partner()},
                        {"@小蜂鸟编号", text(dInfoDict_["number"])},
                        {"@付款卡号", card(0)}};
    for (const char* k : {"@返回付款卡号", "@通过审核时间", "@材料提交时间", "@请求类型",
                          "@请求响应码", "@请求响应描述"})
        dict.set(k, "?");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    AgreementRoad::send(
        dict, kStatusQuery, weak,
        [weak, this](const ns::Value& a) {
            if (weak.lock()) didHttpSucc(a);
        },
        [weak, this] {
            if (weak.lock()) didHttpFail();
        });
}

void AccountConfimViewController::reqAdd(const std::string& holderName) {
    showOverlay();
    ns::Dictionary dict{{"type", kAddQuery},
                        {"@商户编号", AgreementRoad::partner()},
                        {"@小蜂鸟编号", text(dInfoDict_["number"])},
                        {"@付款卡号", card(0)},
                        {"@协议账户名", "xieyi"},
                        {"@付款人姓名", card(1)},
                        {"@刷卡设备持有人姓名", holderName},
                        {"@收款卡号1", card(2)},
                        {"@收款人姓名1", card(3)}};
    for (const char* k : {"@材料提交时间", "@请求类型", "@请求响应码", "@请求响应描述"})
        dict.set(k, "?");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    AgreementRoad::send(
        dict, kAddQuery, weak,
        [weak, this](const ns::Value& a) {
            if (weak.lock()) didHttpSucc(a);
        },
        [weak, this] {
            if (weak.lock()) didHttpFail();
        });
}

void AccountConfimViewController::didHttpSucc(const ns::Value& answer) {
    requestArray_ = {text(answer["@材料提交时间"]), text(answer["@通过审核时间"]),
                     response::description(answer)};
    hideOverlay();
    const std::string type = text(answer["@请求类型"]);
    const std::string code = response::code(answer);
    if (type == kAddQuery) {
        if (code != "1") return errorAlert(response::description(answer));
        state_ = kUnderReview;
        drawView();
    } else if (type == kStatusQuery) {
        if (code == "1")
            state_ = kPassed;
        else if (code == "-3")
            state_ = kFailed;
        else if (code == "-2")
            state_ = kUnderReview;
        else if (code == "-1")
            return errorAlert(response::description(answer));
        else
            return;
        drawView();
    }
}

void AccountConfimViewController::didHttpFail() {
    // The overlay does not stay up over a lost answer, and the merchant is told.
    hideOverlay();
    errorAlert("网络连接超时");
}

void AccountConfimViewController::completeAction() {
    dInfoDict_.set("isLoadList", "YES");
    auto list = std::make_shared<AccountListViewController>();
    list->setDInfoDict(dInfoDict_);
    if (auto* nav = navigationController()) nav->pushViewController(list, true);
}

void AccountConfimViewController::leftBtnCallback() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace transfer
