#include "merchant/BusinessListenViewController.h"

#include <typeinfo>

#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "records/SJhomeViewController.h"

using namespace core;

namespace merchant {

namespace {

constexpr double kCaptionHeight = 22, kNoteHeight = 44;

std::shared_ptr<ui::Label> makeCaption(const ui::Rect& frame, const std::string& text,
                                       double size) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(size));
    label->setText(text);
    return label;
}

}  // namespace

BusinessListenViewController::BusinessListenViewController() { setNavBarBtn_Detegate(this); }

BusinessListenViewController::~BusinessListenViewController() {
    if (singleTap_ && singleTap_->delegate() == this) singleTap_->setDelegate(nullptr);
    for (auto* f : {sjmTxt_.get(), jianyi_.get(), provinceTxt_.get(), cityTxt_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
}

void BusinessListenViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    // The standard look first, so that the red note keeps its colour.
    CustomDrawView();
    ui::View& root = *view();
    double y = 5;
    auto caption = [&](const std::string& text, double grow) {
        root.addSubview(
            makeCaption(ui::Rect(MarginLeft, y, ButtonWidth, kCaptionHeight), text, 16));
        y += grow;
    };
    auto field = [&](const std::string& placeholder, ui::KeyboardType keyboard) {
        auto f = std::make_shared<widgets::TVTableTextField>(
            ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
        f->setFont(ui::Font::systemFontOfSize(14));
        f->setPlaceholder(placeholder);
        f->setKeyboardType(keyboard);
        f->setReturnKeyType(ui::ReturnKeyType::Done);
        f->setDelegate(this);
        root.addSubview(f);
        return f;
    };
    auto areaField = [&](const std::string& background, const std::string& placeholder) {
        auto f = field(placeholder, ui::KeyboardType::Default);
        f->setBackground(ui::Image::imageNamed(background));
        if (auto mark = ui::Image::imageNamed("textXiala")) {
            const ui::Size s = mark->size();
            auto markView = std::make_shared<ui::ImageView>(mark);
            markView->setFrame(ui::Rect(f->frame().width() - s.width - 10,
                                        (f->frame().height() - s.height) / 2, s.width, s.height));
            f->addSubview(markView);
        }
        return f;
    };

    caption("请填写营业执照注册号", kCaptionHeight);
    sjmTxt_ = field("请输入营业执照注册号", ui::KeyboardType::NumbersAndPunctuation);
    sjmTxt_->setBackgroundColor(ui::Color::whiteColor());
    sjmTxt_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    y += ButtonHeight + 10;
    caption("请输入提额说明(非必填)", kCaptionHeight + 10);
    jianyi_ = field("您可填写提额过程中遇到的问题和困难", ui::KeyboardType::Default);
    jianyi_->setBackgroundColor(ui::Color::whiteColor());
    jianyi_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    y += ButtonHeight + 10;
    caption("请选择您的店铺所在城市", kCaptionHeight + 10);
    auto note = makeCaption(ui::Rect(MarginLeft, y, ButtonWidth, kNoteHeight),
                            "注:请选择营业执照上载明的经营场所或住所地所在的省市。", 14);
    note->setTextColor(ui::Color::redColor());
    note->setNumberOfLines(0);
    note->setLineBreakMode(ui::LineBreakMode::WordWrap);
    root.addSubview(note);
    y += kNoteHeight + 10;
    provinceTxt_ = areaField("pos_home_txt_top", "请选择您所在的省份");
    y += ButtonHeight + 10;
    cityTxt_ = areaField("pos_home_txt_bottom", "请选择您所在的城市");
    y += ButtonHeight + 20;

    nextBtn_ = std::make_shared<ui::Button>(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
    nextBtn_->setTitle("下一步", ui::ControlStateNormal);
    nextBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    nextBtn_->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    nextBtn_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) next();
        },
        ui::ControlEventTouchUpInside);
    root.addSubview(nextBtn_);

    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) dismissKeyboard();
    });
    singleTap_->setDelegate(this);
    singleTap_->setCancelsTouchesInView(false);
    root.addGestureRecognizer(singleTap_);
}

void BusinessListenViewController::dismissKeyboard() {
    if (sjmTxt_) sjmTxt_->resignFirstResponder();
    if (jianyi_) jianyi_->resignFirstResponder();
}

