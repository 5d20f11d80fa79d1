#include "payment/WebForPluginViewViewController.h"

#include "platform/uikit/Label.h"

using namespace core;

namespace payment {

void WebForPluginViewViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(navName_);
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 120, 320, 30));
    label->setText(navName_);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(label);
}

}  // namespace payment
