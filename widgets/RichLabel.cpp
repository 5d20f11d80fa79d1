/*
 * Turns tagged text into styled UTF-16 text, breaks it into lines, draws them and lays clear
 * buttons over the links. setText() splits the markup into plain text and components; render()
 * builds the styled text from these, lays it out or reuses the cached layout, places the buttons
 * and draws when given a context. optimumSize() and visibleText() run the same path without a
 * context, so their answers depend on the current bounds. currentSelected_ ties the parts
 * together: it holds the component index of the pressed link, or -1, and decides both link styling
 * and whether the buttons are rebuilt.
 */
#include "widgets/RichLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Strings.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/GraphicsContext.h"

using namespace ui;

namespace widgets {

namespace {

using U16 = std::u16string;
using Attributes = std::map<std::string, std::string>;

// Attribute values may arrive with their quotes, so 'red' becomes red before it is compared or
// looked up.
std::string withoutSingleQuotes(const std::string& s) { return ns::replaceOccurrences(s, "'", ""); }

std::optional<std::string> attribute(const Attributes& a, const std::string& key) {
    auto it = a.find(key);
    if (it == a.end()) return std::nullopt;
    return it->second;
}

int intValueOf(const std::string& s) { return ns::Value(s).intValue(); }

// The predefined colours the markup may name (the value followed by "Color" on the platform).
std::optional<Color> namedColor(const std::string& name) {
    // Names are matched with their exact case: darkGray is found, darkgray is not, and the caller
    // then leaves the colour alone.
    static const std::map<std::string, Color> table = {
        {"black", Color::blackColor()},
        {"darkGray", Color::darkGrayColor()},
        {"lightGray", Color::lightGrayColor()},
        {"white", Color::whiteColor()},
        {"gray", Color::grayColor()},
        {"red", Color::redColor()},
        {"green", Color::greenColor()},
        {"blue", Color::blueColor()},
        {"cyan", Color::colorWithRed(0, 1, 1)},
        {"yellow", Color::yellowColor()},
        {"magenta", Color::colorWithRed(1, 0, 1)},
        {"orange", Color::orangeColor()},
        {"purple", Color::colorWithRed(0.5, 0, 0.5)},
        {"brown", Color::colorWithRed(0.6, 0.4, 0.2)},
        {"clear", Color::clearColor()},
    };
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Reads capital digits, so the caller uppercases first. "FF" gives 15 * 16 + 15 = 255, a lone "F"
// gives 15, and an index past the end gives 0.
int hexPair(const std::string& s, std::size_t at) {
    int v = 0;
    for (std::size_t i = at; i < at + 2 && i < s.size(); ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) break;  // reading stops at the first non-digit
        v = v * 16 + d;
    }
    return v;
}

bool isParagraphEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2029; }
bool isBreakSpace(char16_t c) { return c == u' ' || c == u'\t'; }
// Ideographs and their punctuation break anywhere.
bool breaksAnywhere(char16_t c) { return c >= 0x2E80; }

// The paragraph style is left out on purpose of drawing: it affects line layout, not how a run of
// characters looks, so it does not split a run.
bool sameRun(const RichCharStyle& a, const RichCharStyle& b) {
    return a.font == b.font && a.color == b.color && a.underline == b.underline &&
           a.underlineColor.has_value() == b.underlineColor.has_value() &&
           (!a.underlineColor || *a.underlineColor == *b.underlineColor) && a.kern == b.kern &&
           a.strokeWidth == b.strokeWidth;
}

double measure(const U16& text, std::size_t from, std::size_t to, const RichCharStyle& style) {
    if (to <= from) return 0;
    U16 piece = text.substr(from, to - from);
    double w = sizeWithFont(ns::toUtf8(piece), style.font).width;
    // Kerning is added once per UTF-16 unit, the last one included: three units with a kern of 2
    // come out 6 wider.
    return w + double(style.kern) * double(to - from);
}

// Width from `from` to each later caret position, measured per run of one style.
std::vector<double> caretWidths(const U16& text, const std::vector<RichCharStyle>& styles,
                                std::size_t from, std::size_t to) {
    // One entry per caret position, so five units give six entries, and the first is 0.
    std::vector<double> out(to - from + 1, 0);
    double base = 0;
    std::size_t runStart = from;
    for (std::size_t i = from; i < to; ++i) {
        if (i > runStart && !sameRun(styles[i], styles[runStart])) {
            // A finished run is added to base once; after that the current run is measured as a
            // whole from its start, matching how draw() outputs a run in one piece.
            base += measure(text, runStart, i, styles[runStart]);
            runStart = i;
        }
        std::size_t end = i + 1;
        // Line ends take no room.
        std::size_t measured = end;
        while (measured > runStart && isParagraphEnd(text[measured - 1])) --measured;
        // For "ab" followed by a line end, the last two entries are equal, so the caret after the
        // line end stays right behind the b.
        out[end - from] = base + measure(text, runStart, measured, styles[runStart]);
    }
    return out;
}

}  // namespace

