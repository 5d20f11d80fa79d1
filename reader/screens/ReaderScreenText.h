#pragma once
// Small pieces the reader-management screens share: their rules texts, the request fields
// every one of their requests carries, and the reader-type prefixes of the driver list.

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace reader {

// Every backslash-n pair becomes a line break.
std::string withLineBreaks(std::string text);

// The first two characters of each type (a shorter one whole), in the list's order, each
// prefix once.
std::vector<std::string> typePrefixes(const std::vector<std::string>& types);

// The interface an answer belongs to: "type" of the request it answers, else the answer's
// "@返回接口类型".
std::string answeredType(const ns::Dictionary& answer, const ns::Dictionary& requestDict);

}  // namespace reader

namespace ui {
class Button;
struct Color;
}  // namespace ui

namespace reader {

// The button's background images for normal and highlighted; a bundle without the images
// gets a plain background of the given colour so that the title stays readable.
void setButtonImages(ui::Button& button, const char* normal, const char* highlighted,
                     const ui::Color& fallback);
// The red of the long buttons, and the light grey of the small ones.
ui::Color buttonRed();
ui::Color buttonGrey();

// Height of a screen's view under the status and navigation bars.
double contentHeight();

}  // namespace reader
