#pragma once
// The building blocks the sign-up and review screens share: the list-label colour, form
// fields with their background images, the full-width red buttons and labels fitted to their
// text.

#include <memory>
#include <string>

#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Label.h"
#include "widgets/StyledTextFields.h"

namespace merchant {

class FormViews {
  public:
    // Text colour of list and detail labels, RGB (0, 35, 101).
    static ui::Color labelColor();
    static std::shared_ptr<widgets::TVTableTextField> field(const ui::Rect& frame,
                                                            const std::string& background,
                                                            const std::string& placeholder,
                                                            ui::KeyboardType keyboard);
    // White title; the base class paints the red images on buttons wider than 270 points.
    static std::shared_ptr<ui::Button> button(const ui::Rect& frame, const std::string& title);
    // A transparent label of any number of lines, its height fitted to the text at the width.
    static std::shared_ptr<ui::Label> fittedLabel(double x, double y, double width,
                                                  const std::string& text, const ui::Font& font,
                                                  const ui::Color& colour);
};

}  // namespace merchant
