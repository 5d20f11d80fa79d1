#pragma once
// A view that draws a marked-up text (bold, italic, underline, colours, fonts, paragraphs and
// links), lays it out in its rectangle, and puts an invisible button over every line piece of
// every link so that a tap reports the link's address to the delegate.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/View.h"
#include "widgets/RichLabelComponent.h"

namespace widgets {

class RichLabel;

class RichLabelDelegate {
  public:
    virtual ~RichLabelDelegate() = default;
    // A link was tapped (nullopt when the address does not form a URL).
    virtual void richLabel(RichLabel* label, const std::optional<ns::URL>& url) = 0;
};

class RichLabelButton : public ui::Button {
  public:
    explicit RichLabelButton(const ui::Rect& frame = ui::Rect()) : ui::Button(frame) {}
    int componentIndex = 0;
    std::optional<ns::URL> url;
};

// Alignment and line-break values as the label stores them.
enum RichTextAlignment {
    RichTextAlignmentLeft = 0,
    RichTextAlignmentRight = 1,
    RichTextAlignmentCenter = 2,
    RichTextAlignmentJustified = 3,
    RichTextAlignmentNatural = 4
};
enum RichLineBreakMode {
    RichLineBreakByWordWrapping = 0,
    RichLineBreakByCharWrapping = 1,
    RichLineBreakByClipping = 2,
    RichLineBreakByTruncatingHead = 3,
    RichLineBreakByTruncatingTail = 4,
    RichLineBreakByTruncatingMiddle = 5
};

// The text being styled: one style per UTF-16 unit.
struct RichParagraphStyle {
    int alignment = 0;
    double firstLineHeadIndent = 0;
    int lineBreakMode = 0;
    double lineSpacing = 0;
    bool operator==(const RichParagraphStyle&) const = default;
};
struct RichCharStyle {
    ui::Font font;
    ui::Color color = ui::Color::blackColor();
    int underline = 0;  // 1 single, 9 double
    std::optional<ui::Color> underlineColor;
    int strokeWidth = 0;
    int kern = 0;
    RichParagraphStyle paragraph;
    bool operator==(const RichCharStyle&) const = default;
};
struct RichAttributedText {
    std::u16string text;
    std::vector<RichCharStyle> styles;
    bool operator==(const RichAttributedText&) const = default;
};

// One laid-out line: its string range, metrics and the x of each caret position.
struct RichTextLine {
    std::size_t start = 0, length = 0;
    double ascent = 0, descent = 0, leading = 0;
    double originY = 0;  // baseline, measured from the bottom of the frame
    double baselineFromTop = 0;
    double width = 0;
    std::vector<double> caretX;  // length + 1 entries
    std::u16string shown;        // the text drawn (differs when truncated)
    std::vector<RichCharStyle> shownStyles;
    double shownX = 0;
    // Space added before each shown unit of a justified line (empty otherwise).
    std::vector<double> extraBefore;
    // The line's offset for a string index (clamped to the line).
    double offsetForStringIndex(long index) const;
};
struct RichTextFrame {
    std::vector<RichTextLine> lines;
    std::size_t visibleLocation = 0, visibleLength = 0;
    double height = 0;  // the box it was laid out in
};

class RichLabel : public ui::View {
  public:
    explicit RichLabel(const ui::Rect& frame = ui::Rect());
    ~RichLabel() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    ui::Font font() const { return font_; }
    void setFont(const ui::Font& f) { font_ = f; }
    ui::Color textColor() const { return textColor_; }
    void setTextColor(const ui::Color& c) { textColor_ = c; }
    int textAlignment() const { return textAlignment_; }
    void setTextAlignment(int a);
    int lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(int m);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double s);
    const std::optional<std::map<std::string, std::string>>& linkAttributes() const {
        return linkAttributes_;
    }
    void setLinkAttributes(std::optional<std::map<std::string, std::string>> a) {
        linkAttributes_ = std::move(a);
    }
    const std::optional<std::map<std::string, std::string>>& selectedLinkAttributes() const {
        return selectedLinkAttributes_;
    }
    void setSelectedLinkAttributes(std::optional<std::map<std::string, std::string>> a) {
        selectedLinkAttributes_ = std::move(a);
    }
    RichLabelDelegate* delegate() const { return delegate_; }
    void setDelegate(RichLabelDelegate* d) { delegate_ = d; }
    const std::string& paragraphReplacement() const { return paragraphReplacement_; }
    void setParagraphReplacement(const std::string& r) { paragraphReplacement_ = r; }

