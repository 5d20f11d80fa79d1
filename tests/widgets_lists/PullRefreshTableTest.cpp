/*
 * Drives the pull-to-load table and its header view through simulated drags, then checks states,
 * insets, offsets and callbacks. The PullTable fixture wires one ListScreen as data source,
 * delegate and pull delegate; scroll events reach the footer first and are then passed on to the
 * screen. A load starts from a release far enough past the bottom or from a setter call, and lasts
 * until the setter is called with false. The header tests at the end use a plain ScrollView, with
 * HeaderOwner passing the scroll events on by hand. Elapsed animation time comes from UiDriver's
 * advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/BundleStrings.h"
#include "widgets/PullRefreshTableView.h"

using namespace ui;
using namespace widgets;

namespace {

// A paged-list screen: rows of 44 points, counts what the table tells it.
struct ListScreen : TableViewDataSource, TableViewDelegate, PullRefreshTableViewDelegate {
    long rows = 20;
    int loadMores = 0, refreshes = 0;
    std::vector<std::string> log;
    // The footer's state at the moment of each scroll callback, which shows whether the footer was
    // updated before the screen heard of the scroll.
    std::vector<int> footerStatesSeen;
    PullRefreshTableView* table = nullptr;

    long tableViewNumberOfRowsInSection(TableView*, long) override { return rows; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView* t, IndexPath p) override {
        // Asks for a used cell first and creates one only when there is none. The text is set on
        // both paths, since a reused cell still carries its former row's text.
        auto cell = t->dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第" + std::to_string(p.row + 1) + "笔");
        return cell;
    }
    void scrollViewDidScroll(ScrollView*) override {
        log.push_back("scroll");
        // The pointer is null for a screen that was never given a table, such as the one wired by
        // hand in the awakeFromNib test, and while make is still connecting things.
        if (table) footerStatesSeen.push_back(table->loadMoreView()->state());
    }
    void scrollViewWillBeginDragging(ScrollView*) override { log.push_back("begin"); }
    void scrollViewDidEndDragging(ScrollView*, bool) override { log.push_back("end"); }
    void tableViewDidSelectRowAtIndexPath(TableView*, IndexPath p) override {
        log.push_back("select " + std::to_string(p.row));
    }
    void pullRefreshTableViewDidTriggerRefresh(PullRefreshTableView*) override { ++refreshes; }
    void pullRefreshTableViewDidTriggerLoadMore(PullRefreshTableView*) override { ++loadMores; }
};

// Members are destroyed in reverse order: table, then driver, then screen. The table holds plain
// pointers to the screen, so the screen has to stay first.
class PullTable : public ::testing::Test {
  protected:
    // Builds a new table on each call, so a test can start again from an idle footer. The counters
    // in screen are not reset here. Layout is run at the end so that content size and footer frame
    // are valid on return.
    void make(long rows) {
        screen.rows = rows;
        table = std::make_shared<PullRefreshTableView>(Rect(0, 0, 320, 400));
        table->setPullDelegate(&screen);
        table->setDelegate(&screen);
        table->setDataSource(&screen);
        screen.table = table.get();
        table->reloadData();
        table->layoutIfNeeded();
    }
    // The offset at which the last row meets the view's bottom edge. Twenty rows give 880 - 400 =
    // 480; a list shorter than the view gives a negative number, as with 132 - 400 = -268.
    double bottomRest() const { return table->contentSize().height - table->bounds().height(); }
    // Rests the list at its bottom, then drags the content up past it and lets go.
    void pullUp(double distance) {
        table->setContentOffset({0, bottomRest()});
        table->beginDragging();
        // A negative drag moves the content up, so the offset grows by distance beyond the resting
        // point.
        table->dragBy(0, -distance);
        table->endDragging();
    }

    ListScreen screen;  // outlives the driver and the table
    test::UiDriver driver;
    std::shared_ptr<PullRefreshTableView> table;
};

}  // namespace

// The limit includes 65 itself: a release at 64 loads nothing, at 65 it loads once, and going
// further does not load more.
TEST_F(PullTable, ReleasingPast65PointsLoadsTheNextPageOnce) {
    struct Case {
        double distance;
        int loads;
    };
    for (Case c : {Case{64, 0}, Case{65, 1}, Case{120, 1}}) {
        SCOPED_TRACE(c.distance);
        screen.loadMores = 0;
        // A fresh table per case, because the loading state left by one case would block the pull
        // in the next.
        make(20);
        pullUp(c.distance);
        EXPECT_EQ(screen.loadMores, c.loads);
        EXPECT_EQ(table->pullRefreshTableIsLoadingMore(), c.loads == 1);
        LoadMoreFooterView* footer = table->loadMoreView();
        if (c.loads == 1) {
            EXPECT_EQ(footer->state(), PullStateLoading);
            EXPECT_EQ(footer->statusLabel()->text(), "加载中...");
            EXPECT_TRUE(footer->activityView()->isAnimating());
            EXPECT_TRUE(footer->arrowImage()->isHidden());
            // The list is held up with the footer showing.
            EXPECT_EQ(table->contentInset().bottom, 60);
            pullUp(100);
            EXPECT_EQ(screen.loadMores, 1) << "a pull during the load asks for nothing";
        } else {
            EXPECT_EQ(footer->state(), PullStateNormal);
            EXPECT_EQ(footer->statusLabel()->text(), "上拉即可更新...");
        }
    }
}

// The footer's state follows the distance during the drag, in both directions, and what counts for
// loading is where the finger lets go.
TEST_F(PullTable, DraggingAcrossTheThresholdTurnsTheFooterBackAndForth) {
    make(20);
    table->setContentOffset({0, bottomRest()});
    table->beginDragging();
    table->dragBy(0, -70);
    EXPECT_EQ(table->loadMoreView()->state(), PullStatePulling);
    EXPECT_EQ(table->loadMoreView()->statusLabel()->text(), "松开即可更新...");
    ImageView* arrow = table->loadMoreView()->arrowImage();
    // The transform itself already has its final value, while the presentation transform still
    // shows the running animation. Advancing 0.2 s passes the 0.18 s duration and brings the two
    // together.
    EXPECT_TRUE(arrow->transform().isIdentity());
    EXPECT_FALSE(arrow->presentationTransform().isIdentity()) << "the arrow turns over 0.18 s";
    driver.advance(0.2);
    EXPECT_TRUE(arrow->presentationTransform().isIdentity());
    // Moves back from 70 to 30 points past the bottom, below the limit, so the arrow turns half a
    // circle to its normal position.
    table->dragBy(0, 40);
    EXPECT_EQ(table->loadMoreView()->state(), PullStateNormal);
    EXPECT_NEAR(table->loadMoreView()->arrowImage()->transform().rotationAngle(), M_PI, 1e-9);
    table->endDragging();
    EXPECT_EQ(screen.loadMores, 0);
}

TEST_F(PullTable, FinishingTheLoadReturnsToNormalAndExtraFinishesAreIgnored) {
    make(20);
    pullUp(80);
    ASSERT_TRUE(table->pullRefreshTableIsLoadingMore());
    // The screen must report the end of its load this way; until then the footer stays in its
    // loading state and further pulls are ignored.
    table->setPullRefreshTableIsLoadingMore(false);
    // Gives the closing animation time to finish before the inset and state are read.
    driver.advance(0.3);
    EXPECT_FALSE(table->pullRefreshTableIsLoadingMore());
    EXPECT_FALSE(table->loadMoreView()->isLoading());
    EXPECT_EQ(table->loadMoreView()->state(), PullStateNormal);
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_FALSE(table->loadMoreView()->activityView()->isAnimating());
    table->setPullRefreshTableIsLoadingMore(false);  // a load that never started
    EXPECT_EQ(table->loadMoreView()->state(), PullStateNormal);
    pullUp(80);
    // The count is 2 because the pull at the start of the test was the first load.
    EXPECT_EQ(screen.loadMores, 2) << "the next page can be asked for again";
}

// With fewer rows than fill the view, the footer sits at the view's edge and not under the last
// row. The empty space of 400 - 132 = 268 is then added to the loading inset, giving 328, so that
// the footer can stay in sight.
TEST_F(PullTable, ShortListsKeepTheFooterAtTheViewsBottomEdge) {
    make(3);  // 132 points of rows in a 400-point view
    EXPECT_EQ(table->loadMoreView()->frame().y(), 400);
    EXPECT_EQ(LoadMoreFooterView::visibleTableHeightDiffWithBoundsHeight(table.get()), 268);
    // Resting at its bottom, a programmatic load scrolls up 65 to show the footer.
    table->setPullRefreshTableIsLoadingMore(true);
    EXPECT_EQ(table->contentOffset().y, 65);
    EXPECT_EQ(table->contentInset().bottom, 268 + 60);
    EXPECT_EQ(screen.loadMores, 0) << "a load the screen starts itself is not reported back";
}

TEST_F(PullTable, TheFooterFollowsTheEndOfTheListWhenAPageIsAdded) {
    make(10);
    // Ten rows of 44 already exceed the 400-point view, so the footer starts right below them at
    // 440.
    EXPECT_EQ(table->loadMoreView()->frame().y(), 440);
    // The screen ends the load first and reloads with the next page after it.
    table->setPullRefreshTableIsLoadingMore(true);
    table->setPullRefreshTableIsLoadingMore(false);
    screen.rows = 12;
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->loadMoreView()->frame().y(), 12 * 44);
}

// A load started by the screen shows the footer to a user resting at the bottom, moving the offset
// from 480 to 545. A user reading at offset 100 is not moved, though the footer still enters the
// loading state.
TEST_F(PullTable, ProgrammaticLoadScrollsOnlyFromTheBottomRest) {
    make(20);
    table->setContentOffset({0, bottomRest()});
    table->setPullRefreshTableIsLoadingMore(true);
    EXPECT_EQ(table->contentOffset().y, bottomRest() + 65);
    table->setPullRefreshTableIsLoadingMore(false);

    table->setContentOffset({0, 100});
    table->setPullRefreshTableIsLoadingMore(true);
    EXPECT_EQ(table->contentOffset().y, 100);
    EXPECT_EQ(table->loadMoreView()->state(), PullStateLoading);
}

// During a load the bottom inset equals the distance past the resting bottom, held between 0 and
// 60: 30 gives 30, 200 gives 60 and -10 gives 0. A reload in between leaves it as it is.
TEST_F(PullTable, WhileLoadingTheInsetFollowsTheDistancePastTheBottom) {
    make(20);
    pullUp(80);
    ASSERT_TRUE(table->pullRefreshTableIsLoadingMore());
    table->setContentOffset({0, bottomRest() + 30});
    EXPECT_EQ(table->contentInset().bottom, 30);
    table->reloadData();
    EXPECT_EQ(table->contentInset().bottom, 30);
    table->setContentOffset({0, bottomRest() + 200});
    EXPECT_EQ(table->contentInset().bottom, 60) << "at most 60";
    table->setContentOffset({0, bottomRest() - 10});
    EXPECT_EQ(table->contentInset().bottom, 0);
}

// In this table the header never leaves its normal state: a 150-point pull down triggers nothing,
// and setting the refreshing flag to true reads back as false.
TEST_F(PullTable, PullingDownRefreshesNothing) {
    make(20);
    std::string before = table->refreshView()->statusLabel()->text();
    table->setContentOffset({0, 0});
    table->beginDragging();
    table->dragBy(0, 150);
    table->endDragging();
    EXPECT_EQ(screen.refreshes, 0);
    EXPECT_EQ(screen.loadMores, 0);
    EXPECT_EQ(table->refreshView()->state(), PullStateNormal);
    EXPECT_EQ(table->refreshView()->statusLabel()->text(), before);
    table->setPullRefreshTableIsRefreshing(true);
    EXPECT_FALSE(table->pullRefreshTableIsRefreshing());
}

// The table places its own interceptor as delegate and forwards to the receiver, so scrolling,
// dragging and selection must all still arrive at the screen.
TEST_F(PullTable, TheScreenKeepsEveryDelegateCallback) {
    make(20);
    table->setContentOffset({0, bottomRest()});
    // Setting the offset above is itself a scroll and has been logged, so the records are emptied
    // before the drag under test.
    screen.log.clear();
    screen.footerStatesSeen.clear();
    table->beginDragging();
    table->dragBy(0, -70);
    table->endDragging();
    // The footer has seen each scroll before the screen does.
    ASSERT_FALSE(screen.footerStatesSeen.empty());
    // The first callback comes at 70 points past the bottom. Seeing Pulling there means the footer
    // had handled that same scroll already.
    EXPECT_EQ(screen.footerStatesSeen.front(), PullStatePulling);
    ASSERT_GE(screen.log.size(), 3u);
    EXPECT_EQ(screen.log.front(), "begin");
    EXPECT_NE(std::find(screen.log.begin(), screen.log.end(), "end"), screen.log.end());

    table->setContentOffset({0, 0});
    table->tapRow({0, 2});
    EXPECT_EQ(screen.log.back(), "select 2");
    EXPECT_EQ(table->receiver(), &screen);
}

// Setting the delegate through the base type leaves the table to sort it out in awakeFromNib: the
// wired object becomes the receiver and the interceptor is the delegate again.
TEST_F(PullTable, ADelegateWiredBeforeAwakeFromNibBecomesTheReceiver) {
    make(20);
    ListScreen wired;
    wired.rows = 20;
    static_cast<TableView&>(*table).setDelegate(&wired);  // as an interface file connects it
    table->awakeFromNib();
    EXPECT_EQ(table->receiver(), &wired);
    EXPECT_EQ(table->delegate(), table->delegateInterceptor());
    pullUp(70);
    // The pull delegate is a separate connection and still points to the fixture's screen, so the
    // load is counted there and not in wired.
    EXPECT_EQ(screen.loadMores, 1) << "the footer still watches the scrolling";
    table->tapRow({0, 1});
    EXPECT_EQ(wired.log.back(), "select 1");
    // wired is a local and is destroyed before the fixture's table, so the table is pointed back
    // at screen while wired still exists.
    table->setDelegate(&screen);
}

// One setter on the table changes both views. The text colour also sets the shadow, as the same
// colour at 0.1 alpha, and passing no colour brings back the default.
TEST_F(PullTable, DisplayPropertiesReachHeaderAndFooter) {
    make(5);
    auto arrow = Image::imageWithColor(Color::blackColor(), {30, 55});
    table->setPullArrowImage(arrow);
    table->setPullBackgroundColor(Color::whiteColor());
    table->setPullTextColor(Color::redColor());
    EXPECT_EQ(table->loadMoreView()->arrowImage()->image(), arrow);
    EXPECT_EQ(table->refreshView()->arrowImage()->image(), arrow);
    EXPECT_EQ(table->loadMoreView()->backgroundColor(), Color::whiteColor());
    EXPECT_EQ(table->refreshView()->lastUpdatedLabel()->textColor(), Color::redColor());
    EXPECT_EQ(table->loadMoreView()->statusLabel()->shadowColor(),
              Color::redColor().withAlpha(0.1));
    table->setPullTextColor(std::nullopt);
    EXPECT_EQ(table->loadMoreView()->statusLabel()->textColor(), widgets::defaultTextColor());
    // The header hangs above the first row with no height of its own.
    EXPECT_EQ(table->refreshView()->frame(), Rect(0, -400, 320, 0));
}

// ---- the header, driven by an owner of its own --------------------------------------------

namespace {
// Stands in for a screen that owns a header. The header gets scroll events through this object, so
// header must be set before a scroll view using this delegate starts to move.
struct HeaderOwner : ScrollViewDelegate, RefreshTableHeaderDelegate {
    RefreshTableHeaderView* header = nullptr;
    int triggers = 0;
    std::optional<ns::Date> last;
    void scrollViewDidScroll(ScrollView* s) override { header->refreshScrollViewDidScroll(s); }
    void scrollViewDidEndDragging(ScrollView* s, bool) override {
        header->refreshScrollViewDidEndDragging(s);
    }
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView*) override { ++triggers; }
    std::optional<ns::Date> refreshTableHeaderDataSourceLastUpdated(
        RefreshTableHeaderView*) override {
        return last;
    }
};
}  // namespace

// Whole units are counted and the rest is dropped: 59 s is 0 minutes, 119 s is 1 minute, and 2
// days 23 hours is 2 days. The unit becomes hours at 3600 s and days at 86400 s. A date 120 s in
// the future shows as -2 minutes.
TEST(PullHeader, LastUpdatedLineCountsMinutesHoursAndDays) {
    HeaderOwner owner;
    test::UiDriver driver;
    RefreshTableHeaderView header(Rect(0, -60, 320, 60));
    header.setDelegate(&owner);
    struct Case {
        double secondsAgo;
        const char* shown;
    };
    const Case cases[] = {
        {59, "0分钟前更新"},
        {60, "1分钟前更新"},
        {119, "1分钟前更新"},
        {3600, "1小时前更新"},
        {7200, "2小时前更新"},
        {86400, "1天前更新"},
        {2 * 86400 + 23 * 3600, "2天前更新"},
        {-120, "-2分钟前更新"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        owner.last = ns::Date{ns::clock().wallTime().secondsSince1970 - c.secondsAgo};
        header.refreshLastUpdatedDate();
        EXPECT_EQ(header.lastUpdatedLabel()->text(), c.shown);
        EXPECT_EQ(header.statusLabel()->frame().y(), 60 - 30 - 18);
    }
    // Without a date the second line is empty and the status text moves down from y = 12 to y = 22
    // in the 60-point header.
    owner.last.reset();
    header.refreshLastUpdatedDate();
    EXPECT_EQ(header.lastUpdatedLabel()->text(), "");
    EXPECT_EQ(header.statusLabel()->frame().y(), 60 - 30 - 8);
}

TEST(PullHeader, ReleasingAt65PointsDownRefreshesOnce) {
    HeaderOwner owner;
    test::UiDriver driver;
    for (double distance : {64.0, 65.0}) {
        SCOPED_TRACE(distance);
        owner.triggers = 0;
        ScrollView list(Rect(0, 0, 320, 400));
        list.setContentSize({320, 1000});
        auto header = std::make_shared<RefreshTableHeaderView>(Rect(0, -400, 320, 400));
        list.addSubview(header);
        // The owner gets the header before it becomes the list's delegate, since its scroll
        // callbacks use this pointer unchecked.
        owner.header = header.get();
        header->setDelegate(&owner);
        list.setDelegate(&owner);
        EXPECT_EQ(header->statusLabel()->text(), "下拉即可刷新...");
        list.beginDragging();
        list.dragBy(0, distance);
        // The two limits differ at exactly 65: the Pulling state needs more than 65, while a
        // release at 65 already triggers. The texts may therefore still read as normal when the
        // refresh begins.
        EXPECT_EQ(header->state(), distance > 65 ? PullStatePulling : PullStateNormal);
        list.endDragging();
        bool triggered = distance >= 65;
        EXPECT_EQ(owner.triggers, triggered ? 1 : 0);
        if (triggered) {
            EXPECT_EQ(header->statusLabel()->text(), "加载中...");
            EXPECT_EQ(list.contentInset().top, 60);
            list.beginDragging();
            list.dragBy(0, 100);
            list.endDragging();
            EXPECT_EQ(owner.triggers, 1) << "a second release during loading";
            // The owner ends the refresh by this call, which takes the inset from 60 back to 0
            // once the animation has run.
            header->refreshScrollViewDataSourceDidFinishedLoading(&list);
            driver.advance(0.3);
            EXPECT_EQ(header->state(), PullStateNormal);
            EXPECT_EQ(list.contentInset().top, 0);
        }
        // Cuts the list off from the owner before header and list go out of scope, as owner lives
        // on into the next pass with its old header pointer.
        list.setDelegate(nullptr);
    }
    // Started by its owner while the list rests at the top, it shows itself.
    ScrollView list(Rect(0, 0, 320, 400));
    list.setContentSize({320, 1000});
    RefreshTableHeaderView header(Rect(0, -400, 320, 400));
    // This header is neither in the list nor given a delegate; it works on the scroll view passed
    // in, scrolling it 65 points down and keeping an inset of 60.
    header.startAnimatingWithScrollView(&list);
    EXPECT_EQ(list.contentOffset().y, -65);
    EXPECT_EQ(list.contentInset().top, 60);
    EXPECT_EQ(header.state(), PullStateLoading);
}

// A lookup that finds nothing, whether the key or the whole table is absent, returns the key
// itself, so callers can use the result as display text without a check.
TEST(PullHeader, TextsWithoutATranslationShowAsWritten) {
    test::UiDriver driver;
    EXPECT_EQ(bundleLocalizedString("Loading...", "PullRefreshTableViewLan"), "加载中...");
    EXPECT_EQ(bundleLocalizedString("No such text", "PullRefreshTableViewLan"), "No such text");
    EXPECT_EQ(bundleLocalizedString("上拉即可更新..."), "上拉即可更新...");
    EXPECT_EQ(bundleLocalizedString("x", "NoSuchTable"), "x");
}
