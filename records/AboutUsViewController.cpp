#include "records/AboutUsViewController.h"

#include <cmath>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"

namespace records {

namespace {

// Each two-character sequence backslash-n becomes a line break.
std::string withLineBreaks(const std::string& text) {
    return ns::replaceOccurrences(text, "\\n", "\n");
}

}  // namespace

AboutUsViewController::AboutUsViewController() { setNavBarBtn_Detegate(this); }

void AboutUsViewController::setTexts(std::string introduction, std::string rights) {
    introductionText_ = std::move(introduction);
    rightsText_ = std::move(rights);
    textsGiven_ = true;
}

void AboutUsViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    CustomDrawView();
    if (!textsGiven_) {
        const std::string path = ns::pathForResource("AboutUs", "plist");
        const ns::Value texts = path.empty() ? ns::Value() : ns::Plist::read(path);
        introductionText_ = texts["introduction"].stringValue();
        rightsText_ = texts["rights"].stringValue();
    }
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    const double W = app.width(), H = app.height();
    const ui::Color colour = ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1);
    const ui::Font font = ui::Font::systemFontOfSize(16);
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, W, H - 44));
    scrollView_->setBackgroundColor(ui::Color::clearColor());

    auto logo = std::make_shared<ui::ImageView>(ui::Image::imageNamed("loginLogo"));
    const ui::Size logoSize = logo->image() ? logo->image()->size() : ui::Size{0, 0};
    logo->setFrame(ui::Rect((W - logoSize.width) / 2, 10, logoSize.width, logoSize.height));
    scrollView_->addSubview(logo);

    auto label = [&](const ui::Rect& frame, const std::string& text, ui::TextAlignment align) {
        auto l = std::make_shared<ui::Label>(frame);
        l->setFont(font);
        l->setTextColor(colour);
        l->setBackgroundColor(ui::Color::clearColor());
        l->setNumberOfLines(0);
        l->setTextAlignment(align);
        l->setText(text);
        scrollView_->addSubview(l);
        return l;
    };
    const double y1 = std::floor(logoSize.height + 5 + 10);
    version_ = label(ui::Rect(0, y1, W, 21), ns::Settings::shared().string("requestVersionNo"),
                     ui::TextAlignment::Center);
    const std::string intro = withLineBreaks(introductionText_);
    const double introHeight =
        ui::sizeWithFont(intro, font, ui::Size{300, 9999}, ui::LineBreakMode::WordWrap).height;
    introduction_ = label(ui::Rect(10, y1 + 31, 300, introHeight), intro, ui::TextAlignment::Left);
    const double y2 = std::floor(y1 + 31) + introHeight + 10;
    rights_ = label(ui::Rect(10, y2, 300, 90), rightsText_, ui::TextAlignment::Center);
    scrollView_->setContentSize({W, y2 + 100});
    view()->addSubview(scrollView_);
}

void AboutUsViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
