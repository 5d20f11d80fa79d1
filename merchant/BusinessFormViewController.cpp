#include "merchant/BusinessFormViewController.h"

#include <algorithm>

#include "core/util/CommonUtil.h"
#include "merchant/BusinessInfoDefaults.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace merchant {

namespace {

constexpr double kX = 10, kWidth = 300, kLabelHeight = 22, kFieldHeight = 52, kNoteHeight = 44;

}  // namespace

BusinessFormViewController::BusinessFormViewController() { setHttpResponse_Delegate(this); }

BusinessFormViewController::~BusinessFormViewController() {
    if (observingKeyboard_) {
        auto& center = ns::NotificationCenter::defaultCenter();
        center.removeObserver(this, ui::KeyboardWillShowNotification);
        center.removeObserver(this, ui::KeyboardWillHideNotification);
    }
    if (singleTap_) singleTap_->setDelegate(nullptr);
    for (auto& [name, f] : fields_)
        if (f->delegate() == this) f->setDelegate(nullptr);
}

widgets::TVTableTextField* BusinessFormViewController::field(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second.get();
}

std::string BusinessFormViewController::text(const std::string& name) const {
    auto* f = field(name);
    return f ? f->text() : std::string();
}

bool BusinessFormViewController::receiptNameFits(const std::string& name) {
    const std::size_t units = ns::utf16Length(name);
    return units >= 6 && units <= 18;
}

void BusinessFormViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(screenTitle());
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(screenTitle())});
    setNavBarBtn_Detegate(this);
    CustomDrawView();
    buildView();
    setDetailInfo();
}

void BusinessFormViewController::buildView() {
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollview_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.width(), app.height() - 44));
    scrollview_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollview_);
    double y = 15;
    auto addLabel = [&](const std::string& text, double height, double size, ui::Color colour) {
        // As many lines as the text needs: a note of three lines outgrows its 44 points.
        const ui::Font font = ui::Font::systemFontOfSize(size);
        height = std::max(
            height, ui::sizeWithFont(text, font, {kWidth, 0}, ui::LineBreakMode::WordWrap).height);
        auto l = std::make_shared<ui::Label>(ui::Rect(kX, y, kWidth, height));
        l->setBackgroundColor(ui::Color::clearColor());
        l->setFont(font);
        l->setTextColor(colour);
        l->setNumberOfLines(0);
        l->setText(text);
        scrollview_->addSubview(l);
        y += height;
    };
    auto addField = [&](const std::string& name, const std::string& placeholder,
                        const std::string& background, bool plain) {
        auto f = std::make_shared<widgets::TVTableTextField>(ui::Rect(kX, y, kWidth, kFieldHeight));
        f->setBackground(ui::Image::imageNamed(background));
        // A placeholder wider than the field steps the field's type down until it fits.
        ui::Font font = ui::Font::systemFontOfSize(14);
        const double room = f->placeholderRectForBounds(f->bounds()).width();
        while (font.pointSize > 10 && ui::sizeWithFont(placeholder, font).width > room)
            font.pointSize -= 1;
        f->setFont(font);
        f->setPlaceholder(placeholder);
        f->setReturnKeyType(ui::ReturnKeyType::Done);
        f->setKeyboardType(plain ? ui::KeyboardType::Default
                                 : ui::KeyboardType::NumbersAndPunctuation);
        if (plain) f->setTextColor(ui::Color::blackColor());
        f->setDelegate(this);
        scrollview_->addSubview(f);
        fields_[name] = f;
        order_.push_back(name);
        y += kFieldHeight + 10;
    };
    for (const Row& row : rows()) {
        switch (row.kind) {
            case Row::Kind::Header:
                addLabel(row.text, kLabelHeight, 16, ui::Color::blackColor());
                break;
            case Row::Kind::Label:
                addLabel(row.text, kLabelHeight, 16, ui::Color::grayColor());
                break;
            case Row::Kind::Note:
                addLabel(row.text, kNoteHeight, 14, ui::Color::redColor());
                break;
            case Row::Kind::Field:
                addField(row.field, row.text, "textBg", row.plainKeyboard);
                break;
            case Row::Kind::Region:
                addField(kProvince, "请选择您所在的省份", "下拉按钮文本框", true);
                addField(kCity, "请选择您所在的城市", "下拉按钮文本框", true);
                break;
        }
    }
    nextBtn_ = std::make_shared<ui::Button>(ui::Rect(kX, y, kWidth, 35));
    nextBtn_->setTitle("下一步");
    nextBtn_->setTitleColor(ui::Color::whiteColor());
    nextBtn_->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    nextBtn_->setBackgroundImage(ui::Image::imageNamed("btnReded"), ui::ControlStateHighlighted);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    nextBtn_->addTarget(
        [weak](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<BusinessFormViewController>(weak.lock()))
                self->next();
        },
        ui::ControlEventTouchUpInside);
    scrollview_->addSubview(nextBtn_);
    scrollview_->setContentSize(ui::Size{app.width(), y + 35 + 64});

    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer*) {
        if (auto self = std::dynamic_pointer_cast<BusinessFormViewController>(weak.lock()))
            self->dismissKeyboard();
    });
    singleTap_->setDelegate(this);
    singleTap_->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(singleTap_);
}

void BusinessFormViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    center.addObserver(this, ui::KeyboardWillShowNotification, [weak](const ns::Notification& n) {
        auto self = std::dynamic_pointer_cast<BusinessFormViewController>(weak.lock());
        if (!self) return;
        const double h = n.userInfo[ui::KeyboardFrameBeginUserInfoKey]["height"].doubleValue();
        ui::EdgeInsets insets = self->scrollview_->contentInset();
        insets.bottom = h + 45;
        self->scrollview_->setContentInset(insets);
        self->scrollview_->setScrollIndicatorInsets(insets);
        if (self->activeField_)
            self->scrollview_->scrollRectToVisible(self->activeField_->frame(), true);
    });
    center.addObserver(this, ui::KeyboardWillHideNotification, [weak](const ns::Notification&) {
        if (auto self = std::dynamic_pointer_cast<BusinessFormViewController>(weak.lock())) {
            self->scrollview_->setContentInset({});
            self->scrollview_->setScrollIndicatorInsets({});
        }
    });
    observingKeyboard_ = true;
}

void BusinessFormViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
    observingKeyboard_ = false;
}

void BusinessFormViewController::dismissKeyboard() {
    for (auto& [name, f] : fields_) f->resignFirstResponder();
}

bool BusinessFormViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    return dynamic_cast<ui::Control*>(touch.view) == nullptr;
}

// ---- fields and the picker ----

bool BusinessFormViewController::textFieldShouldBeginEditing(ui::TextField* f) {
    if (f == field(kProvince) || f == field(kCity)) {
        loadPickerDataSource();
        return false;
    }
    if (picker_) closePicker(false, "", "");
    return true;
}

void BusinessFormViewController::textFieldDidBeginEditing(ui::TextField* f) { activeField_ = f; }

void BusinessFormViewController::textFieldDidEndEditing(ui::TextField* f) {
    if (activeField_ == f) activeField_ = nullptr;
}

bool BusinessFormViewController::textField(ui::TextField* f, ns::Range range,
                                           const std::string& typed) {
    std::string current = f->text();
    bool allowed = true;
    if (f == field(kRegistrationNumber))
        allowed = CommonUtil::Custom_textField(current, range, typed, 21, false, true, true, false);
    else if (f == field(kMonthsInBusiness))
        allowed =
            CommonUtil::Custom_textField(current, range, typed, 32, false, true, false, false);
    else
        return true;
    if (!allowed && current != f->text()) f->setText(current);
    return allowed;
}

bool BusinessFormViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

void BusinessFormViewController::loadPickerDataSource() {
    if (pickFlag_ == 1) return;
    pickFlag_ = 1;
    dismissKeyboard();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    picker_ = std::make_unique<AreaPicker>(
        *view(), [weak](const std::string& province, const std::string& city) {
            if (auto self = std::dynamic_pointer_cast<BusinessFormViewController>(weak.lock()))
                self->closePicker(true, province, city);
        });
}

void BusinessFormViewController::closePicker(bool keepChoice, const std::string& province,
                                             const std::string& city) {
    if (keepChoice) {
        if (auto* p = field(kProvince)) p->setText(province);
        if (auto* c = field(kCity)) c->setText(city);
    }
    pickFlag_ = 0;
    if (!picker_) return;
    // Let go once the picker's own button has finished.
    std::shared_ptr<AreaPicker> closing(std::move(picker_));
    closing->close();
    ns::mainQueue().async([closing] {});
}

// ---- defaults, submit and answers ----

void BusinessFormViewController::setDetailInfo() {
    const auto saved = BusinessInfoDefaults::load();
    if (!saved) return;
    for (const auto& [key, name] : defaultsKeys())
        if (auto* f = field(name)) f->setText((*saved)[key].stringValue());
}

void BusinessFormViewController::next() {
    dismissKeyboard();
    if (auto failure = firstFailure()) {
        CommonUtil::commonAlert("提示", *failure);
        return;
    }
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [key, name] : defaultsKeys()) values.emplace_back(key, text(name));
    BusinessInfoDefaults::save(values);
    ns::Dictionary dict = formRequest();
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void BusinessFormViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    if (!answerAccepted(answer, {kQuery})) return;
    if (auto* nav = navigationController()) nav->pushViewController(nextScreen(), true);
}

void BusinessFormViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    CommonUtil::commonAlert("提示", "网络连接超时");
}

void BusinessFormViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
