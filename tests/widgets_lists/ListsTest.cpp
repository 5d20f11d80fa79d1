/*
 * Exercises three list widgets by building them from small models, running a drawing or layout
 * pass and reading back the views that result. KVListView is read after drawOnce has called its
 * drawRect, while LabelTableView goes through layoutIfNeeded and is asked for cells by index path.
 * The rejection cell comes from its nib and is measured as loaded. Each test creates its UiDriver
 * before the widgets, so the driver is still there when they are destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/KVModels.h"
#include "core/model/Transfer.h"
#include "platform/uikit/GraphicsContext.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/FaildTableViewCell.h"
#include "widgets/KVListView.h"
#include "widgets/LabelTableView.h"
#include "widgets/RichLabel.h"

using namespace ui;
using namespace core;
using namespace widgets;

namespace {

std::shared_ptr<KVModels> kv(const std::string& key, const std::string& value) {
    auto m = std::make_shared<KVModels>();
    m->setKeyText(key);
    m->setValueText(value);
    return m;
}

std::shared_ptr<Transfer> payee(const std::string& name, const std::string& account) {
    auto t = std::make_shared<Transfer>();
    t->setPayeeName(name);
    t->setPayeeAccount(account);
    return t;
}

// Keeps the pressed indexes in order, so one comparison proves both which row was reported and how
// many times.
struct PressLog : LabelTableViewDelegate {
    std::vector<long> rows;
    void pressCellResponse(long index) override { rows.push_back(index); }
};

// Calls drawRect directly on an offscreen context of the view's own size, so a drawing pass needs
// no window. Work a view does while drawing has happened once this returns.
void drawOnce(View& v) {
    ImageContext ic(v.bounds().size);
    v.drawRect(ic.context(), v.bounds());
}

}  // namespace

// The middle pair has an empty key and so gets no line, which gives 3 + 2 + 3 = 8 views. Indexes
// 0-2, 3-4 and 5-7 are the three rows, and the frame checks below depend on that order.
TEST(KVList, RowsStackUnderTheValueWithSeparatorsOnlyUnderCompleteRows) {
    test::UiDriver driver;
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        KVListView list(Rect(0, 0, 300, 400),
                        {kv("交易金额", "100.00"), kv("", "备注"), kv("卡号", "6225")}, style);
        drawOnce(list);
        const auto& v = list.rowViews();
        ASSERT_EQ(v.size(), 8u);  // key, value, line; key, value; key, value, line
        const Rect value0 = v[1]->frame();
        EXPECT_EQ(v[0]->frame().x(), 0);
        // Key and value share the 300 points: the value starts where the key ends and runs to the
        // right edge.
        EXPECT_EQ(value0.x(), v[0]->frame().width());
        EXPECT_EQ(value0.maxX(), 300);
        EXPECT_NE(dynamic_cast<ImageView*>(v[2].get()), nullptr);
        EXPECT_EQ(v[2]->frame().y(), value0.maxY());
        // A separator takes up 2 points between the value above it and the next row.
        EXPECT_EQ(v[3]->frame().y(), value0.maxY() + 2);
        // No separator under the row without a key: the next row starts right under its value.
        EXPECT_EQ(v[5]->frame().y(), v[4]->frame().maxY());
        EXPECT_NE(dynamic_cast<ImageView*>(v[7].get()), nullptr);
        if (style == 0) {
            auto* value = dynamic_cast<Label*>(v[1].get());
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->textAlignment(), TextAlignment::Right);
            EXPECT_EQ(value->textColor(), Color::colorWithRed(0, 35 / 255.0, 101 / 255.0));
        } else {
            auto* value = dynamic_cast<RichLabel*>(v[1].get());
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->textAlignment(), RichTextAlignmentRight);
            // In style 1 the key is a RichLabel fitted to its text, so the value's left edge moves
            // with the key's length.
            EXPECT_EQ(v[0]->frame().size, dynamic_cast<RichLabel*>(v[0].get())->optimumSize());
        }
    }
}

// Repeated drawing must not add the rows again, yet a change of data or style must replace them.
// One pair with a key leaves three subviews: key, value and line.
TEST(KVList, RowsAreLaidOutOnceAcrossDrawingPasses) {
    test::UiDriver driver;
    KVListView list(Rect(0, 0, 300, 400), {kv("a", "1"), kv("b", "2")}, 0);
    drawOnce(list);
    std::size_t shown = list.subviews().size();
    drawOnce(list);
    drawOnce(list);
    EXPECT_EQ(list.subviews().size(), shown);
    list.setKVArray({kv("a", "1")});
    drawOnce(list);
    EXPECT_EQ(list.subviews().size(), 3u);
    list.setKvListLabelStyle(2);
    drawOnce(list);
    EXPECT_TRUE(list.subviews().empty()) << "an unknown style lays out nothing";
}

// A 16-digit account keeps its first six and last four digits around four asterisks, so
// 6225881234567890 reads 622588****7890. The five digits of 12345 are shown whole.
TEST(LabelTable, PayeesShowMaskedWithADottedLineAtTheBottom) {
    test::UiDriver driver;
    EXPECT_EQ(LabelTableView::rowText(*payee("张三", "6225881234567890")), "张三 622588****7890");
    EXPECT_EQ(LabelTableView::rowText(*payee("李四", "12345")), "李四 12345") << "too short to cut";

    LabelTableView table(Rect(0, 0, 320, 300), TableViewStyle::Plain,
                         {payee("张三", "6225881234567890"), payee("李四", "6222020200112233")},
                         "xuxian", 64);
    table.layoutIfNeeded();
    auto* cell = dynamic_cast<LabelCell*>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "labelCellType");
    EXPECT_EQ(cell->titleLabel()->text(), "张三 622588****7890");
    // The title is inset by 10 on each side: 320 - 20 = 300 wide and 64 - 20 = 44 high.
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(10, 10, 300, 44));
    // The line fills the last point of the 64-point row, hence y = 63.
    EXPECT_EQ(cell->lineView()->frame(), Rect(0, 63, 320, 1));
    EXPECT_EQ(cell->l_image(), "xuxian");
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}).height(), 64);
}

// The log is declared before the table that points to it, so it outlives the table.
TEST(LabelTable, PressesReachTheDelegateAndPlainTablesHaveFlatRows) {
    PressLog log;
    test::UiDriver driver;
    LabelTableView table(Rect(0, 0, 320, 300), TableViewStyle::Plain,
                         {payee("a", "6225881234567890"), payee("b", "6225881234567891")}, "", 64);
    table.tapRow({0, 1});  // no delegate yet: nothing to tell
    table.setLdelegate(&log);
    table.tapRow({0, 1});
    // A single entry shows that the tap made before the delegate was set is not delivered later.
    EXPECT_EQ(log.rows, (std::vector<long>{1}));
    EXPECT_TRUE(table.indexPathForSelectedRow().has_value()) << "the row stays selected";

    // Built without a row height, the table has rows 0 points high even after titles are set.
    LabelTableView plain(Rect(0, 0, 320, 300));
    plain.setTitleArray({payee("a", "6225881234567890")});
    EXPECT_EQ(plain.rectForRowAtIndexPath({0, 0}).height(), 0);
}

// Thirty rows of 64 points make 1920, far more than the 200-point view, so scrolling brings new
// rows into view. Names and last four digits differ per row, so text left over from another row
// would fail the comparison.
TEST(LabelTable, ReusedCellsShowTheirOwnRow) {
    test::UiDriver driver;
    std::vector<std::shared_ptr<Transfer>> payees;
    for (int i = 0; i < 30; ++i)
        payees.push_back(
            payee("户" + std::to_string(i), "62258812345678" + std::to_string(10 + i)));
    LabelTableView table(Rect(0, 0, 320, 200), TableViewStyle::Plain, payees, "", 64);
    table.layoutIfNeeded();
    // 1720 is the last offset, 1920 - 200, and brings row 29 to the bottom edge.
    for (double y : {300.0, 900.0, 1720.0}) {
        table.setContentOffset({0, y});
        for (auto p : table.indexPathsForVisibleRows()) {
            auto* cell = dynamic_cast<LabelCell*>(table.cellForRowAtIndexPath(p));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->titleLabel()->text(),
                      LabelTableView::rowText(*payees[std::size_t(p.row)]));
        }
    }
}

TEST(RejectionCell, HoldsReasonAndSuggestion) {
    test::UiDriver driver;
    auto cell = FaildTableViewCell::loadFromNib("FSidentifier");
    ASSERT_NE(cell->lab_jujueMsg(), nullptr);
    ASSERT_NE(cell->lab_jianyiMsg(), nullptr);
    cell->lab_jujueMsg()->setText("        照片模糊");
    cell->lab_jianyiMsg()->setText("       请重新拍摄");
    // The extra point lets the two labels touch or overlap by less than one point.
    EXPECT_LT(cell->lab_jujueMsg()->frame().maxY(), cell->lab_jianyiMsg()->frame().y() + 1);
    EXPECT_LE(cell->lab_jianyiMsg()->frame().maxY(), 73);
    cell->setSelected(true);
    EXPECT_TRUE(cell->isSelected());
}
