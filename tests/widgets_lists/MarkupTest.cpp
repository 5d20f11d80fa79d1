/*
 * Checks how markup is taken apart into plain text and a list of components, without drawing
 * anything. extractTextStyle removes the tags and notes for each one its name, attributes, start
 * in the plain text and enclosed text. parseValidTags leaves the listed tags in place and cuts the
 * text at the others, and urlComponents splits text around web addresses. The description test
 * fixes the printed form of a component.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "widgets/RichLabelComponent.h"

using namespace widgets;

namespace {

struct Expected {
    std::string tag;
    int position;
    // Empty for a tag that was never closed, which differs from a closed tag around an empty
    // string.
    std::optional<std::string> text;
    std::map<std::string, std::string> attributes;
};

struct MarkupCase {
    const char* markup;
    std::string plain;
    std::vector<Expected> components;
};

}  // namespace

// The table pins the parsing rules. Attributes split at spaces and then at the first equals sign,
// so a quoted face name is cut at its space while an address keeps its later equals signs. Tag
// names keep their case, and a capital P adds no line break. A closing tag ends the latest open
// one of its name: in the nested i case the inner component is "b" at 1 and the outer "abc" at 0.
// Components are listed in opening order.
TEST(RichTextMarkup, PlainTextAndComponents) {
    const MarkupCase cases[] = {
        {"5000元", "5000元", {}},
        {"<b>abc</b>xyz", "abcxyz", {{"b", 0, "abc", {}}}},
        {"a<p>b</p>c", "a\nbc", {{"p", 1, "\nb", {}}}},
        {"<font color=red size=18>x</font>",
         "x",
         {{"font", 0, "x", {{"color", "red"}, {"size", "18"}}}}},
        {"<font face='Courier New'>x</font>", "x", {{"font", 0, "x", {{"face", "'Courier"}}}}},
        {"<a href=http://h/x?a=b=c>go</a>", "go", {{"a", 0, "go", {{"href", "http://h/x?a=b=c"}}}}},
        {"1 &lt; 2 &gt; 0", "1 < 2 > 0", {}},
        {"<B>x</B>", "x", {{"B", 0, "x", {}}}},
        {"x<img src=a>y", "xy", {{"img", 1, std::nullopt, {{"src", "a"}}}}},
        {"a<BR>b<P>c", "abc", {{"BR", 1, std::nullopt, {}}, {"P", 2, std::nullopt, {}}}},
        {"", "", {}},
        {"   ", "   ", {}},
        {"a < b", "a < b", {}},
        {"x</i>y", "xy", {}},
        {"<u>un<b>closed</u>", "unclosed", {{"u", 0, "unclosed", {}}, {"b", 2, std::nullopt, {}}}},
        {"<i>a<i>b</i>c</i>", "abc", {{"i", 0, "abc", {}}, {"i", 1, "b", {}}}},
        {"<b>收款</b>成功", "收款成功", {{"b", 0, "收款", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        widgets::Extracted e = widgets::extractTextStyle(c.markup, "\n");
        EXPECT_EQ(e.plainText, c.plain);
        // A fatal check, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(e.components.size(), c.components.size());
        for (std::size_t i = 0; i < c.components.size(); ++i) {
            EXPECT_EQ(e.components[i]->tagLabel, c.components[i].tag);
            EXPECT_EQ(e.components[i]->position, c.components[i].position);
            EXPECT_EQ(e.components[i]->text, c.components[i].text);
            EXPECT_EQ(e.components[i]->attributes, c.components[i].attributes);
        }
    }
}

// The replacement string goes in where the paragraph opens and counts as part of its text, so the
// component holds "¶b" and not just "b".
TEST(RichTextMarkup, ParagraphReplacementIsTheLabelsOwn) {
    widgets::Extracted e = widgets::extractTextStyle("a<p align=center>b</p>", "¶");
    EXPECT_EQ(e.plainText, "a¶b");
    ASSERT_EQ(e.components.size(), 1u);
    EXPECT_EQ(e.components[0]->text, "¶b");
}

TEST(RichTextMarkup, ValidTagsStayAndOthersSplitTheText) {
    // Only b is listed as valid, so its tags remain as characters in the plain text while both i
    // tags are cut out.
    widgets::Extracted e = widgets::parseValidTags("<b>x</b><i k=v>y</i>z", {"b"});
    EXPECT_EQ(e.plainText, "<b>x</b>yz");
    ASSERT_EQ(e.components.size(), 2u);
    // Removing "<i k=v>": the text before it, no tag, no attributes yet.
    EXPECT_EQ(e.components[0]->text, "<b>x</b>");
    EXPECT_EQ(e.components[0]->tagLabel, "");
    EXPECT_TRUE(e.components[0]->attributes.empty());
    // Removing "</i>": the text since, the closing name, the attributes of the tag before.
    EXPECT_EQ(e.components[1]->text, "y");
    EXPECT_EQ(e.components[1]->tagLabel, "i");
    EXPECT_EQ(e.components[1]->attributes, (std::map<std::string, std::string>{{"k", "v"}}));
}

// The pieces joined together give back the input. A comma or space ends an address, no empty piece
// precedes an address at the start, and empty input gives no pieces.
TEST(RichTextMarkup, AddressesBecomeTheirOwnPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(widgets::urlComponents("see http://a.cn/x, then"),
              (V{"see ", "http://a.cn/x", ", then"}));
    EXPECT_EQ(widgets::urlComponents("http://a.cn b"), (V{"http://a.cn", " b"}));
    EXPECT_EQ(widgets::urlComponents("no address"), (V{"no address"}));
    EXPECT_TRUE(widgets::urlComponents("").empty());
}

// A component without text prints (null), whereas an empty tag and empty attributes are left out
// altogether.
TEST(RichTextMarkup, ComponentDescription) {
    auto c = RichLabelComponent::componentWithTag("font", 3, {{"color", "red"}});
    EXPECT_EQ(c->description(), "text: (null), position: 3, tag: font, attributes: {color = red}");
    auto s = RichLabelComponent::componentWithString("abc", "", {});
    EXPECT_EQ(s->description(), "text: abc, position: 0");
}
