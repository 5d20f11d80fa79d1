#include "widgets/FormRow.h"

#include <algorithm>

#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"

namespace widgets {

ui::Color darkBlue() { return ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0); }

std::shared_ptr<ui::Label> blueLabel(const std::string& s, const ui::Rect& frame) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setNumberOfLines(0);
    l->setTextColor(darkBlue());
    l->setText(s);
    return l;
}

namespace {

double textHeight(const ui::Label& label, double width) {
    return ui::sizeWithFont(label.text(), label.font(), ui::Size{width, 100000},
                            ui::LineBreakMode::WordWrap)
        .height;
}

}  // namespace

FormRow addFormRow(ui::View& parent, const ui::Rect& captionFrame, const std::string& caption,
                   const ui::Rect& valueFrame, const std::string& value,
                   ui::TextAlignment valueAlignment) {
    FormRow row{std::make_shared<ui::Label>(captionFrame), std::make_shared<ui::Label>(valueFrame)};
    row.caption->setBackgroundColor(ui::Color::clearColor());
    row.caption->setText(caption);
    parent.addSubview(row.caption);
    row.value->setBackgroundColor(ui::Color::clearColor());
    row.value->setTextAlignment(valueAlignment);
    row.value->setNumberOfLines(0);
    row.value->setText(value);
    parent.addSubview(row.value);
    return row;
}

FittedHeights addFittedRow(ui::View& parent, const std::shared_ptr<ui::Label>& caption,
                           const std::shared_ptr<ui::Label>& value, double x, double y,
                           double captionWidth, double right, double minHeight) {
    const ui::Size cs =
        ui::sizeWithFont(caption->text(), caption->font(), ui::Size{captionWidth, 100000},
                         ui::LineBreakMode::WordWrap);
    FittedHeights h;
    h.caption = std::max(minHeight, cs.height);
    caption->setFrame(ui::Rect(x, y, cs.width, h.caption));
    parent.addSubview(caption);
    const double vx = x + cs.width;
    const double vw = right - vx;
    value->setTextAlignment(ui::TextAlignment::Right);
    h.value = std::max(minHeight, textHeight(*value, vw));
    value->setFrame(ui::Rect(vx, y, vw, h.value));
    parent.addSubview(value);
    return h;
}

std::shared_ptr<ui::ImageView> addRule(ui::View& parent, const std::string& image,
                                       const ui::Rect& frame) {
    auto rule = std::make_shared<ui::ImageView>(frame);
    rule->setImage(ui::Image::imageNamed(image));
    parent.addSubview(rule);
    return rule;
}

}  // namespace widgets
