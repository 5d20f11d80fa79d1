#pragma once
// Fonts and text measurement. Chinese text uses the CJK fonts the machine has.

#include <string>

#include "platform/uikit/Geometry.h"

namespace ui {

enum class LineBreakMode {
    WordWrap,
    CharWrap,
    Clip,
    HeadTruncation,
    TailTruncation,
    MiddleTruncation
};
enum class TextAlignment { Left, Center, Right };

struct Font {
    std::string name;  // empty = the system font
    double pointSize = 17;
    bool bold = false;
    bool italic = false;

    static Font systemFontOfSize(double size) { return {"", size, false, false}; }
    static Font boldSystemFontOfSize(double size) { return {"", size, true, false}; }
    static Font italicSystemFontOfSize(double size) { return {"", size, false, true}; }
    // Names such as "Helvetica-Bold" map to a family and weight of the machine's fonts.
    static Font fontWithName(const std::string& name, double size);

    std::string fontName() const;
    double ascender() const;
    double descender() const;  // negative, like the platform's
    double lineHeight() const;
    Font fontWithSize(double size) const {
        Font f = *this;
        f.pointSize = size;
        return f;
    }
    bool operator==(const Font&) const = default;
};

// Size of a text on one line.
Size sizeWithFont(const std::string& text, const Font& font);
// Size of a text laid out within a box (wrapping or truncating per mode).
Size sizeWithFont(const std::string& text, const Font& font, Size constrained, LineBreakMode mode);

}  // namespace ui
