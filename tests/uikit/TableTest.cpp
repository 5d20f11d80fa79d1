/*
 * Feeds a table view from rows held in memory and compares its geometry, cells and selection with
 * figures worked out by hand, then drags a paging scroll view. One fixture serves as both data
 * source and delegate, and counts which cells were built and which came back from the table's
 * queue. The rows are set before the table is shown, and a later change of rows is followed by
 * reloadData before the table is asked again.
 */
#include <gtest/gtest.h>

#include "platform/uikit/TableView.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {
// made and reused split the cell requests by whether the queue had a cell to give, so together
// they count the requests.
struct Rows : TableViewDataSource, TableViewDelegate {
    std::vector<std::vector<std::string>> sections;
    int made = 0, reused = 0;
    std::vector<IndexPath> selected;
    long numberOfSectionsInTableView(TableView*) override { return long(sections.size()); }
    long tableViewNumberOfRowsInSection(TableView*, long s) override {
        return long(sections[std::size_t(s)].size());
    }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView* t, IndexPath p) override {
        auto cell = t->dequeueReusableCellWithIdentifier("Cell");
        if (cell) {
            ++reused;
        } else {
            ++made;
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "Cell");
        }
        // Set on both paths: a reused cell still carries the text of the row it showed before.
        cell->textLabel()->setText(sections[std::size_t(p.section)][std::size_t(p.row)]);
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(TableView*, long s) override {
        if (s == 0) return std::nullopt;
        return "第" + std::to_string(s) + "组";
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(TableView*, IndexPath p) override {
        if (p.section == 0) return std::nullopt;  // the table's own row height
        return 55.0;
    }
    void tableViewDidSelectRowAtIndexPath(TableView* t, IndexPath p) override {
        selected.push_back(p);
        // Deselecting inside the callback leaves selected as the lasting record, which is why the
        // table reports no selected row afterwards.
        t->deselectRowAtIndexPath(p, true);
    }
};
}  // namespace

TEST(UikitTable, RowsFromTheDataSourceWithHeightsAndHeaders) {
    test::UiDriver d;
    Rows rows;
    rows.sections = {{"a", "b"}, {"c"}};
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 400));
    table->setRowHeight(52);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    d.show(table);
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), Rect(0, 52, 320, 52));
    // Two rows of 52 fill 104 points and the header takes 22, so this row starts at 126 and the
    // content ends at 181.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect(0, 104 + 22, 320, 55));
    EXPECT_EQ(table->contentSize().height, 104 + 22 + 55);
    EXPECT_NE(d.findByText("第1组"), nullptr);
    ASSERT_NE(table->cellForRowAtIndexPath({1, 0}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->textLabel()->text(), "c");

    ASSERT_TRUE(d.selectRow(table.get(), {1, 0}));
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{1, 0}}));
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());

    rows.sections = {{"x"}};
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->visibleCells().size(), 1u);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "x");
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0}), nullptr);
}

TEST(UikitTable, CellsScrolledAwayAreReused) {
    test::UiDriver d;
    Rows rows;
    rows.sections.resize(1);
    for (int i = 0; i < 200; ++i) rows.sections[0].push_back("行" + std::to_string(i));
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    d.show(table);
    int firstScreen = rows.made;
    EXPECT_EQ(firstScreen, 10);  // 440 / 44 rows fit
    // Each step moves 132 points, three rows, so 50 steps stop at 6600, short of the last offset,
    // 8800 - 440 = 8360. About 150 more rows come into view, nearly all of them in cells from the
    // queue.
    for (int i = 0; i < 50; ++i) table->setContentOffset({0, table->contentOffset().y + 44.0 * 3});
    EXPECT_LE(rows.made, firstScreen + 4);
    EXPECT_GT(rows.reused, 100);
    EXPECT_LE(table->visibleCells().size(), 12u);
    ASSERT_TRUE(d.selectRow(table.get(), {0, 199}));
    EXPECT_EQ(rows.selected.back(), (IndexPath{0, 199}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 199})->textLabel()->text(), "行199");
}

TEST(UikitScroll, DragDelegateCallsAndPaging) {
    test::UiDriver d;
    struct Log : ScrollViewDelegate {
        std::vector<std::string> calls;
        void scrollViewWillBeginDragging(ScrollView*) override { calls.push_back("begin"); }
        void scrollViewDidScroll(ScrollView*) override {
            // Runs of scroll calls fold into one entry, so the ten moves log once and a second
            // entry after "end" shows the view moving by itself.
            if (calls.empty() || calls.back() != "scroll") calls.push_back("scroll");
        }
        void scrollViewDidEndDragging(ScrollView*, bool) override { calls.push_back("end"); }
    } log;
    auto sv = std::make_shared<ScrollView>(Rect(0, 0, 320, 200));
    sv->setContentSize({960, 200});
    sv->setPagingEnabled(true);
    sv->setDelegate(&log);
    d.show(sv);
    Window& w = d.window();
    Point start = sv->convertPointToView({300, 100}, nullptr);
    w.sendTouchBegan(start);
    // 200 points in all, past half of the 320-point page, so the view settles at 320 and not back
    // at 0.
    for (int i = 1; i <= 10; ++i) w.sendTouchMoved({start.x - 20.0 * i, start.y});
    w.sendTouchEnded({start.x - 200, start.y});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "scroll", "end", "scroll"}));
    EXPECT_EQ(sv->contentOffset(), (Point{320, 0}));  // settled on the second page

    // The content is only as tall as the view, so the inset makes the room to move down. The
    // rectangle ends at 250, 50 below the 200 points shown.
    sv->setContentInset({0, 0, 216, 0});
    sv->scrollRectToVisible(Rect(0, 150, 10, 100), false);
    EXPECT_EQ(sv->contentOffset().y, 50);
}