double RichTextLine::offsetForStringIndex(long index) const {
    if (caretX.empty()) return 0;
    // Indexes outside the line are pulled to its ends. For a line starting at 10 with five units,
    // index 12 reads entry 2, index 3 reads entry 0 and index 40 reads entry 5. render() relies on
    // this for links that run over several lines.
    long i = std::clamp(index - long(start), 0L, long(caretX.size()) - 1);
    return caretX[std::size_t(i)];
}

RichLabel::RichLabel(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::clearColor());
    setOpaque(false);
    setText("");
    setMultipleTouchEnabled(true);
}

RichLabel::~RichLabel() = default;

void RichLabel::setText(const std::string& text) {
    // Done before the tags are extracted, so a break counts as one character in the component
    // positions.
    text_ = ns::replaceOccurrences(text, "<br>", "\n");
    extractTextStyle(text_);
    setNeedsDisplay();
}

void RichLabel::setTextAlignment(int a) {
    textAlignment_ = a;
    setNeedsDisplay();
}

void RichLabel::setLineBreakMode(int m) {
    lineBreakMode_ = m;
    setNeedsDisplay();
}

void RichLabel::setLineSpacing(double s) {
    lineSpacing_ = s;
    setNeedsDisplay();
}

// The plain text and the components must be replaced together, because the component positions
// index into the plain text. This does not ask for a redraw; setText() does that itself.
void RichLabel::extractTextStyle(const std::string& text) {
    widgets::Extracted e = widgets::extractTextStyle(text, paragraphReplacement_);
    plainText_ = std::move(e.plainText);
    textComponents_ = std::move(e.components);
}

// Replaces the same two fields as extractTextStyle() but leaves text_ alone, and components()
// keeps reading text_.
void RichLabel::parse(const std::string& text, const std::vector<std::string>& validTags) {
    widgets::Extracted e = widgets::parseValidTags(text, validTags);
    plainText_ = std::move(e.plainText);
    textComponents_ = std::move(e.components);
}

std::vector<std::string> RichLabel::components() const { return widgets::urlComponents(text_); }

Size RichLabel::optimumSize() {
    // Fills optimumSize_ for the current width, so the width has to be set before asking. It also
    // rebuilds the link buttons when no link is pressed.
    render(nullptr);
    return optimumSize_;
}

std::string RichLabel::visibleText() {
    // The visible length is known only after layout, so frame_ is brought up to date first.
    render(nullptr);
    return ns::substringWithRange(text_, {frame_.visibleLocation, frame_.visibleLength});
}

double RichLabel::frameHeight(const RichTextFrame& frame) {
    double h = 0;
    // The absolute value accepts a descent of either sign. Two lines of 12.3 and 3.1 without
    // leading add up to 30.8 and return 31; line spacing is not included.
    for (const auto& l : frame.lines) h += l.ascent + std::fabs(l.descent) + l.leading;
    return std::ceil(h);
}

std::array<double, 4> RichLabel::colorForHex(const std::string& hex) {
    // Expects the digits without the leading #. "ff8000" gives 1, about 0.5, 0 and an alpha of 1.
    // Three-digit forms are not expanded: "f80" reads F8, then 0, then nothing.
    std::string s = ns::uppercaseString(ns::trimWhitespaceAndNewlines(hex));
    return {hexPair(s, 0) / 255.0, hexPair(s, 2) / 255.0, hexPair(s, 4) / 255.0, 1.0};
}

// ---- styling ----------------------------------------------------------------------------

