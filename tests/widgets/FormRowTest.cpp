#include <gtest/gtest.h>

#include "platform/uikit/Font.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/FormRow.h"

using namespace ui;
using namespace widgets;

namespace {

std::shared_ptr<Label> label(const std::string& text) {
    auto l = std::make_shared<Label>(Rect());
    l->setNumberOfLines(0);
    l->setText(text);
    return l;
}

}  // namespace

TEST(FormRowTest, AFittedCaptionEndsWhereItsTextEndsAndTheValueFillsTheRest) {
    test::UiDriver d;
    auto page = std::make_shared<View>(Rect(0, 0, 320, 400));
    d.show(page);
    const Font font = Font::systemFontOfSize(17);
    auto caption = label("待结算金额：");
    auto value = label("1000.00元");
    const FittedHeights h = addFittedRow(*page, caption, value, 10, 20, 300, 310);
    const Size cs = sizeWithFont("待结算金额：", font, Size{300, 100000}, LineBreakMode::WordWrap);
    EXPECT_EQ(caption->frame(), Rect(10, 20, cs.width, cs.height));
    EXPECT_EQ(value->frame().minX(), 10 + cs.width);
    EXPECT_EQ(value->frame().maxX(), 310);
    EXPECT_EQ(value->textAlignment(), TextAlignment::Right);
    EXPECT_EQ(h.caption, cs.height);
    EXPECT_EQ(h.tallest(), std::max(h.caption, h.value));
    ASSERT_EQ(page->subviews().size(), 2u);
    EXPECT_EQ(page->subviews()[0], caption);

    // A value longer than its room wraps and makes the row taller; empty texts keep the least.
    auto longValue = label(std::string(40, '8'));
    EXPECT_GT(addFittedRow(*page, label("卡号："), longValue, 10, 60, 300, 310).value, cs.height);
    const FittedHeights empty = addFittedRow(*page, label(""), label(""), 10, 200, 300, 310, 30);
    EXPECT_EQ(empty.caption, 30);
    EXPECT_EQ(empty.value, 30);
    d.saveScreenshot("form-row-fitted");
}

TEST(FormRowTest, AFixedRowKeepsItsFramesAndTheRuleSitsWhereItIsPut) {
    test::UiDriver d;
    auto page = std::make_shared<View>(Rect(0, 0, 320, 400));
    d.show(page);
    const FormRow row =
        addFormRow(*page, Rect(15, 10, 110, 30), "收款人姓名:", Rect(125, 10, 180, 30), "李四");
    EXPECT_EQ(row.caption->frame(), Rect(15, 10, 110, 30));
    EXPECT_EQ(row.value->frame(), Rect(125, 10, 180, 30));
    EXPECT_EQ(row.value->textAlignment(), TextAlignment::Right);
    EXPECT_EQ(row.value->numberOfLines(), 0);
    EXPECT_EQ(addFormRow(*page, Rect(), "", Rect(), "", TextAlignment::Left).value->textAlignment(),
              TextAlignment::Left);
    auto rule = addRule(*page, "dotline", Rect(15, 41, 290, 1));
    EXPECT_EQ(rule->frame(), Rect(15, 41, 290, 1));
    EXPECT_NE(rule->image(), nullptr);
}
