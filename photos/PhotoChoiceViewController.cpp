#include "photos/PhotoChoiceViewController.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace photos {

PhotoChoiceViewController::PhotoChoiceViewController(std::string title, std::vector<Choice> choices)
    : title_(std::move(title)), choices_(std::move(choices)) {
    setNavBarBtn_Detegate(this);
}

void PhotoChoiceViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(title_)});
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    double y = 30;
    for (const auto& c : choices_) {
        auto button = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 44));
        button->setTag(c.tag);
        button->setTitle(c.title, ui::ControlStateNormal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->setBackgroundImage(btnRedImg(), ui::ControlStateNormal);
        button->setBackgroundImage(btnRedImgHighlighted(), ui::ControlStateHighlighted);
        const int tag = c.tag;
        button->addTarget(
            [weak, this, tag](ui::Control*) {
                if (auto alive = weak.lock()) choose(tag);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(button);
        y += 64;
    }
}

void PhotoChoiceViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace photos
