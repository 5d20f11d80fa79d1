/*
 * Tests the message list and its detail screen against a scripted server that builds each page
 * from the page number in the request. The tests push the list, wait for rows, then trigger
 * loading, refreshing or row selection and compare the pages asked for so far. Opening a message
 * first reports it as read, and only an accepted report leads to the detail screen. Whether the
 * list reloads on return depends on the row having been unread.
 */
#include "records/MsgDetailViewController.h"
#include "records/MsglistViewController.h"
#include "tests/records_account/AccountFixture.h"

using namespace records;

namespace {

using accounttest::AccountFixture;

class MessagesTest : public AccountFixture {
  protected:
    static ns::Value row(int n, const std::string& read) {
        // The texts and the id end in n, so a check can tell which row it got.
        const std::string id = std::to_string(n);
        return ns::Value(ns::Dictionary{{"消息标题", "标题" + id},
                                        {"消息内容", "内容" + id},
                                        {"发送时间", "2026-12-0" + id.substr(0, 1)},
                                        {"阅读标识", read},
                                        {"logGid", "G" + id},
                                        {"消息接收组", "all"},
                                        {"消息类型", "notice"}});
    }
    // Answers page p of a list of `total` messages, ten to a page; message 1 unread.
    void serve(int total) {
        // The handler runs after serve has returned, so it captures total by value.
        server_.on(MsglistViewController::kListInterface,
                   [total](const testsupport::PlatformRequest& r) {
                       const int page = std::atoi(r.req["@页数"].str().c_str());
                       ns::Array rows;
                       // With 11 messages, page 2 runs from 11 to min(11, 20) and gives one row;
                       // with a total of 0 the loop adds none.
                       for (int n = (page - 1) * 10 + 1; n <= std::min(total, page * 10); ++n)
                           rows.push_back(row(n, n == 1 ? "0" : "1"));
                       return testsupport::PlatformReply::json(ns::Value(
                           ns::Dictionary{{"@请求响应码", "0000"},
                                          {"@返回接口类型", MsglistViewController::kListInterface},
                                          {"@总记录数", std::to_string(total)},
                                          {"@@结果集1", rows}}));
                   });
    }
    std::shared_ptr<MsglistViewController> open() {
        auto screen = std::make_shared<MsglistViewController>();
        push(screen);
        return screen;
    }
    // Lists the page numbers in the order they were requested, which lets a test prove both what
    // was sent and that nothing more was.
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        for (const auto& r : server_.requests(MsglistViewController::kListInterface))
            out.push_back(r.req["@页数"].str());
        return out;
    }
};

TEST_F(MessagesTest, PagesLoadAsThePullAsksAndStopAfterTheLast) {
    serve(11);
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->listArray().size() == 10; }));
    const auto first = server_.requests(MsglistViewController::kListInterface)[0].req;
    EXPECT_EQ(first["@用户编号"].str(), "7");
    EXPECT_EQ(first["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(first["@总记录数"].str(), "?");
    EXPECT_EQ(first["@@结果集1"].str(), "?");
    // Eleven messages at ten to a page round up to 2 pages. currentPage is the page to ask for
    // next, so it already reads 2 after page 1.
    EXPECT_EQ(screen->totalPage(), 2);
    EXPECT_EQ(screen->currentPage(), 2);
    driver_.saveScreenshot("records-messages");

    auto* table = screen->pullRefreshTableView();
    ASSERT_NE(table, nullptr);
    // Sets the loading flag that a real pull would set, so the test can see the screen clear it.
    table->setPullRefreshTableIsLoadingMore(true);
    screen->pullRefreshTableViewDidTriggerLoadMore(table);
    ASSERT_TRUE(waitFor([&] { return screen->listArray().size() == 11; }));
    EXPECT_FALSE(table->pullRefreshTableIsLoadingMore());

    // Past the last page: nothing is sent and the spinner ends.
    table->setPullRefreshTableIsLoadingMore(true);
    screen->pullRefreshTableViewDidTriggerLoadMore(table);
    ASSERT_TRUE(waitFor([&] { return !table->pullRefreshTableIsLoadingMore(); }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));

    // "刷新" starts again from page 1.
    screen->navBarRightBtnForTVPAction();
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 3; }));
    EXPECT_EQ(pagesAsked().back(), "1");
    // The count falls from 11 to 10, so a refresh replaces the rows instead of adding to them.
    ASSERT_TRUE(waitFor([&] { return screen->listArray().size() == 10; }));
}

