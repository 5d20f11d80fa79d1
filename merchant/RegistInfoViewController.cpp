#include "merchant/RegistInfoViewController.h"

#include "platform/uikit/Label.h"

using namespace core;

namespace merchant {

void RegistInfoViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 120, 320, 30));
    label->setText(kTitle);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(label);
}

}  // namespace merchant