namespace {
// Applies fn to the part of the range that lies within the text. With 10 styles, position 8 and
// length 5 touch units 8 and 9; position -2 and length 5 touch units 0 to 2.
template <class Fn>
void forRange(RichAttributedText& t, int position, int length, Fn fn) {
    long from = std::max(0, position);
    long to = std::min<long>(long(t.styles.size()), long(position) + std::max(0, length));
    for (long i = from; i < to; ++i) fn(t.styles[std::size_t(i)]);
}
}  // namespace

// Replaces the whole font at the label's own size, so it overrides a size or bold set earlier on
// the same characters. The bold and bold-italic versions work the same way.
void RichLabel::applyItalicStyleToText(RichAttributedText& t, int position, int length) {
    Font f = Font::italicSystemFontOfSize(font_.pointSize);
    forRange(t, position, length, [&](RichCharStyle& s) { s.font = f; });
}

void RichLabel::applyBoldStyleToText(RichAttributedText& t, int position, int length) {
    Font f = Font::boldSystemFontOfSize(font_.pointSize);
    forRange(t, position, length, [&](RichCharStyle& s) { s.font = f; });
}

void RichLabel::applyBoldItalicStyleToText(RichAttributedText& t, int position, int length) {
    Font f = Font::fontWithName(font_.fontName() + "-BoldOblique", font_.pointSize);
    forRange(t, position, length, [&](RichCharStyle& s) { s.font = f; });
}

void RichLabel::applySingleUnderlineText(RichAttributedText& t, int position, int length) {
    forRange(t, position, length, [](RichCharStyle& s) { s.underline = 1; });
}

void RichLabel::applyDoubleUnderlineText(RichAttributedText& t, int position, int length) {
    // 9 is the value draw() tests for to add the second line; other nonzero values get a single
    // line.
    forRange(t, position, length, [](RichCharStyle& s) { s.underline = 9; });
}

// A value with # always gives a colour, as bad digits read as 0, while an unknown name gives
// nullopt and the callers then leave the styles untouched. The flag is not used.
std::optional<Color> RichLabel::namedOrHexColor(std::string value, bool) const {
    if (ns::hasPrefix(value, "#")) {
        auto c = colorForHex(value.substr(1));
        return Color::colorWithRed(c[0], c[1], c[2], c[3]);
    }
    return namedColor(value);
}

// Expects quotes to be stripped already, unlike applyUnderlineColor(), which strips them itself.
void RichLabel::applyColor(const std::string& value, RichAttributedText& t, int position,
                           int length) {
    auto c = namedOrHexColor(value, false);
    if (!c) return;
    forRange(t, position, length, [&](RichCharStyle& s) { s.color = *c; });
}

void RichLabel::applyUnderlineColor(const std::string& value, RichAttributedText& t, int position,
                                    int length) {
    auto c = namedOrHexColor(withoutSingleQuotes(value), true);
    if (!c) return;
    forRange(t, position, length, [&](RichCharStyle& s) { s.underlineColor = *c; });
}

void RichLabel::applyFontAttributes(const Attributes& attributes, RichAttributedText& t,
                                    int position, int length) {
    // The map is walked in key order, so the order of attributes in the markup has no effect.
    for (const auto& [key, raw] : attributes) {
        std::string value = withoutSingleQuotes(raw);
        if (key == "color") {
            applyColor(value, t, position, length);
        } else if (key == "stroke") {
            int w = intValueOf(raw);
            forRange(t, position, length, [&](RichCharStyle& s) { s.strokeWidth = w; });
        } else if (key == "kern") {
            int k = intValueOf(raw);
            forRange(t, position, length, [&](RichCharStyle& s) { s.kern = k; });
        } else if (key == "underline") {
            if (value == "1")
                applySingleUnderlineText(t, position, length);
            else if (value == "2")
                applyDoubleUnderlineText(t, position, length);
        } else if (key == "style") {
            if (value == "bold")
                applyBoldStyleToText(t, position, length);
            else if (value == "italic")
                applyItalicStyleToText(t, position, length);
        }
    }
    // Handled after the loop because these two set the complete font together, so they win over a
    // font set by style. Whichever one is missing comes from the label's font.
    auto face = attribute(attributes, "face");
    auto size = attribute(attributes, "size");
    if (!face && !size) return;
    std::string name = face ? withoutSingleQuotes(*face) : font_.fontName();
    double points = size ? double(intValueOf(*size)) : font_.pointSize;
    if (points <= 0) points = 12;  // what the platform takes for a size of 0
    if (name.empty()) return;      // no such font
    // When the name is the label's own, that font is resized instead of being looked up by name.
    Font f =
        name == font_.fontName() ? font_.fontWithSize(points) : Font::fontWithName(name, points);
    forRange(t, position, length, [&](RichCharStyle& s) { s.font = f; });
}

