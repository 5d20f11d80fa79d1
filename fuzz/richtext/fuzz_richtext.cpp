// Markup of any shape reads into a plain text and components, and styles without stepping
// outside the text (positions may point past it once entities shrink the text).
#include <cstddef>
#include <cstdint>
#include <string>

#include "widgets/RichLabel.h"
#include "widgets/RichLabelComponent.h"

using namespace widgets;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    widgets::parseValidTags(text, {"b", "a"});
    widgets::urlComponents(text);
    RichLabel label(ui::Rect(0, 0, 200, 100));
    label.setText(text);
    RichAttributedText styled = label.attributedText();
    if (styled.styles.size() != styled.text.size()) __builtin_trap();
    return 0;
}
