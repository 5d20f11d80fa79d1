#pragma once
// The frame of a custom bar's title label, shared by both base screens.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/foundation/Strings.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Geometry.h"

namespace core {

// Seven characters of 22 points need 154 points: a short title's frame widens about its centre
// to hold the whole title; a longer one keeps the wide frame.
inline ui::Rect barTitleFrame(const std::string& text) {
    if (ns::utf16Length(text) > 7) return ui::Rect(40, 7, 184, 30);
    const double width =
        std::max(134.0, std::ceil(ui::sizeWithFont(text, ui::Font::systemFontOfSize(22)).width));
    return ui::Rect(147 - width / 2, 7, width, 30);
}

}  // namespace core
