#pragma once
// The records screens' look: the standard text colour, their labels and red buttons, label
// measuring and the base class's navigation-bar arrays.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"

namespace records {

// Red 0, green 35/255, blue 101/255.
ui::Color standardTextColor();

// Navigation-bar arrays of the base class.
ns::Value defaultLeftArray();
ns::Value titleArray(const std::string& title);
ns::Value rightArray(const std::string& title);

// A clear label in the standard colour with unlimited lines.
// The limits screens' bold white-titled action button on the red images, calling action.
std::shared_ptr<ui::Button> redActionButton(const ui::Rect& frame, int tag,
                                            const std::string& title, const ui::ImagePtr& normal,
                                            const ui::ImagePtr& highlighted,
                                            std::function<void(ui::Control*)> action);
std::shared_ptr<ui::Label> recordLabel(const ui::Rect& frame, const std::string& text,
                                       const ui::Font& font = ui::Font::systemFontOfSize(17));
// The text's size within the width and a height of 9999, word wrapped.
ui::Size measure(const std::string& text, const ui::Font& font, double width);

// The red button look (stretched "btnRed" / "btnReded", bold 18-point title) for buttons the
// base painting does not give it.
void paintRed(ui::Button& button);

}  // namespace records