void RichLabel::applyParagraphStyleToText(RichAttributedText& t, const Attributes& attributes,
                                          int position, int length) {
    // Starts from the label's settings and lets the attributes override them. The result replaces
    // the whole paragraph style, so nothing carries over from an enclosing p tag.
    RichParagraphStyle p;
    p.alignment = textAlignment_;
    p.lineBreakMode = lineBreakMode_;
    // Spacing is cut to whole points: 4.7 becomes 4.
    p.lineSpacing = std::floor(lineSpacing_);
    // An unknown alignment or break mode name keeps the label's setting.
    if (auto a = attribute(attributes, "align")) {
        static const std::map<std::string, int> aligns = {
            {"left", 0}, {"right", 1}, {"center", 2}, {"justify", 3}};
        if (auto it = aligns.find(*a); it != aligns.end()) p.alignment = it->second;
    }
    if (auto i = attribute(attributes, "indent"))
        p.firstLineHeadIndent = ns::Value(*i).doubleValue();
    if (auto m = attribute(attributes, "linebreakmode")) {
        static const std::map<std::string, int> modes = {
            {"wordwrap", 0},       {"charwrap", 1},       {"clipping", 2},
            {"truncatinghead", 3}, {"truncatingtail", 4}, {"truncatingmiddle", 5}};
        if (auto it = modes.find(*m); it != modes.end()) p.lineBreakMode = it->second;
    }
    forRange(t, position, length, [&](RichCharStyle& s) { s.paragraph = p; });
}

RichAttributedText RichLabel::buildAttributedText() {
    RichAttributedText a;
    // Positions and lengths count UTF-16 units, so styles holds one entry per unit of this text.
    a.text = ns::toUtf16(plainText_);
    RichCharStyle base;
    base.font = font_;
    base.color = textColor_;
    a.styles.assign(a.text.size(), base);
    int n = int(a.text.size());
    // Comes before the components so that p tags can override it. Components are then applied in
    // list order, and a later one wins where two set the same property.
    applyParagraphStyleToText(a, {}, 0, n);
    for (std::size_t i = 0; i < textComponents_.size(); ++i) {
        RichLabelComponent& c = *textComponents_[i];
        // Written back to the component, since render() copies it to the link button and a press
        // brings it back as currentSelected_.
        c.componentIndex = int(i);
        int pos = c.position;
        // A component without text gets length 0, which styles nothing.
        int len = c.text ? int(ns::utf16Length(*c.text)) : 0;
        const std::string& tag = c.tagLabel;
        if (tag == "i") {
            applyItalicStyleToText(a, pos, len);
        } else if (tag == "b") {
            applyBoldStyleToText(a, pos, len);
        } else if (tag == "bi") {
            applyBoldItalicStyleToText(a, pos, len);
        } else if (tag == "a") {
            // The pressed link takes the selected attributes, or bold red by default; other links
            // take the link attributes, or bold with an underline. The styles differ, so a press
            // also invalidates the cached layout.
            if (currentSelected_ == int(i)) {
                if (selectedLinkAttributes_) {
                    applyFontAttributes(*selectedLinkAttributes_, a, pos, len);
                } else {
                    applyBoldStyleToText(a, pos, len);
                    applyColor("#FF0000", a, pos, len);
                }
            } else if (linkAttributes_) {
                applyFontAttributes(*linkAttributes_, a, pos, len);
            } else {
                applyBoldStyleToText(a, pos, len);
                applySingleUnderlineText(a, pos, len);
            }
            // Stored back without quotes, because render() reads this attribute to make the
            // button's URL.
            if (auto href = attribute(c.attributes, "href"))
                c.attributes["href"] = withoutSingleQuotes(*href);
        } else if (tag == "u" || tag == "uu") {
            if (tag == "u")
                applySingleUnderlineText(a, pos, len);
            else
                applyDoubleUnderlineText(a, pos, len);
            if (auto color = attribute(c.attributes, "color"))
                applyUnderlineColor(*color, a, pos, len);
        } else if (tag == "font") {
            applyFontAttributes(c.attributes, a, pos, len);
        } else if (tag == "p") {
            applyParagraphStyleToText(a, c.attributes, pos, len);
        }
    }
    return a;
}

