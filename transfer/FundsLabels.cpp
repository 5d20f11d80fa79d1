#include "transfer/FundsLabels.h"

#include "widgets/FormRow.h"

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
    const double width = parent.bounds().size.width;
    y += widgets::addFittedRow(parent, blueLabel(caption, ui::Rect()), blueLabel(value, ui::Rect()),
                               left, y, width - left - right, width - right)
             .tallest() +
         4;
    widgets::addRule(parent, "fengexian", ui::Rect(0, y, width, 1));
    return y + 6;
}

}  // namespace transfer::funds
