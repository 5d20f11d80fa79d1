/*
 * Turns answer values and card numbers into label text and lays out caption and value rows, each
 * call handing back the y at which the next row starts.
 */
#include "transfer/FundsLabels.h"

#include "widgets/FormRow.h"

namespace transfer::funds {

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

std::string lastFour(const std::string& cardNo) {
    return cardNo.size() < 4 ? cardNo : cardNo.substr(cardNo.size() - 4);
}

double addInfoRow(ui::View& parent, double y, double left, double right, const std::string& caption,
                  const std::string& value) {
    const double width = parent.bounds().size.width;
    // With a tallest of 21 and y 127, the rule lies at 152 and 158 is returned.
    y += widgets::addFittedRow(parent, widgets::blueLabel(caption, ui::Rect()),
                               widgets::blueLabel(value, ui::Rect()), left, y, width - left - right,
                               width - right)
             .tallest() +
         4;
    widgets::addRule(parent, "fengexian", ui::Rect(0, y, width, 1));
    return y + 6;
}

}  // namespace transfer::funds