    const std::string& plainText() const { return plainText_; }
    const std::vector<RichLabelComponentPtr>& textComponents() const { return textComponents_; }
    int currentSelectedButtonComponentIndex() const { return currentSelected_; }
    const RichTextFrame& frameLayout() const { return frame_; }
    // The styled text the next drawing would lay out.
    RichAttributedText attributedText() { return buildAttributedText(); }

    // Markup reading.
    void extractTextStyle(const std::string& text);
    void parse(const std::string& text, const std::vector<std::string>& validTags);
    std::vector<std::string> components() const;

    // Layout queries (each lays the text out again).
    ui::Size optimumSize();
    std::string visibleText();
    static double frameHeight(const RichTextFrame& frame);
    static std::array<double, 4> colorForHex(const std::string& hex);

    // Styling of the text being built.
    void applyItalicStyleToText(RichAttributedText& text, int position, int length);
    void applyBoldStyleToText(RichAttributedText& text, int position, int length);
    void applyBoldItalicStyleToText(RichAttributedText& text, int position, int length);
    void applySingleUnderlineText(RichAttributedText& text, int position, int length);
    void applyDoubleUnderlineText(RichAttributedText& text, int position, int length);
    void applyColor(const std::string& value, RichAttributedText& text, int position, int length);
    void applyUnderlineColor(const std::string& value, RichAttributedText& text, int position,
                             int length);
    void applyFontAttributes(const std::map<std::string, std::string>& attributes,
                             RichAttributedText& text, int position, int length);
    void applyParagraphStyleToText(RichAttributedText& text,
                                   const std::map<std::string, std::string>& attributes,
                                   int position, int length);

    // Link buttons.
    void onButtonTouchDown(RichLabelButton* button);
    void onButtonTouchUpOutside(RichLabelButton* button);
    void onButtonPressed(RichLabelButton* button);

    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;
    void touchesBegan(const std::vector<ui::Touch>& touches) override {
        View::touchesBegan(touches);
    }

  private:
    void render(ui::GraphicsContext* context);
    RichAttributedText buildAttributedText();
    RichTextFrame layout(const RichAttributedText& text, double width, double height) const;
    void draw(ui::GraphicsContext& context, const RichTextFrame& frame) const;
    std::optional<ui::Color> namedOrHexColor(std::string value, bool stripHash) const;

    std::string text_;
    ui::Font font_ = ui::Font::systemFontOfSize(15);
    ui::Color textColor_ = ui::Color::blackColor();
    int textAlignment_ = 0;
    int lineBreakMode_ = 0;
    std::string plainText_;
    std::vector<RichLabelComponentPtr> textComponents_;
    ui::Size optimumSize_;
    double lineSpacing_ = 3.0;
    int currentSelected_ = -1;
    std::optional<std::map<std::string, std::string>> linkAttributes_, selectedLinkAttributes_;
    RichLabelDelegate* delegate_ = nullptr;
    RichTextFrame frame_;
    // The last layout, kept while the styled text and the size stay the same.
    struct LayoutCache {
        RichAttributedText text;
        ui::Size size;
        RichTextFrame frame;
        ui::Size optimum;
    };
    std::optional<LayoutCache> cache_;
    std::string paragraphReplacement_ = "\n";
};

}  // namespace widgets
