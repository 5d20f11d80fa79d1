/*
 * Tests RichLabel from markup to laid-out lines, character styles and link buttons. attributedText
 * gives one style per UTF-16 unit, frameLayout gives the lines that fit the bounds, and a drawing
 * pass puts a button over each line of a link. Presses on those buttons change the link's style
 * and end in the delegate, which LinkLog records. Metrics are compared with each other or within a
 * tolerance, so the tests do not depend on exact glyph widths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/GraphicsContext.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/RichLabel.h"

using namespace ui;
using namespace widgets;

namespace {

// Stores an empty entry when the delegate is called without a URL, so that a call with no address
// can be told from no call at all.
struct LinkLog : RichLabelDelegate {
    std::vector<std::optional<std::string>> urls;
    void richLabel(RichLabel*, const std::optional<ns::URL>& url) override {
        urls.push_back(url ? std::optional<std::string>(url->absoluteString()) : std::nullopt);
    }
};

// Runs one drawing pass offscreen; the tests that look for link buttons need it or a shown label
// first, as the buttons appear among the subviews after drawing.
void drawOnce(RichLabel& label) {
    ImageContext ic(label.bounds().size);
    label.drawRect(ic.context(), label.bounds());
}

// Picks the link buttons out of the subviews in their order there, which the wrapped-link test
// relies on as line order. The pointers are borrowed and last no longer than the subviews do.
std::vector<RichLabelButton*> buttonsOf(RichLabel& label) {
    std::vector<RichLabelButton*> out;
    for (const auto& v : label.subviews())
        if (auto* b = dynamic_cast<RichLabelButton*>(v.get())) out.push_back(b);
    return out;
}

}  // namespace

TEST(RichLabelDrawing, EmptyTextDrawsNothingAndMakesNoButtons) {
    test::UiDriver driver;
    RichLabel label(Rect(0, 0, 200, 40));
    drawOnce(label);
    EXPECT_TRUE(label.subviews().empty());
    EXPECT_EQ(label.optimumSize(), Size());
    EXPECT_TRUE(label.frameLayout().lines.empty());
    label.setText("<b>x</b>");
    EXPECT_GT(label.optimumSize().width, 0);
    label.setText("");
    EXPECT_EQ(label.optimumSize(), Size()) << "no size left over from the earlier text";
}

TEST(RichLabelDrawing, PlainAmountCentredInTheBaseStyle) {
    test::UiDriver driver;
    RichLabel label(Rect(0, 0, 200, 40));
    label.setText("5000元");
    label.setTextAlignment(RichTextAlignmentCenter);
    drawOnce(label);
    ASSERT_EQ(label.frameLayout().lines.size(), 1u);
    const RichTextLine& line = label.frameLayout().lines[0];
    EXPECT_NEAR(line.shownX, (200 - line.width) / 2, 0.5);
    EXPECT_TRUE(buttonsOf(label).empty());
    RichAttributedText a = label.attributedText();
    for (const auto& s : a.styles) {
        EXPECT_EQ(s.font, Font::systemFontOfSize(15));
        EXPECT_EQ(s.color, Color::blackColor());
        EXPECT_EQ(s.paragraph.alignment, RichTextAlignmentCenter);
        EXPECT_EQ(s.paragraph.lineSpacing, 3);
    }
    EXPECT_EQ(label.visibleText(), "5000元");
}

// Each row changes one or two properties and expects the base value for the rest. A colour on the
// u tag goes to the underline and leaves the text black. A face without a size keeps 15 points, an
// unknown colour name stays black, and a capital B is not treated as bold. Underline values are 0
// for none, 1 for single and 9 for double.
TEST(RichLabelDrawing, StylesByTagAndAttribute) {
    test::UiDriver driver;
    struct Case {
        const char* markup;
        Color color;
        int underline;
        std::optional<Color> underlineColor;
        Font font;
        int alignment;
    };
    const Font base = Font::systemFontOfSize(15);
    const Color black = Color::blackColor();
    const Case cases[] = {
        {"<font color=#00FF00>x</font>", Color::colorWithRed(0, 1, 0), 0, {}, base, 0},
        {"<font color=green>x</font>", Color::greenColor(), 0, {}, base, 0},
        {"<font color='red'>x</font>", Color::redColor(), 0, {}, base, 0},
        {"<font color=\"#00FF00\">x</font>", black, 0, {}, base, 0},
        {"<font color=chartreuse>x</font>", black, 0, {}, base, 0},
        {"<u color=#0000FF>x</u>", black, 1, Color::colorWithRed(0, 0, 1), base, 0},
        {"<uu>x</uu>", black, 9, {}, base, 0},
        {"<font underline=2 style=bold>x</font>", black, 9, {}, Font::boldSystemFontOfSize(15), 0},
        {"<font size=20>x</font>", black, 0, {}, Font::systemFontOfSize(20), 0},
        {"<font face=Courier>x</font>", black, 0, {}, Font::fontWithName("Courier", 15), 0},
        {"<font face=Courier size=9>x</font>", black, 0, {}, Font::fontWithName("Courier", 9), 0},
        {"<i>x</i>", black, 0, {}, Font::italicSystemFontOfSize(15), 0},
        {"<bi>x</bi>", black, 0, {}, Font::fontWithName("Helvetica-BoldOblique", 15), 0},
        {"<B>x</B>", black, 0, {}, base, 0},
        {"<p align=center>x</p>", black, 0, {}, base, 2},
        {"<p align='center'>x</p>", black, 0, {}, base, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        RichLabel label(Rect(0, 0, 200, 40));
        label.setText(c.markup);
        RichAttributedText a = label.attributedText();
        // A p tag can put a line break before its text, so the x is searched for and not assumed
        // to be at index 0.
        std::size_t x = a.text.find(u'x');
        ASSERT_NE(x, std::u16string::npos);
        const RichCharStyle& s = a.styles[x];
        EXPECT_EQ(s.color, c.color);
        EXPECT_EQ(s.underline, c.underline);
        EXPECT_EQ(s.underlineColor, c.underlineColor);
        EXPECT_EQ(s.font, c.font);
        EXPECT_EQ(s.paragraph.alignment, c.alignment);
    }
}

// Surrounding white space is ignored and the leading # may be absent. The pairs ff, 80 and 00
// become 255/255, 128/255 and 0, followed by an alpha of 1.
TEST(RichLabelDrawing, ColorForHexReadsThreePairs) {
    auto c = RichLabel::colorForHex(" ff8000\n");
    EXPECT_DOUBLE_EQ(c[0], 1.0);
    EXPECT_DOUBLE_EQ(c[1], 128 / 255.0);
    EXPECT_DOUBLE_EQ(c[2], 0.0);
    EXPECT_DOUBLE_EQ(c[3], 1.0);
}

TEST(RichLabelDrawing, ALinkIsBoldUnderlinedRedWhilePressedAndTellsTheDelegate) {
    LinkLog log;
    test::UiDriver driver;
    auto label = std::make_shared<RichLabel>(Rect(10, 100, 300, 60));
    label->setDelegate(&log);
    label->setText("详见<a href='http://pos.example/help'>帮助</a>");
    // Showing the label in the driver draws it, which creates the button, and places it where a
    // real tap can hit it.
    driver.show(label);
    driver.saveScreenshot("rich-label-link");
    auto buttons = buttonsOf(*label);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->frame().y(), 0);
    EXPECT_GT(buttons[0]->frame().width(), 0);

    RichAttributedText a = label->attributedText();
    // The two characters before the link take indexes 0 and 1, so index 2 is the link's first
    // character and index 0 is ordinary text.
    EXPECT_EQ(a.styles[2].font, Font::boldSystemFontOfSize(15));
    EXPECT_EQ(a.styles[2].underline, 1);
    EXPECT_EQ(a.styles[0].underline, 0);

    label->onButtonTouchDown(buttons[0]);
    a = label->attributedText();
    EXPECT_EQ(a.styles[2].color, Color::redColor());
    EXPECT_EQ(a.styles[2].underline, 0);
    // Letting go outside cancels the press: the selected index returns to -1 and the delegate
    // hears nothing.
    label->onButtonTouchUpOutside(buttons[0]);
    EXPECT_EQ(label->currentSelectedButtonComponentIndex(), -1);
    EXPECT_TRUE(log.urls.empty());

    ASSERT_TRUE(driver.tap(buttons[0]));
    ASSERT_EQ(log.urls.size(), 1u);
    // The single quotes around the address in the markup are not part of the URL.
    EXPECT_EQ(log.urls[0], "http://pos.example/help");
}

// An empty address still makes a button, and pressing it still calls the delegate once, with no
// URL.
TEST(RichLabelDrawing, AnAddressThatIsNoUrlReachesTheDelegateAsNone) {
    LinkLog log;
    test::UiDriver driver;
    RichLabel label(Rect(0, 0, 200, 40));
    label.setDelegate(&log);
    label.setText("<a href=>x</a>");
    drawOnce(label);
    auto buttons = buttonsOf(label);
    ASSERT_EQ(buttons.size(), 1u);
    label.onButtonPressed(buttons[0]);
    ASSERT_EQ(log.urls.size(), 1u);
    EXPECT_FALSE(log.urls[0].has_value());
}

// A link that wraps needs one touch area per line. The second button starts below the first line's
// baseline by its descent plus the line spacing of 3, and each button is as high as its line's
// ascent plus descent.
TEST(RichLabelDrawing, AWrappedLinkGetsAButtonPerLine) {
    test::UiDriver driver;
    RichLabel label(Rect(0, 0, 120, 200));
    label.setText("<a href=http://a.cn>aaaa bbbb cccc dddd eeee ffff</a>");
    drawOnce(label);
    const auto& lines = label.frameLayout().lines;
    ASSERT_GE(lines.size(), 2u);
    auto buttons = buttonsOf(label);
    ASSERT_EQ(buttons.size(), lines.size());
    EXPECT_EQ(buttons[0]->frame().y(), 0);
    const RichTextLine& first = lines[0];
    EXPECT_NEAR(buttons[1]->frame().y(), first.baselineFromTop + first.descent + 3, 1e-9);
    EXPECT_NEAR(buttons[0]->frame().height(), first.ascent + first.descent, 1e-9);
    // Half a point is allowed beyond the 120-point width.
    for (auto* b : buttons) EXPECT_LE(b->frame().maxX(), 120.5);
}

TEST(RichLabelDrawing, TextLongerThanTheViewIsCutWhereTheFrameEnds) {
    test::UiDriver driver;
    RichLabel label(Rect(0, 0, 100, 30));
    std::string text = "第一行文字很长很长\n第二行\n第三行";
    label.setText(text);
    std::string shown = label.visibleText();
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), text.size());
    // Searching backwards from position 0 can match only there, which makes this a starts-with
    // test.
    EXPECT_EQ(text.rfind(shown, 0), 0u) << "what fitted is the start of the text";
    EXPECT_GT(label.optimumSize().height, 30);
    EXPECT_EQ(
        RichLabel::frameHeight(label.frameLayout()),
        std::ceil(label.frameLayout().lines[0].ascent + label.frameLayout().lines[0].descent));
}

// The ellipsis replaces the part named by the mode, so the first letter survives except in head
// mode and the last except in tail mode. Middle mode keeps both a and z.
TEST(RichLabelDrawing, TruncationModesKeepOneLine) {
    test::UiDriver driver;
    for (int mode : {RichLineBreakByTruncatingHead, RichLineBreakByTruncatingTail,
                     RichLineBreakByTruncatingMiddle}) {
        SCOPED_TRACE(mode);
        RichLabel label(Rect(0, 0, 80, 100));
        label.setLineBreakMode(mode);
        label.setText("abcdefghijklmnopqrstuvwxyz");
        drawOnce(label);
        ASSERT_EQ(label.frameLayout().lines.size(), 1u);
        const std::u16string& shown = label.frameLayout().lines[0].shown;
        EXPECT_NE(shown.find(u'\u2026'), std::u16string::npos);
        EXPECT_EQ(shown.front() == u'a', mode != RichLineBreakByTruncatingHead);
        EXPECT_EQ(shown.back() == u'z', mode != RichLineBreakByTruncatingTail);
    }
}

// One text has spaces to stretch and the other has none, so the second can be filled only by
// widening the gaps between characters.
TEST(RichLabelDrawing, JustifiedLinesFillTheWidthExceptTheLast) {
    test::UiDriver driver;
    for (const char* text :
         {"aaa bbb ccc ddd eee fff ggg hhh", "收款提现交易记录额度提现卡任务中心消息"}) {
        SCOPED_TRACE(text);
        RichLabel label(Rect(0, 0, 100, 300));
        label.setTextAlignment(RichTextAlignmentJustified);
        label.setText(text);
        drawOnce(label);
        const auto& lines = label.frameLayout().lines;
        ASSERT_GE(lines.size(), 2u);
        const RichTextLine& first = lines.front();
        // Steps back over spaces at the end of the line, since the last visible character is what
        // must reach the right edge. caretX at that index is the position just after it.
        std::size_t end = first.length;
        while (end > 0 && label.attributedText().text[first.start + end - 1] == u' ') --end;
        EXPECT_NEAR(first.caretX[end], 100, 0.5);
        // The last line gets no added space and so ends short of the 100-point width.
        EXPECT_TRUE(lines.back().extraBefore.empty());
        EXPECT_LT(lines.back().caretX.back(), 100);
    }
}
