#include "records/MsgDetailViewController.h"

#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "records/MsglistViewController.h"

namespace records {

MsgDetailViewController::MsgDetailViewController() { setNavBarBtn_Detegate(this); }

MsgDetailViewController::~MsgDetailViewController() {
    if (contentTextView_ && contentTextView_->delegate() == this)
        contentTextView_->setDelegate(nullptr);
}

void MsgDetailViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    CustomDrawView();
    const ui::Rect b = view()->bounds();
    contentTextView_ = std::make_shared<ui::TextView>(ui::Rect(10, 10, b.width() - 20, 400));
    contentTextView_->setFont(ui::Font::systemFontOfSize(16));
    contentTextView_->setBackgroundColor(ui::Color::whiteColor());
    contentTextView_->setDelegate(this);
    contentTextView_->setText(infoDict_["消息内容"].stringValue());
    view()->addSubview(contentTextView_);
}

void MsgDetailViewController::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    if (!nav) return;
    // Read flag 0 when opened: the list below reloads to show it read.
    if (infoDict_["阅读标识"].intValue() == 0) {
        const auto stack = nav->viewControllers();
        for (const auto& vc : stack) {
            if (auto* list = dynamic_cast<MsglistViewController*>(vc.get())) {
                list->setIsLoadList(true);
                break;
            }
        }
    }
    nav->popViewControllerAnimated(true);
}

}  // namespace records