// ---- layout and drawing -----------------------------------------------------------------

RichTextFrame RichLabel::layout(const RichAttributedText& a, double width, double height) const {
    // Works in two passes: first each paragraph is split into lines with their horizontal
    // positions, then the lines are stacked from the top until the height runs out.
    RichTextFrame frame;
    frame.height = height;
    const U16& t = a.text;
    std::vector<RichTextLine> lines;
    std::size_t ps = 0;
    while (ps < t.size()) {
        std::size_t pe = ps;
        while (pe < t.size() && !isParagraphEnd(t[pe])) ++pe;
        std::size_t pend = pe < t.size() ? pe + 1 : pe;  // the line end belongs to its paragraph
        // The first unit decides indent, alignment and break mode for the whole paragraph, so a p
        // tag that starts further in does not change them.
        const RichParagraphStyle& para = a.styles[ps].paragraph;
        // Measured once per paragraph; the width of any stretch inside it is then the difference
        // of two entries.
        std::vector<double> cum = caretWidths(t, a.styles, ps, pend);
        auto widthOf = [&](std::size_t from, std::size_t to) {
            return cum[to - ps] - cum[from - ps];
        };
        // In the other modes a paragraph stays on one line and is clipped or truncated.
        bool wraps = para.lineBreakMode == RichLineBreakByWordWrapping ||
                     para.lineBreakMode == RichLineBreakByCharWrapping;
        std::size_t ls = ps;
        bool first = true;
        do {
            double indent = first ? para.firstLineHeadIndent : 0;
            double avail = std::max(0.0, width - indent);
            std::size_t le = pend;
            if (wraps) {
                // b stops at the first unit that does not fit. Blanks and line ends do not stop
                // it, so they may hang past the edge, and 0.01 absorbs rounding in the summed
                // widths.
                std::size_t b = ls;
                while (b < pend && (isParagraphEnd(t[b]) || isBreakSpace(t[b]) ||
                                    widthOf(ls, b + 1) <= avail + 0.01))
                    ++b;
                if (b < pend) {
                    std::size_t cut = 0;
                    if (para.lineBreakMode == RichLineBreakByWordWrapping) {
                        // Looks back for the last place to break: after a blank or on either side
                        // of an ideograph. In "hello big world" with the o of world not fitting, b
                        // is 11 and the cut lands at 10, after the second blank.
                        for (std::size_t k = b; k > ls; --k) {
                            if (isBreakSpace(t[k - 1]) || breaksAnywhere(t[k - 1]) ||
                                breaksAnywhere(t[k])) {
                                cut = k;
                                break;
                            }
                        }
                    }
                    // With no break place, or in character mode, the line is split at b. Taking at
                    // least one unit keeps the outer loop moving even when nothing fits. Blanks
                    // after the cut join this line, so the next one starts with text.
                    le = cut > ls ? cut : std::max(ls + 1, b);
                    while (le < pend && (isBreakSpace(t[le]) || isParagraphEnd(t[le]))) ++le;
                }
            }
            RichTextLine line;
            line.start = ls;
            line.length = le - ls;
            // Trailing blanks and line ends are left out of the width, so they do not shift
            // centred or right-aligned text or cause truncation.
            std::size_t contentEnd = le;
            while (contentEnd > ls &&
                   (isBreakSpace(t[contentEnd - 1]) || isParagraphEnd(t[contentEnd - 1])))
                --contentEnd;
            line.width = widthOf(ls, contentEnd);
            // The tallest font on the line sets its height, and an empty line takes the font of
            // its line end. The descender is turned from negative to positive here.
            for (std::size_t i = ls; i < std::max(le, ls + 1) && i < t.size(); ++i) {
                line.ascent = std::max(line.ascent, a.styles[i].font.ascender());
                line.descent = std::max(line.descent, -a.styles[i].font.descender());
            }
            // Text shown: the line, or its truncated form when it does not fit.
            line.shown = t.substr(ls, contentEnd - ls);
            line.shownStyles.assign(a.styles.begin() + long(ls),
                                    a.styles.begin() + long(contentEnd));
            double shownWidth = line.width;
            int mode = para.lineBreakMode;
            if (!wraps && mode >= RichLineBreakByTruncatingHead && line.width > avail &&
                !line.shown.empty()) {
                const U16 ellipsis = u"\u2026";
                // The ellipsis copies the style of the text it stands next to or replaces: the
                // last unit when the head is cut, the first unit otherwise.
                RichCharStyle es =
                    a.styles[mode == RichLineBreakByTruncatingHead ? contentEnd - 1 : ls];
                double ew = measure(ellipsis, 0, 1, es);
                std::size_t n = contentEnd - ls;
                std::size_t keepHead = 0, keepTail = 0;
                // In middle mode, k = 7 keeps 4 units at the head and 3 at the tail. If not even
                // one unit fits beside the ellipsis, both stay 0 and the ellipsis stands alone.
                for (std::size_t k = n; k > 0; --k) {  // most characters kept that still fit
                    std::size_t head = mode == RichLineBreakByTruncatingTail   ? k
                                       : mode == RichLineBreakByTruncatingHead ? 0
                                                                               : (k + 1) / 2;
                    std::size_t tail = k - head;
                    if (widthOf(ls, ls + head) + widthOf(contentEnd - tail, contentEnd) + ew <=
                        avail) {
                        keepHead = head;
                        keepTail = tail;
                        break;
                    }
                }
                line.shown =
                    t.substr(ls, keepHead) + ellipsis + t.substr(contentEnd - keepTail, keepTail);
                // Built in step with shown, one style per unit including the ellipsis, because
                // draw() indexes both with the same position.
                line.shownStyles.assign(a.styles.begin() + long(ls),
                                        a.styles.begin() + long(ls + keepHead));
                line.shownStyles.push_back(es);
                line.shownStyles.insert(line.shownStyles.end(),
                                        a.styles.begin() + long(contentEnd - keepTail),
                                        a.styles.begin() + long(contentEnd));
                shownWidth =
                    widthOf(ls, ls + keepHead) + ew + widthOf(contentEnd - keepTail, contentEnd);
            }
            // With width 200, indent 20 and 100 points of text, left starts at 20, right at 200 -
            // 100 = 100 and centre at 20 + (180 - 100) / 2 = 60.
            double x0 = indent;
            int align = para.alignment;
            if (align == RichTextAlignmentRight)
                x0 = width - shownWidth;
            else if (align == RichTextAlignmentCenter)
                x0 = indent + (avail - shownWidth) / 2;
            line.shownX = x0;
            // Justified lines other than a paragraph's last spread out to the full width: at
            // the blanks when there are any, else between all characters (Chinese text).
            std::vector<double> extra(line.length + 1, 0);
            std::size_t contentLength = contentEnd - ls;
            // Needing more than one unit guarantees at least one gap below, so the division has no
            // zero divisor.
            if (align == RichTextAlignmentJustified && wraps && le < pend && contentLength > 1 &&
                avail > line.width) {
                std::vector<std::size_t> gaps;
                for (std::size_t i = 1; i < contentLength; ++i)
                    if (isBreakSpace(t[ls + i - 1]) && !isBreakSpace(t[ls + i])) gaps.push_back(i);
                if (gaps.empty())
                    for (std::size_t i = 1; i < contentLength; ++i) gaps.push_back(i);
                // With 200 available, a line of 180 and two gaps, each gap gets 10. The shifts add
                // up: text after the first gap moves by 10, after the second by 20.
                double each = (avail - line.width) / double(gaps.size());
                for (std::size_t g : gaps)
                    for (std::size_t i = g; i <= line.length; ++i) extra[i] += each;
                // Justified lines are not truncated, so these entries match the units of shown one
                // to one.
                line.extraBefore.assign(extra.begin(), extra.begin() + long(contentLength));
                shownWidth = avail;
            }
            // Carets are capped at the right edge, so hanging blanks do not carry a link button
            // beyond it.
            line.caretX.resize(line.length + 1);
            for (std::size_t i = 0; i <= line.length; ++i)
                line.caretX[i] =
                    std::min(x0 + widthOf(ls, ls + i) + extra[i], std::max(width, x0 + shownWidth));
            lines.push_back(std::move(line));
            ls = le;
            first = false;
        } while (ls < pend);
        ps = pend;
    }
    // Top to bottom; a line that does not fit whole ends the frame.
    double top = 0;
    for (auto& line : lines) {
        // Only ascent and descent have to fit; the spacing below the last line may fall outside.
        // The 0.01 again allows for rounding.
        if (top + line.ascent + line.descent > height + 0.01) break;
        line.baselineFromTop = top + line.ascent;
        // The origin is counted from the bottom: height 100 and an ascent of 12 on the first line
        // give a baseline 12 from the top and an originY of 88.
        line.originY = height - line.baselineFromTop;
        top +=
            line.ascent + line.descent + line.leading + a.styles[line.start].paragraph.lineSpacing;
        frame.visibleLength = line.start + line.length;
        frame.lines.push_back(line);
    }
    return frame;
}

