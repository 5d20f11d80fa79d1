/*
 * Builds the colours that need more than plain numbers: pattern images and hex strings.
 */
#include "platform/uikit/Color.h"

#include <cctype>

#include "platform/uikit/Image.h"

namespace ui {

Color Color::colorWithPatternImage(std::shared_ptr<const Image> image) {
    // The base is opaque white, so a null image gives plain white rather than clear.
    Color c = whiteColor();
    c.pattern = std::move(image);
    return c;
}

Color Color::colorWithHexString(const std::string& hex) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    if (h.size() != 6 && h.size() != 8) return clearColor();
    // Checking each digit first matters because stoul stops quietly at a bad character, accepts a
    // "0x" prefix, and throws when nothing can be read.
    for (char ch : h)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return clearColor();
    unsigned long v = std::stoul(h, nullptr, 16);
    double a = 1;
    if (h.size() == 8) {
        // Alpha is the top byte: "80FF0000" gives 0x80 / 255, about 0.5, with red 1.
        a = ((v >> 24) & 0xFF) / 255.0;
    }
    return colorWithRed(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0,
                        a);
}

}  // namespace ui
