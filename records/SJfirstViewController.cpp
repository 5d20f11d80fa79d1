#include "records/SJfirstViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"
#include "widgets/StyledTextFields.h"

using namespace core;

namespace records {

SJfirstViewController::SJfirstViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

SJfirstViewController::~SJfirstViewController() {
    keyboard_.stop();
    for (auto* f : {infoTxt1_.get(), infoTxt2_.get(), infoTxt3_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
    if (singleTap_ && singleTap_->delegate() == this) singleTap_->setDelegate(nullptr);
}

void SJfirstViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    initCustomPoint();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, 414));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollView_);
    double y = MarginTop;
    auto field = [&](const std::string& placeholder, double fontSize) {
        auto f = std::make_shared<widgets::TVTableTextField>(
            ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
        f->setPlaceholder(placeholder);
        f->setFont(ui::Font::systemFontOfSize(fontSize));
        f->setBackgroundColor(ui::Color::whiteColor());
        f->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        f->setReturnKeyType(ui::ReturnKeyType::Done);
        f->setDelegate(this);
        scrollView_->addSubview(f);
        y += ButtonHeight + 5;
        return f;
    };
    auto note = [&](const std::string& text, double height, ui::Color colour, double x,
                    double width) {
        auto l = addLabel(*scrollView_, ui::Rect(x, y, width, height), text, 14);
        l->setTextColor(colour);
        l->setNumberOfLines(0);
        l->setLineBreakMode(ui::LineBreakMode::CharWrap);
        y += height + 10;
        return l;
    };
    infoTxt1_ = field("请输入您的小票名称", 14);
    {
        const std::string text = "请按照门头招牌或营业执照名称填写签购单小票\n名称。";
        const double h =
            ui::sizeWithFont(text, ui::Font::systemFontOfSize(14),
                             ui::Size{double(ButtonWidth), 9999}, ui::LineBreakMode::CharWrap)
                .height;
        note(text, h, ui::Color::blackColor(), MarginLeft, ButtonWidth);
    }
    infoTxt2_ = field("请精确输入您的实际经营地址", 14);
    note("若填写的内容不清晰会影响您的提额申请。", 21, ui::Color::blackColor(), MarginLeft,
         ButtonWidth);
    infoTxt3_ = field("填写到目前为止您在当前位置已经营的时间", 12);
    note("输入数字即可，目前以月为单位。", 21, ui::Color::blackColor(), MarginLeft, ButtonWidth);
    auto submit = addButton(*scrollView_, ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight),
                            "确认无误，完成填写", kSubmitTag);
    submit->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    submit->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) submitAction();
        },
        ui::ControlEventTouchUpInside);
    y += ButtonHeight + 10;
    auto red =
        addLabel(*scrollView_, ui::Rect(10, y, 300, 21), "注:以上内容均需审核，请如实填写。", 14);
    scrollView_->setContentSize({320, y + 55});
    CustomDrawView();
    red->setTextColor(ui::Color::redColor());
    for (const auto& sub : scrollView_->subviews())
        if (auto* l = dynamic_cast<ui::Label*>(sub.get()); l && l != red.get())
            l->setTextColor(ui::Color::blackColor());

    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) dismissKeyboard();
    });
    singleTap_->setDelegate(this);
    view()->addGestureRecognizer(singleTap_);
}

void SJfirstViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    keyboard_.start(
        weak_from_this(), [this](const ns::Value& info) { keyboardWasShown(info); },
        [this](const ns::Value& info) { keyboardWillBeHidden(info); });
}

void SJfirstViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    keyboard_.stop();
}

void SJfirstViewController::keyboardWasShown(const ns::Value& userInfo) {
    ui::EdgeInsets insets;
    insets.bottom = userInfo[ui::KeyboardFrameBeginUserInfoKey]["height"].doubleValue();
    scrollView_->setContentInset(insets);
    scrollView_->setScrollIndicatorInsets(insets);
    if (activeField_) scrollView_->scrollRectToVisible(activeField_->frame(), true);
}

void SJfirstViewController::keyboardWillBeHidden(const ns::Value&) {
    scrollView_->setContentInset({});
    scrollView_->setScrollIndicatorInsets({});
}

void SJfirstViewController::dismissKeyboard() {
    for (auto* f : {infoTxt1_.get(), infoTxt2_.get(), infoTxt3_.get()})
        if (f) f->resignFirstResponder();
}

void SJfirstViewController::submitAction() {
    dismissKeyboard();
    const std::string name = infoTxt1_->text(), address = infoTxt2_->text(),
                      months = infoTxt3_->text();
    const char* failure = name.empty() ? "经营名称不能为空，请填写后再进行操作"
                          : address.empty() ? "实际经营地址不能为空，请填写后再进行操作"
                          : months.empty() ? "经营时间不能为空，请填写后再进行操作"
                                           : nullptr;
    if (failure) {
        CommonUtil::commonAlert("提示", failure);
        return;
    }
    ns::Dictionary dict{{"type", kInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@商铺名称", name},
                        {"@商铺地址", address},
                        {"@经营期限", months},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

void SJfirstViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a, {kInterface})) return;
    if (!Global::getTGEDFlagDict().dictionary()) Global::setTGEDFlagDict(ns::Dictionary{});
    ns::Value progress = Global::getTGEDFlagDict();
    progress.dictionary()->set("item1", "去修改");
    Global::setTGEDFlagDict(progress);
    navBarLeftBtnForTVPAction();
}

void SJfirstViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool SJfirstViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

bool SJfirstViewController::textField(ui::TextField* field, ns::Range range,
                                      const std::string& replacement) {
    if (!field) return false;
    std::string text = field->text();
    if (field == infoTxt1_.get() || field == infoTxt2_.get())
        return CommonUtil::Custom_textField(text, range, replacement, 20, true, true, true, true);
    if (field == infoTxt3_.get())
        return CommonUtil::Custom_textField(text, range, replacement, 6, false, true, false, false);
    return CommonUtil::Custom_textField(text, range, replacement, 32, false, false, false, false);
}

bool SJfirstViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Control*>(v)) return false;
    return true;
}

}  // namespace records