void RichLabel::draw(GraphicsContext& ctx, const RichTextFrame& frame) const {
    for (const auto& line : frame.lines) {
        const U16& s = line.shown;
        double x = line.shownX;
        std::size_t runStart = 0;
        // Runs one step past the last unit so that the final run is drawn too.
        for (std::size_t i = 1; i <= s.size(); ++i) {
            // A change in the extra shift ends the run even if the style stays the same, since the
            // next part has to start further right.
            bool spread = !line.extraBefore.empty() && i < s.size() &&
                          line.extraBefore[i] != line.extraBefore[i - 1];
            if (i < s.size() && !spread && sameRun(line.shownStyles[i], line.shownStyles[runStart]))
                continue;
            const RichCharStyle& st = line.shownStyles[runStart];
            double w = measure(s, runStart, i, st);
            // In a justified line the position comes from the caret table, which includes the
            // spread; in other lines the run widths are added up.
            if (!line.extraBefore.empty()) x = line.caretX[runStart];
            // Each run is hung from the shared baseline, so mixed sizes line up: baseline 20 and
            // ascender 12 give a top of 8. The rectangle is a little larger than measured because
            // the text is clipped to it.
            double top = line.baselineFromTop - st.font.ascender();
            double h = st.font.lineHeight() + 2;
            if (st.kern == 0) {
                ctx.drawText(ns::toUtf8(s.substr(runStart, i - runStart)), Rect(x, top, w + 4, h),
                             st.font, st.color, TextAlignment::Left, LineBreakMode::Clip);
            } else {
                // drawText() is given no kerning, so each unit is drawn alone and moved on by a
                // width that includes the kern.
                double cx = x;
                for (std::size_t k = runStart; k < i; ++k) {
                    double cw = measure(s, k, k + 1, st);
                    ctx.drawText(ns::toUtf8(s.substr(k, 1)), Rect(cx, top, cw + 4, h), st.font,
                                 st.color, TextAlignment::Left, LineBreakMode::Clip);
                    cx += cw;
                }
            }
            if (st.underline) {
                ctx.setStrokeColor(st.underlineColor.value_or(st.color));
                ctx.setLineWidth(1);
                double y = line.baselineFromTop + 1.5;
                ctx.strokeLine({x, y}, {x + w, y});
                if (st.underline == 9) ctx.strokeLine({x, y + 2}, {x + w, y + 2});
            }
            x += w;
            runStart = i;
        }
    }
}

