/*
 * Defines a small value type for colours, with factories for the common ones. Channels run from 0
 * to 1 in the factories here, and nothing clamps values passed in from outside. Copies share the
 * pattern image rather than duplicating it.
 */
#pragma once
// Colours in device RGB with alpha; a colour can also be a pattern image.

#include <memory>
#include <string>

namespace ui {

// The shared_ptr member needs just this declaration, so the header does not include Image.h.
class Image;

struct Color {
    // The factories fill the struct by position, so the order red, green, blue, alpha, pattern
    // must stay as it is.
    double red = 0, green = 0, blue = 0, alpha = 0;
    std::shared_ptr<const Image> pattern;  // a tiled image instead of a flat colour

    static Color colorWithRed(double r, double g, double b, double a = 1) {
        return Color{r, g, b, a, nullptr};
    }
    static Color colorWithWhite(double white, double a = 1) {
        return Color{white, white, white, a, nullptr};
    }
    static Color colorWithPatternImage(std::shared_ptr<const Image> image);
    // "#RRGGBB" or "RRGGBB" (optionally "#AARRGGBB"); anything else gives clear.
    static Color colorWithHexString(const std::string& hex);

    // All channels are zero, alpha included, so a default-constructed Color is clear too.
    static Color clearColor() { return {}; }
    static Color blackColor() { return colorWithWhite(0); }
    static Color whiteColor() { return colorWithWhite(1); }
    static Color grayColor() { return colorWithWhite(0.5); }
    static Color lightGrayColor() { return colorWithWhite(2.0 / 3.0); }
    static Color darkGrayColor() { return colorWithWhite(1.0 / 3.0); }
    static Color redColor() { return colorWithRed(1, 0, 0); }
    static Color greenColor() { return colorWithRed(0, 1, 0); }
    static Color blueColor() { return colorWithRed(0, 0, 1); }
    static Color orangeColor() { return colorWithRed(1, 0.5, 0); }
    static Color yellowColor() { return colorWithRed(1, 1, 0); }
    static Color groupTableViewBackgroundColor() { return colorWithRed(0.94, 0.94, 0.96); }

    // Returns a changed copy and keeps the pattern, if there is one.
    Color withAlpha(double a) const {
        Color c = *this;
        c.alpha = a;
        return c;
    }
    // A pattern colour does not count as clear, even with alpha 0.
    bool isClear() const { return alpha <= 0 && !pattern; }
    // Patterns are compared by pointer: two images with equal pixels but separate objects make
    // unequal colours.
    bool operator==(const Color& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha &&
               pattern == o.pattern;
    }
};

}  // namespace ui
