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

std::shared_ptr<FaildTableViewCell> FaildTableViewCell::reviewRow(
    ui::TableView* table, const std::vector<std::string>& reasons,
    const std::vector<std::string>& remedies, std::size_t row, const std::string& reasonIndent,
    const std::string& remedyIndent) {
    auto cell = std::dynamic_pointer_cast<FaildTableViewCell>(
        table->dequeueReusableCellWithIdentifier("FSidentifier"));
    if (!cell) cell = loadFromNib("FSidentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    auto shown = [](const std::vector<std::string>& list, std::size_t i) {
        if (i >= list.size() || list[i] == "占位符") return std::string();
        return list[i];
    };
    if (ui::Label* l = cell->lab_jujueMsg()) {
        l->setTextAlignment(ui::TextAlignment::Left);
        l->setText(reasonIndent + shown(reasons, row));
    }
    if (ui::Label* l = cell->lab_jianyiMsg()) {
        l->setTextAlignment(ui::TextAlignment::Left);
        l->setText(remedyIndent + shown(remedies, row));
    }
    return cell;
}

}  // namespace widgets