void RichLabel::render(GraphicsContext* ctx) {
    // The buttons stay while a link is pressed; removing the pressed one would lose the touch-up
    // that resets currentSelected_. All subviews are cleared here, so views added to the label by
    // others would go as well.
    if (currentSelected_ == -1) removeAllSubviews();
    // Results of an earlier text are cleared, otherwise optimumSize() would go on reporting the
    // old size.
    if (plainText_.empty()) {
        optimumSize_ = Size();
        frame_ = RichTextFrame();
        return;
    }
    double W = bounds().width(), H = bounds().height();
    RichAttributedText a = buildAttributedText();
    // Alignment, break mode and spacing are part of the styled text, so comparing it with the size
    // covers every input of layout().
    if (!cache_ || !(cache_->size == Size{W, H}) || !(cache_->text == a)) {
        RichTextFrame laid = layout(a, W, H);
        // Laid out a second time with practically unlimited height, so the optimum size covers
        // lines the current bounds cut off.
        RichTextFrame all = layout(a, W, 1000000);
        double widest = 0, bottom = 0;
        for (const auto& l : all.lines) {
            // Line widths leave out the indent, so it is added back for the first line of a
            // paragraph.
            bool paragraphStart = l.start == 0 || isParagraphEnd(a.text[l.start - 1]);
            widest = std::max(
                widest,
                l.width + (paragraphStart ? a.styles[l.start].paragraph.firstLineHeadIndent : 0));
            bottom = l.baselineFromTop + l.descent;
        }
        // The styled text is moved into the cache, so a must not be read after this.
        cache_ = LayoutCache{std::move(a),
                             {W, H},
                             std::move(laid),
                             {std::ceil(std::min(widest, W)), std::ceil(bottom)}};
    }
    frame_ = cache_->frame;
    optimumSize_ = cache_->optimum;
    if (currentSelected_ == -1) {
        for (const auto& comp : textComponents_) {
            if (comp->tagLabel != "a" || !comp->text) continue;
            long pos = comp->position;
            long len = long(ns::utf16Length(*comp->text));
            if (len == 0) continue;
            double y = 0;
            for (const auto& line : frame_.lines) {
                long start = long(line.start), length = long(line.length);
                // True when the link starts before the line and reaches into it, or starts on the
                // line. A link at 8 with length 10 over lines starting at 0 and 12 gets two
                // buttons, both with the same component index.
                if ((pos < start && pos + len > start) || (start <= pos && pos < start + length)) {
                    double x = line.offsetForStringIndex(pos);
                    double w = line.offsetForStringIndex(pos + len) - x;
                    auto button = std::make_shared<RichLabelButton>(
                        Rect(x, y, w, line.ascent + line.descent));
                    button->setBackgroundColor(Color::clearColor());
                    button->componentIndex = comp->componentIndex;
                    auto href = attribute(comp->attributes, "href");
                    ns::URL url = ns::URL::URLWithString(href.value_or(""));
                    // The URL stays unset for a missing or invalid href; the link can still be
                    // pressed, and the delegate then receives an empty value.
                    if (href && url.isValid()) button->url = url;
                    // The handlers keep a plain pointer to the label, so a button must not be used
                    // after the label is gone.
                    button->addTarget(
                        [this](Control* c) { onButtonTouchDown(static_cast<RichLabelButton*>(c)); },
                        ControlEventTouchDown);
                    button->addTarget(
                        [this](Control* c) {
                            onButtonTouchUpOutside(static_cast<RichLabelButton*>(c));
                        },
                        ControlEventTouchUpOutside);
                    button->addTarget(
                        [this](Control* c) { onButtonPressed(static_cast<RichLabelButton*>(c)); },
                        ControlEventTouchUpInside);
                    addSubview(button);
                }
                // The top of the next line: with H = 100, originY 88, descent 3 and spacing 4 this
                // is 12 + 3 + 4 = 19.
                y = H - line.originY + line.descent + lineSpacing_;
            }
        }
    }
    frame_.visibleLocation = 0;
    if (ctx) draw(*ctx, frame_);
}

void RichLabel::drawRect(GraphicsContext& context, const Rect&) { render(&context); }

void RichLabel::onButtonTouchDown(RichLabelButton* button) {
    // The redraw then shows the link in its selected style and keeps the buttons in place.
    currentSelected_ = button->componentIndex;
    setNeedsDisplay();
}

// A press that ends off the link drops the highlight without telling the delegate.
void RichLabel::onButtonTouchUpOutside(RichLabelButton*) {
    currentSelected_ = -1;
    setNeedsDisplay();
}

void RichLabel::onButtonPressed(RichLabelButton* button) {
    currentSelected_ = -1;
    setNeedsDisplay();
    // Copied before the delegate runs, because the delegate may set a new text, and the next
    // render removes this button.
    std::optional<ns::URL> url = button->url;
    if (delegate_) delegate_->richLabel(this, url);
}

}  // namespace widgets
