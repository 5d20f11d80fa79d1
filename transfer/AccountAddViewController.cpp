#include "transfer/AccountAddViewController.h"

#include "platform/uikit/AlertView.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/AccountConfimViewController.h"

using namespace core;

namespace transfer {

void AccountAddViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    const std::size_t n = std::min(infoLeftArray_.size(), infoTitleArray_.size());
    photos_.assign(n, nullptr);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    double y = 10;
    for (std::size_t i = 0; i < n; ++i) {
        auto slot = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 90));
        slot->setImage(ui::Image::imageNamed(infoLeftArray_[i]), ui::ControlStateNormal);
        slot->setTitle(infoTitleArray_[i], ui::ControlStateNormal);
        slot->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
        slot->titleLabel()->setNumberOfLines(2);
        slot->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        slot->setBackgroundColor(ui::Color::whiteColor());
        slot->setTag(int(i < infoTakeTypeArray_.size() ? infoTakeTypeArray_[i] : int(i)));
        slot->addTarget(
            [weak, this, i](ui::Control*) {
                if (weak.lock()) takePhoto(i);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(slot);
        slots_.push_back(slot);
        y += 100;
    }
    auto next = std::make_shared<ui::Button>(ui::Rect(10, y + 10, 300, 46));
    next->setTitle("下一步", ui::ControlStateNormal);
    next->setBackgroundImage(ui::Image::imageNamed("btn_big_yellow"), ui::ControlStateNormal);
    next->addTarget(
        [weak, this](ui::Control*) {
            if (weak.lock()) nextAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(next);
}

void AccountAddViewController::takePhoto(std::size_t i) {
    if (i >= photos_.size()) return;
    // Without a camera the picker offers the image files.
    camera_.openCamera(i);
}

void AccountAddViewController::photoTaken(std::size_t i, const ui::ImagePtr& photo) {
    if (i >= photos_.size()) return;
    photos_[i] = photo;
    slots_[i]->setImage(photo, ui::ControlStateNormal);
}

void AccountAddViewController::nextAction() {
    for (std::size_t i = 0; i < photos_.size(); ++i) {
        if (!photos_[i]) {
            auto alert =
                std::make_shared<ui::AlertView>("错误提示", infoTitleArray_[i], nullptr, "确定");
            alert->show();
            return;
        }
    }
    auto review = std::make_shared<AccountConfimViewController>();
    review->setDInfoDict(dInfoDict_);
    review->setCardInfoDict(cardInfoDict_);
    review->setGTakeAccountStatu(AccountConfimViewController::kConfirm);
    if (auto* nav = navigationController()) nav->pushViewController(review, true);
}

}  // namespace transfer