bool BusinessListenViewController::gestureRecognizer(ui::GestureRecognizer*,
                                                     const ui::Touch& touch) {
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Control*>(v)) return false;
    return true;
}

// ---- fields and the picker ----

bool BusinessListenViewController::textFieldShouldBeginEditing(ui::TextField* f) {
    if (f == provinceTxt_.get() || f == cityTxt_.get()) {
        loadPickerDataSource();
        return false;
    }
    if (picker_ || pickFlag_) closePicker(false, "", "");
    return true;
}

void BusinessListenViewController::textFieldDidBeginEditing(ui::TextField* f) { activeField_ = f; }

void BusinessListenViewController::textFieldDidEndEditing(ui::TextField* f) {
    if (activeField_ == f) activeField_ = nullptr;
}

bool BusinessListenViewController::textField(ui::TextField* f, ns::Range range,
                                             const std::string& typed) {
    std::string current = f->text();
    bool allowed = true;
    if (f == sjmTxt_.get())
        allowed = CommonUtil::Custom_textField(current, range, typed, kLicenceMaxLength, false,
                                               true, true, false);
    else if (f == jianyi_.get())
        allowed = CommonUtil::Custom_textField(current, range, typed, kRemarkMaxLength, true, true,
                                               true, false);
    else if (f == provinceTxt_.get() || f == cityTxt_.get())
        allowed = CommonUtil::Custom_textField(current, range, typed, kAreaMaxLength, true, false,
                                               true, false);
    else
        return true;
    // A paste that overflowed comes back cut to the maximum.
    if (!allowed && current != f->text()) f->setText(current);
    return allowed;
}

bool BusinessListenViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

void BusinessListenViewController::loadPickerDataSource() {
    if (pickFlag_ == 1) return;
    pickFlag_ = 1;
    dismissKeyboard();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    picker_ = std::make_unique<AreaPicker>(
        *view(), [weak](const std::string& province, const std::string& city) {
            if (auto self = std::dynamic_pointer_cast<BusinessListenViewController>(weak.lock()))
                self->closePicker(true, province, city);
        });
}

void BusinessListenViewController::closePicker(bool keepChoice, const std::string& province,
                                               const std::string& city) {
    if (keepChoice) {
        provinceTxt_->setText(province);
        cityTxt_->setText(city);
    }
    pickFlag_ = 0;
    if (!picker_) return;
    // Let go once the picker's own button has finished.
    std::shared_ptr<AreaPicker> closing(std::move(picker_));
    closing->close();
    ns::mainQueue().async([closing] {});
}

// ---- next ----

void BusinessListenViewController::next() {
    dismissKeyboard();
    const std::string licence = sjmTxt_ ? sjmTxt_->text() : std::string();
    const std::size_t length = ns::utf16Length(licence);
    const char* refusal = nullptr;
    if (length == 0)
        refusal = "注册号不能为空，请输入后进行操作";
    else if (length < 5)
        refusal = "您输入的注册号有误，请正确输入";
    else if (provinceTxt_->text().empty())
        refusal = "请选省份!";
    else if (cityTxt_->text().empty())
        refusal = "请选城市!";
    if (refusal) {
        CommonUtil::commonAlert("提示", refusal);
        return;
    }
    const ns::Dictionary business{{"businessNumber", licence},
                                  {"province", provinceTxt_->text()},
                                  {"city", cityTxt_->text()},
                                  {"takeType", "k1"},
                                  {"jianyi", jianyi_->text()}};
    Global::setbusinessDic(ns::Value(business));

    auto* nav = navigationController();
    if (!nav) return;
    records::SJhomeViewController* hub = nullptr;
    for (const auto& vc : nav->viewControllers())
        if (vc && typeid(*vc) == typeid(records::SJhomeViewController)) {
            hub = static_cast<records::SJhomeViewController*>(vc.get());
            break;
        }
    if (!hub) return;
    // The progress is made when missing, so that the done step is not lost.
    if (!Global::getTGEDFlagDict().dictionary()) Global::setTGEDFlagDict(ns::Dictionary{});
    ns::Value progress = Global::getTGEDFlagDict();
    progress.dictionary()->set("item3", "已完成");
    Global::setTGEDFlagDict(progress);
    hub->setParamDictionary(business);
    nav->popToViewController(hub, true);
}

void BusinessListenViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
