#include "records/XSlistViewController.h"

#include "platform/uikit/Label.h"

using namespace core;

namespace records {

void XSlistViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 120, 320, 30));
    label->setText(kTitle);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(label);
}

}  // namespace records