TEST_F(MessagesTest, NoRowsLeaveTheListEmptyAndHidden) {
    serve(0);
    auto screen = open();
    // No row will ever appear here, so the advance of currentPage to 2 serves as the sign that the
    // answer was handled.
    ASSERT_TRUE(waitFor([&] { return screen->currentPage() == 2; }));
    // With no rows the table is not even created.
    EXPECT_EQ(screen->pullRefreshTableView(), nullptr);
    EXPECT_EQ(screen->totalPage(), 0);
    EXPECT_TRUE(screen->listArray().empty());
}

TEST_F(MessagesTest, OpeningMarksReadAndAnUnreadOneReloadsOnReturn) {
    serve(3);
    server_.on(MsglistViewController::kReadInterface, ns::Dictionary{{"@请求响应码", "0000"}});
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->listArray().size() == 3; }));
    auto* table = screen->pullRefreshTableView();
    // The unread marker follows each row's flag, also in a reused cell.
    auto cell0 = screen->tableViewCellForRowAtIndexPath(table, {0, 0});
    EXPECT_FALSE(cell0->viewWithTag(MsglistViewController::kUnreadTag)->isHidden());
    auto cell1 = screen->tableViewCellForRowAtIndexPath(table, {0, 1});
    EXPECT_TRUE(cell1->viewWithTag(MsglistViewController::kUnreadTag)->isHidden());

    ASSERT_TRUE(driver_.selectRow(table, {0, 0}));
    ASSERT_TRUE(waitFor([&] { return top<MsgDetailViewController>() != nullptr; }));
    // The report takes its id, group, type and title from the selected row.
    const auto read = server_.requests(MsglistViewController::kReadInterface)[0].req;
    EXPECT_EQ(read["@消息GidVar"].str(), "G1");
    EXPECT_EQ(read["@消息接收组"].str(), "all");
    EXPECT_EQ(read["@消息类型"].str(), "notice");
    EXPECT_EQ(read["@消息标题"].str(), "标题1");
    EXPECT_EQ(read["@@结果集1"].str(), "?");
    auto* detail = top<MsgDetailViewController>();
    EXPECT_EQ(detail->contentTextView()->text(), "内容1");
    // The detail text is for reading only, so editing is refused.
    EXPECT_FALSE(detail->textViewShouldBeginEditing(detail->contentTextView()));
    driver_.saveScreenshot("records-message-detail");
    detail->navBarLeftBtnForTVPAction();
    // Message 1 was unread, so returning asks for page 1 a second time.
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 2; }));
    EXPECT_EQ(pagesAsked().back(), "1");
    ASSERT_TRUE(waitFor([&] { return !table->pullRefreshTableIsLoadingMore(); }));

    // A message already read comes back without a reload.
    ASSERT_TRUE(driver_.selectRow(table, {0, 1}));
    ASSERT_TRUE(waitFor([&] { return top<MsgDetailViewController>() != nullptr; }));
    top<MsgDetailViewController>()->navBarLeftBtnForTVPAction();
    ASSERT_TRUE(waitFor([&] { return top<MsglistViewController>() != nullptr; }));
    // Gives a late reload time to show itself; the count must still be 2 afterwards.
    driver_.advance(0.5);
    EXPECT_EQ(pagesAsked().size(), 2u);
}

TEST_F(MessagesTest, RefusedReadOpensNothing) {
    serve(1);
    // The server's description is what the alert shows, and the list has to remain the top screen.
    server_.on(MsglistViewController::kReadInterface,
               ns::Dictionary{{"@请求响应码", "3001"}, {"@请求响应描述", "消息不存在"}});
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->listArray().size() == 1; }));
    ASSERT_TRUE(driver_.selectRow(screen->pullRefreshTableView(), {0, 0}));
    EXPECT_EQ(takeAlert(), "消息不存在");
    EXPECT_EQ(top<MsglistViewController>(), screen.get());
}

}  // namespace
