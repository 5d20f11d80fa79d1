#include "payment/TradeListViewController.h"

#include "payment/TradeViewController.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

void TradeListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    TradeViewController::styleBar(*this, [this, weak] {
        if (weak.lock()) leftBtnCallback();
    });
    setTitle(TradeViewController::kTitle);
    myTableView_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, 320, 300));
    myTableView_->setDataSource(this);
    myTableView_->setDelegate(this);
    myTableView_->setScrollEnabled(false);
    myTableView_->setBackgroundColor(ui::Color::clearColor());
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(myTableView_);
}

ui::TableViewCellPtr TradeListViewController::tableViewCellForRowAtIndexPath(ui::TableView*,
                                                                             ui::IndexPath) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "mycell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    auto add = [&](const char* text, ui::Rect frame, ui::Color colour) {
        auto l = std::make_shared<ui::Label>(frame);
        l->setText(text);
        l->setTextColor(colour);
        l->setBackgroundColor(ui::Color::clearColor());
        cell->contentView()->addSubview(l);
    };
    cell->contentView()->addSubview(std::make_shared<ui::ImageView>(ui::Rect(10, 7, 30, 30)));
    add("转账汇款", ui::Rect(50, 4, 150, 20), ui::Color::blackColor());
    add("2012-05-05 12:52", ui::Rect(50, 24, 150, 16), ui::Color::grayColor());
    add("100元", ui::Rect(220, 12, 90, 20), ui::Color::redColor());
    auto line = std::make_shared<ui::ImageView>(ui::Image::imageNamed("xuxian"));
    line->setFrame(ui::Rect(0, 43, 320, 1));
    cell->contentView()->addSubview(line);
    return cell;
}

void TradeListViewController::leftBtnCallback() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace payment
