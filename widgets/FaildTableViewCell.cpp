#include "widgets/FaildTableViewCell.h"

using namespace ui;

namespace widgets {

FaildTableViewCell::FaildTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {
    setFrame(Rect(0, 0, 320, 73));
    jujue_ = std::make_shared<Label>(Rect(10, 8, 300, 28));
    jujue_->setFont(Font::systemFontOfSize(14));
    jujue_->setTextColor(Color::colorWithRed(0.8, 0.1, 0.1));
    jujue_->setBackgroundColor(Color::clearColor());
    jujue_->setNumberOfLines(0);
    jujue_->setAutoresizingMask(AutoresizingFlexibleWidth);
    contentView()->addSubview(jujue_);
    jianyi_ = std::make_shared<Label>(Rect(10, 38, 300, 28));
    jianyi_->setFont(Font::systemFontOfSize(13));
    jianyi_->setTextColor(Color::colorWithWhite(0.35));
    jianyi_->setBackgroundColor(Color::clearColor());
    jianyi_->setNumberOfLines(0);
    jianyi_->setAutoresizingMask(AutoresizingFlexibleWidth);
    contentView()->addSubview(jianyi_);
}

std::shared_ptr<FaildTableViewCell> FaildTableViewCell::loadFromNib(
    const std::string& reuseIdentifier) {
    auto cell = std::make_shared<FaildTableViewCell>(reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

}  // namespace widgets
