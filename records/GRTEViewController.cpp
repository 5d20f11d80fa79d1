#include "records/GRTEViewController.h"

#include "core/session/Global.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"

using namespace core;

namespace records {

GRTEViewController::GRTEViewController() { setNavBarBtn_Detegate(this); }

void GRTEViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.width(), app.height()));
    myScrollView_->setShowsVerticalScrollIndicator(false);
    myScrollView_->setShowsHorizontalScrollIndicator(false);
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    myScrollView_->setContentSize({app.width(), app.height() + 100});
    view()->addSubview(myScrollView_);

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto group = [&](double y, const std::string& caption, std::vector<int> kinds) {
        auto box = std::make_shared<ui::View>(ui::Rect(0, y, 320, 30 + 50.0 * kinds.size()));
        box->setBackgroundColor(ui::Color::clearColor());
        addLabel(*box, ui::Rect(10, 0, 300, 26), caption);
        double by = 30;
        for (int kind : kinds) {
            auto b = addButton(*box, ui::Rect(10, by, 300, 40),
                               photos::TakePhotoForPersonalViewController::captionOf(kind), kind);
            b->setBackgroundImage(btnRedImg(), ui::ControlStateNormal);
            b->setBackgroundImage(btnRedImgHighlighted(), ui::ControlStateHighlighted);
            b->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
            b->addTarget(
                [weak, this](ui::Control* sender) {
                    if (auto alive = weak.lock()) btnAction(sender);
                },
                ui::ControlEventTouchUpInside);
            by += 50;
        }
        myScrollView_->addSubview(box);
        return box;
    };
    CustomDrawView();
    topView_ = group(10, "身份与资产证明（任选其一）", {1, 2, 3});
    buttomView_ = group(topView_->frame().maxY() + 10, "收入与其他证明（任选其一）", {4, 5, 6, 7});

    const std::string progress = Global::getTieJinDu().stringValue();
    if (progress == "4") {
        topView_->setHidden(true);
        ui::Rect f = buttomView_->frame();
        buttomView_->setFrame(ui::Rect(0, 0, f.width(), f.height()));
    } else if (progress == "3") {
        topView_->setHidden(true);
        buttomView_->setHidden(true);
    }
}

void GRTEViewController::btnAction(ui::Control* sender) {
    if (!sender) return;
    auto screen = std::make_shared<photos::TakePhotoForPersonalViewController>(
        "TakePhotoForPersonalViewController", "");
    screen->setTakePhotoType(sender->tag());
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void GRTEViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
