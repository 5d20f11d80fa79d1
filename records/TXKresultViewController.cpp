#include "records/TXKresultViewController.h"

#include "core/session/Global.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "records/RecordViews.h"
#include "records/StackSearch.h"
#include "records/TXKmanagerViewController.h"
#include "records/XSYDViewController.h"

using namespace core;

namespace records {

void TXKresultViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Value(), ns::Value(), titleArray(kTitle));
    setTitle(kTitle);
    navigationItem().setHidesBackButton(true);
    headImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(20, 20, 48, 48));
    headLblTop_ = recordLabel(ui::Rect(80, 18, 220, 21), "");
    headLblBottom_ = recordLabel(ui::Rect(80, 48, 220, 21), "");
    headLblCenter_ = recordLabel(ui::Rect(80, 32, 220, 24), "", ui::Font::boldSystemFontOfSize(20));
    bodyLbl1_ = recordLabel(ui::Rect(20, 84, 280, 21), "", ui::Font::systemFontOfSize(15));
    succView_ = std::make_shared<ui::View>(ui::Rect(10, 0, 300, 150));
    succView_topImgeView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 300, 6));
    succView_bottomImageView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 144, 300, 6));
    auto label = [&](const ui::Rect& r, double size) {
        auto l = recordLabel(r, "", ui::Font::systemFontOfSize(size));
        l->setNumberOfLines(1);
        succView_->addSubview(l);
        return l;
    };
    bankNameLbl_ = label(ui::Rect(15, 15, 270, 24), 18);
    cardNoLbl_ = label(ui::Rect(15, 60, 270, 30), 20);
    nameLbl_ = label(ui::Rect(15, 110, 270, 24), 16);
    succView_->addSubview(succView_topImgeView_);
    succView_->addSubview(succView_bottomImageView_);
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>{
             headImgeView_, headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_, succView_})
        view()->addSubview(v);
    drawView();
}

void TXKresultViewController::drawView() {
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(view()->subviews()))
        if (dynamic_cast<ui::Button*>(sub.get())) sub->removeFromSuperview();
    if (auto pattern = ui::Image::imageNamed("bankBg"))
        succView_->setBackgroundColor(ui::Color::colorWithPatternImage(pattern));
    headImgeView_->setImage(ui::Image::imageNamed("uploadSucc"));
    headLblTop_->setHidden(true);
    headLblBottom_->setHidden(true);
    headLblCenter_->setHidden(false);
    headLblCenter_->setText("添加成功!");
    bodyLbl1_->setHidden(false);
    bodyLbl1_->setText("以下是您添加的银行卡信息：");
    const ns::Value answer(responseDict_);
    cardNoLbl_->setText(answer["@返回银行卡号"].stringValue());
    nameLbl_->setText(answer["@返回银行卡用户名"].stringValue());
    bankNameLbl_->setText(answer["@返回银行卡开户行名"].stringValue());
    ui::Rect r = succView_->frame();
    r.origin.y = bodyLbl1_->frame().origin.y + bodyLbl1_->frame().size.height + 30;
    succView_->setFrame(r);
    const double y = r.origin.y + r.size.height + 10;
    auto done = std::make_shared<ui::Button>(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
    done->setTitle("完成");
    done->setTag(11);
    done->setTitleColor(ui::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    done->addTarget(
        [weak, this](ui::Control*) {
            if (weak.lock()) finshAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(done);
    CustomDrawView();
}

void TXKresultViewController::finshAction() {
    auto* nav = navigationController();
    if (Global::getGuide()["key2"].stringValue() == "guide") {
        auto tutorial = findInStack<XSYDViewController>(nav);
        if (!tutorial) return;
        ns::Value guide = Global::getGuide();
        ns::Dictionary d = guide.dictionary() ? *guide.dictionary() : ns::Dictionary{};
        d.set("value2", "yes");
        Global::setGuide(ns::Value(d));
        nav->popToViewController(tutorial.get(), true);
        return;
    }
    auto list = findInStack<TXKmanagerViewController>(nav);
    if (!list) return;
    list->setIsLoadList(true);
    nav->popToViewController(list.get(), true);
}

}  // namespace records
