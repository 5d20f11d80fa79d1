#include "records/NewbieGuideViewController.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"

namespace records {

const char* NewbieGuideViewController::imageName() {
    return ui::Screen::mainScreen().currentModeSize() == ui::Size{640, 1136} ? "提现广告1136"
                                                                             : "提现广告960";
}

void NewbieGuideViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    Y = 20;
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollerView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, Y, app.size.width, app.size.height));
    myScrollerView_->setContentSize(app.size);
    myScrollerView_->setPagingEnabled(true);
    myScrollerView_->setBackgroundColor(ui::Color::clearColor());
    myScrollerView_->setShowsHorizontalScrollIndicator(false);
    myScrollerView_->setShowsVerticalScrollIndicator(false);
    auto image = std::make_shared<ui::ImageView>(ui::Rect(0, 0, app.size.width, app.size.height));
    image->setImage(ui::Image::imageNamed(imageName()));
    myScrollerView_->addSubview(image);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (weak.lock()) dismissViewControllerAnimated(false);
    });
    tap_->setNumberOfTapsRequired(1);
    tap_->setDelegate(this);
    myScrollerView_->addGestureRecognizer(tap_);
    view()->addSubview(myScrollerView_);
}

bool NewbieGuideViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    return !dynamic_cast<ui::Control*>(touch.view);
}

}  // namespace records
