#pragma once
// One caption-and-value row of a detail or confirmation page, and the rule image under it. The
// screen keeps its own frames, fonts and colours; the row only places the labels and the rule.

#include <memory>
#include <string>

#include "platform/uikit/Color.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"

namespace widgets {

// The dark blue of the detail and funds pages' texts.
ui::Color darkBlue();
// A clear, wrapping label in that blue, holding s.
std::shared_ptr<ui::Label> blueLabel(const std::string& s, const ui::Rect& frame);

struct FormRow {
    std::shared_ptr<ui::Label> caption, value;
};

// At fixed frames: both labels on a clear background, the value in as many lines as it needs
// and aligned as given; added to parent caption first.
FormRow addFormRow(ui::View& parent, const ui::Rect& captionFrame, const std::string& caption,
                   const ui::Rect& valueFrame, const std::string& value,
                   ui::TextAlignment valueAlignment = ui::TextAlignment::Right);

// Fitted to the texts of labels the screen made: the caption as wide as its text (measured
// within captionWidth) from x, the value right-aligned from the caption's end to right, each as
// high as its text and at least minHeight; added to parent caption first.
struct FittedHeights {
    double caption = 0, value = 0;
    double tallest() const { return caption > value ? caption : value; }
};
FittedHeights addFittedRow(ui::View& parent, const std::shared_ptr<ui::Label>& caption,
                           const std::shared_ptr<ui::Label>& value, double x, double y,
                           double captionWidth, double right, double minHeight = 0);

// The rule image at frame.
std::shared_ptr<ui::ImageView> addRule(ui::View& parent, const std::string& image,
                                       const ui::Rect& frame);

}  // namespace widgets
