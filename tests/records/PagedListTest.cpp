#include <gtest/gtest.h>

#include "records/CardNumberText.h"
#include "records/PagedList.h"

using namespace records;

namespace {

ns::Value page(const std::string& total, int n) {
    ns::Array rows;
    for (int i = 0; i < n; ++i) rows.push_back(ns::Value(ns::Dictionary{{"n", std::to_string(i)}}));
    return ns::Value(ns::Dictionary{{"@总记录数", total}, {"@@结果集1", ns::Value(rows)}});
}

TEST(PagedListTest, PageCountIsTheTotalOverTenRoundedUp) {
    for (auto [total, pages] :
         {std::pair{0LL, 0}, std::pair{1LL, 1}, std::pair{10LL, 1}, std::pair{11LL, 2},
          std::pair{20LL, 2}, std::pair{5000LL, 500}, std::pair{-3LL, 0}})
        EXPECT_EQ(PagedList::pageCount(total), pages) << total;
}

TEST(PagedListTest, FirstPageReplacesLaterPagesAppendAndTheLastPageEndsTheLoading) {
    PagedList list;
    list.restart(1);
    EXPECT_TRUE(list.pageDue());
    EXPECT_TRUE(list.takePage(page("25", 10)));
    EXPECT_EQ(list.totalPage(), 3);
    EXPECT_EQ(list.currentPage(), 2);
    EXPECT_TRUE(list.takePage(page("25", 10)));
    EXPECT_TRUE(list.takePage(page("25", 5)));
    EXPECT_EQ(list.rows().size(), 25u);
    EXPECT_EQ(list.currentPage(), 4);
    EXPECT_FALSE(list.pageDue());

    // Back to page 1: the rows stay until its answer replaces them.
    list.rewind(1);
    EXPECT_EQ(list.rows().size(), 25u);
    EXPECT_TRUE(list.takePage(page("3", 3)));
    EXPECT_EQ(list.rows().size(), 3u);
    EXPECT_EQ(list.totalPage(), 1);
}

TEST(PagedListTest, AnAnswerWithoutRowsEmptiesTheListOnAnyPage) {
    PagedList list;
    EXPECT_FALSE(list.takePage(page("0", 0)));
    EXPECT_EQ(list.totalPage(), 0);
    EXPECT_EQ(list.currentPage(), 2);
    EXPECT_FALSE(list.pageDue());

    list.restart(1);
    ASSERT_TRUE(list.takePage(page("30", 10)));
    EXPECT_FALSE(list.takePage(page("30", 0)));
    EXPECT_TRUE(list.empty());
    // A total that is no number counts as 0.
    list.restart(1);
    list.takePage(page("abc", 1));
    EXPECT_EQ(list.totalPage(), 0);
}

TEST(PagedListTest, EachPagingMeetsLaterPagesAndEmptyPagesItsOwnWay) {
    using Paging = PagedList::Paging;
    // Rows after page 1 (10 rows), page 2 (5 rows) and then a page without rows.
    const struct {
        Paging paging;
        std::size_t afterSecond, afterEmpty;
    } cases[] = {
        {Paging::Appends, 15, 0},
        {Paging::KeepsOnEmptyPage, 15, 15},
        {Paging::Replaces, 5, 0},
    };
    for (const auto& c : cases) {
        PagedList list(c.paging);
        ASSERT_TRUE(list.takePage(page("25", 10)));
        EXPECT_EQ(list.takePage(page("25", 5)), true);
        EXPECT_EQ(list.rows().size(), c.afterSecond) << int(c.paging);
        EXPECT_EQ(list.takePage(page("25", 0)), c.afterEmpty > 0) << int(c.paging);
        EXPECT_EQ(list.rows().size(), c.afterEmpty) << int(c.paging);
        EXPECT_EQ(list.currentPage(), 4);
        // An empty first page empties every kind of list.
        list.rewind(1);
        EXPECT_FALSE(list.takePage(page("0", 0))) << int(c.paging);
        EXPECT_TRUE(list.empty());
    }
}

TEST(PagedListTest, TheRecordCountIsReadUnderTheListsOwnKey) {
    PagedList list(PagedList::Paging::Replaces, "@总数量");
    list.takePage(ns::Value(ns::Dictionary{{"@总数量", "11"}, {"@总记录数", "100"}}));
    EXPECT_EQ(list.totalPage(), 2);
    list.takePage(ns::Value(ns::Dictionary{{"@总记录数", "100"}}));
    EXPECT_EQ(list.totalPage(), 0);
}

TEST(RecordsCommonTest, CardNumbersGroupAndShorten) {
    EXPECT_EQ(speraterCardNo("6222021234567890"), "6222 0212 3456 7890");
    EXPECT_EQ(speraterCardNo("6222 0212 3456 7890 123"), "6222 0212 3456 7890 123");
    EXPECT_EQ(speraterCardNo(""), "");
    EXPECT_EQ(lastFour("6222021234567890"), "7890");
    EXPECT_EQ(lastFour("123"), "123");
}

}  // namespace
