#include "payment/TradeViewController.h"

#include "payment/PluginShared.h"
#include "payment/TradeListViewController.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

void TradeViewController::styleBar(BaseViewController& screen, std::function<void()> left) {
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    if (p.get("isShowNavLogo").boolValue()) {
        screen.navigationItem().setTitleView(
            std::make_shared<ui::ImageView>(ui::Image::imageNamed("logo")));
    } else {
        screen.setTitle(kTitle);
    }
    const std::string title = p.get("navBtns")["leftBtn"].stringValue();
    if (title.empty()) return;
    auto probe = std::make_shared<ui::Label>();
    probe->setFont(ui::Font::systemFontOfSize(14));
    probe->setText(title);
    const double width = probe->sizeThatFits(ui::Size{1000, 30}).width + 27;
    auto btn = std::make_shared<ui::Button>(ui::Rect(0, 0, width, 30));
    btn->setBackgroundImage(ui::Image::imageNamed("bar_btn_back"));
    btn->setTitle(title);
    btn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    btn->setTitleColor(ui::Color::whiteColor());
    btn->setTitleEdgeInsets(ui::EdgeInsets{0, 19, 0, 8});
    btn->addTarget([left = std::move(left)](ui::Control*) { left(); },
                   ui::ControlEventTouchUpInside);
    screen.navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(btn));
}

void TradeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    styleBar(*this, [this, weak] {
        if (weak.lock()) leftBtnCallback();
    });
    struct Field {
        std::shared_ptr<widgets::TVTableTextField>* field;
        const char* background;
        ui::KeyboardType keyboard;
        ui::ReturnKeyType ret;
        const char* placeholder;
    } fields[] = {
        {&numberTxt_, "tvp_moreshang", ui::KeyboardType::NumbersAndPunctuation,
         ui::ReturnKeyType::Done, "请输入刷卡器编号"},
        {&tradeTypeTxt_, "tvp_morezhong", ui::KeyboardType::Default, ui::ReturnKeyType::Done,
         "请选择交易类型"},
        {&beginDateTxt_, "tvp_morezhong", ui::KeyboardType::DecimalPad, ui::ReturnKeyType::Default,
         "请选择开始时间"},
        {&endDateTxt_, "tvp_morexia", ui::KeyboardType::DecimalPad, ui::ReturnKeyType::Default,
         "请选择结束时间"},
    };
    double y = 10;
    for (const auto& f : fields) {
        auto t = std::make_shared<widgets::TVTableTextField>(ui::Rect(13, y, 293, 43));
        t->setBackground(ui::Image::imageNamed(f.background));
        t->setKeyboardType(f.keyboard);
        t->setReturnKeyType(f.ret);
        t->setPlaceholder(f.placeholder);
        t->setDelegate(this);
        view()->addSubview(t);
        *f.field = t;
        y += 43;
    }
    numberTxt_->setClearButtonOffset(34);
    submitBtn_ = std::make_shared<ui::Button>(ui::Rect(13, y + 20, 293, 43));
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    submitBtn_->setBackgroundImage(image);
    submitBtn_->setBackgroundImage(image, ui::ControlStateHighlighted);
    submitBtn_->setTitle("确定");
    // The light button needs a dark title to be read.
    submitBtn_->setTitleColor(ui::Color::blackColor());
    submitBtn_->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) submitClicked();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(submitBtn_);
}

bool TradeViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

void TradeViewController::dismissKeyboard() {
    if (numberTxt_) numberTxt_->resignFirstResponder();
}

void TradeViewController::submitClicked() {
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<TradeListViewController>(), true);
}

void TradeViewController::leftBtnCallback() {
    clearAdx();
    // The form is the plug-in's first screen: leaving it closes the plug-in.
    ui::ViewController* host = this;
    while (host->parentViewController()) host = host->parentViewController();
    if (auto presenter = host->presentingViewController())
        presenter->dismissViewControllerAnimated(true);
}

}  // namespace payment
