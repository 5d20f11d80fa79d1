#pragma once
// What the records screens share: the session part of their requests, the standard text
// colour, card-number helpers, label measuring and finding a screen in the stack.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

namespace records {

// Red 0, green 35/255, blue 101/255.
ui::Color standardTextColor();

// "type", "schema" and the session's user number and access credential.
ns::Dictionary sessionRequest(const std::string& type);

// The last four characters; the whole text when it is shorter.
std::string lastFour(std::string_view text);
// Spaces removed, then a space before every fourth character after the first.
std::string speraterCardNo(std::string_view text);
std::string withoutSpaces(std::string_view text);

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

// The first screen from the bottom whose class is exactly T.
template <class T>
std::shared_ptr<T> findInStack(ui::NavigationController* nav) {
    if (!nav) return nullptr;
    for (const auto& vc : nav->viewControllers())
        if (vc && typeid(*vc) == typeid(T)) return std::static_pointer_cast<T>(vc);
    return nullptr;
}

}  // namespace records
