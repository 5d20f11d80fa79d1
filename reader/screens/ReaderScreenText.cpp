#include "reader/screens/ReaderScreenText.h"

#include <algorithm>

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "platform/foundation/Strings.h"

using namespace core;

namespace reader {

std::string withLineBreaks(std::string text) { return ns::replaceOccurrences(text, "\\n", "\n"); }

std::vector<std::string> typePrefixes(const std::vector<std::string>& types) {
    std::vector<std::string> prefixes;
    for (const std::string& type : types) {
        std::string prefix = ns::substringToIndex(type, 2);
        if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end())
            prefixes.push_back(std::move(prefix));
    }
    return prefixes;
}

std::string answeredType(const ns::Dictionary& answer, const ns::Dictionary& requestDict) {
    std::string type = ns::Value(requestDict)["type"].str();
    return type.empty() ? core::response::type(answer) : type;
}

}  // namespace reader

#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"

namespace reader {

void setButtonImages(ui::Button& button, const char* normal, const char* highlighted,
                     const ui::Color& fallback) {
    ui::ImagePtr image = normal ? ui::Image::imageNamed(normal) : nullptr;
    if (!image) {
        button.setBackgroundColor(fallback);
        button.layer().cornerRadius = 5;
        return;
    }
    button.setBackgroundImage(image, ui::ControlStateNormal);
    if (highlighted)
        button.setBackgroundImage(ui::Image::imageNamed(highlighted), ui::ControlStateHighlighted);
}

ui::Color buttonRed() { return ui::Color::colorWithRed(220.0 / 255, 60.0 / 255, 50.0 / 255); }
ui::Color buttonGrey() { return ui::Color::colorWithRed(0.85, 0.85, 0.85); }

double contentHeight() { return ui::Screen::mainScreen().applicationFrame().height() - 44; }

}  // namespace reader
