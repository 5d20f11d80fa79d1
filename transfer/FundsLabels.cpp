#include "transfer/FundsLabels.h"

#include <algorithm>

#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"

namespace transfer::funds {

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

ui::Color darkBlue() { return ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0); }

std::shared_ptr<ui::Label> blueLabel(const std::string& s, const ui::Rect& frame) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setNumberOfLines(0);
    l->setTextColor(darkBlue());
    l->setText(s);
    return l;
}

std::string lastFour(const std::string& cardNo) {
    return cardNo.size() < 4 ? cardNo : cardNo.substr(cardNo.size() - 4);
}

double addInfoRow(ui::View& parent, double y, double left, double right, const std::string& caption,
                  const std::string& value) {
    const double width = parent.bounds().size.width - left - right;
    auto c = blueLabel(caption, ui::Rect(left, y, width, 0));
    const ui::Size cs =
        ui::sizeWithFont(caption, c->font(), ui::Size{width, 100000}, ui::LineBreakMode::WordWrap);
    c->setFrame(ui::Rect(left, y, cs.width, cs.height));
    parent.addSubview(c);
    const double x = left + cs.width;
    const double w = width - cs.width;
    auto v = blueLabel(value, ui::Rect(x, y, w, 0));
    v->setTextAlignment(ui::TextAlignment::Right);
    const ui::Size vs =
        ui::sizeWithFont(value, v->font(), ui::Size{w, 100000}, ui::LineBreakMode::WordWrap);
    v->setFrame(ui::Rect(x, y, w, vs.height));
    parent.addSubview(v);
    y += std::max(cs.height, vs.height) + 4;
    auto line = std::make_shared<ui::ImageView>(ui::Rect(0, y, parent.bounds().size.width, 1));
    line->setImage(ui::Image::imageNamed("fengexian"));
    parent.addSubview(line);
    return y + 6;
}

}  // namespace transfer::funds
