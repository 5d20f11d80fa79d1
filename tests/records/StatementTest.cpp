/*
 * Drives the statement screen through its list, tabs, date-range summary and detail page while a
 * scripted server answers. A test sets the reply for a request type, acts on the screen, waits for
 * the request to reach the server, then checks the fields sent and the state shown. The reply has
 * to be scripted before the action, because the action itself sends the request. The last test
 * needs no screen and checks how detail rows are built from a record.
 */
#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "records/SZMXDetailViewController.h"
#include "records/SZMXViewController.h"
#include "tests/records/RecordsFixture.h"

using namespace records;

namespace {

// The index makes the fields predictable: entry 1 is a "提取货款" of 1.50 with 10 points and Gid G1,
// entry 2 a "货款代销" of 2.50 with 20 points.
ns::Dictionary entry(int i) {
    return ns::Dictionary{{"操作类型", i % 2 ? "提取货款" : "货款代销"},
                          {"插入时间", "2026-12-01 09:0" + std::to_string(i % 10)},
                          {"金额", std::to_string(i) + ".50"},
                          {"财富值", std::to_string(i * 10)},
                          {"Gid", "G" + std::to_string(i)}};
}

// total is what the server claims to hold and n is what this reply carries. page(12, 10) therefore
// leaves two entries to load, and page(12, 2, 10) delivers entries 10 and 11.
ns::Dictionary page(int total, int n, int first = 0) {
    return ns::Dictionary{{"@总记录数", std::to_string(total)},
                          {"@@结果集1", ns::Value(recordstest::rows(n, entry, first))}};
}

class StatementTest : public recordstest::RecordsFixture {
  protected:
    // The type is set before the push, since showing the screen sends the first request. The wait
    // for that request comes before the idle check, because a screen that has not begun to load
    // could also look idle. The checks are EXPECT, as ASSERT cannot be used in a function that
    // returns a value.
    std::shared_ptr<SZMXViewController> open(const std::string& type, int total, int n) {
        server_.on(type, page(total, n));
        auto screen = std::make_shared<SZMXViewController>();
        screen->setType(type);
        push(screen);
        EXPECT_TRUE(waitForRequests(type, 1));
        EXPECT_TRUE(waitFor([&] { return idle(*screen); }));
        return screen;
    }
    static bool idle(SZMXViewController& s) {
        return !s.pullRefreshTableView()->pullRefreshTableIsLoadingMore();
    }
    // Needs the date panel to be present. Both ends share one picker, so the tag chosen first
    // decides which end the next date belongs to. The texts must match yyyyMMdd because the parsed
    // dates are dereferenced. A failed ASSERT leaves this helper but not the calling test.
    void pick(SZMXViewController& s, const char* begin, const char* end) {
        ns::DateFormatter f("yyyyMMdd");
        auto* panel = s.datePanel();
        ASSERT_TRUE(panel);
        panel->chooseAciton(DateRangePanel::kBeginTag);
        panel->datePicker()->setDate(*f.dateFromString(begin));
        panel->closeDatePicker();
        panel->chooseAciton(DateRangePanel::kEndTag);
        panel->datePicker()->setDate(*f.dateFromString(end));
        panel->closeDatePicker();
        panel->submitAction();
        driver_.advance(0.6);
    }
};

TEST_F(StatementTest, TabsRestartTheListWithTheirViewTypeAsANumber) {
    auto s = open(SZMXViewController::kStatementType, 12, 10);
    auto sent = server_.requests(SZMXViewController::kStatementType);
    // The view type travels as a number while the page number travels as text, so the two are
    // checked through different accessors.
    EXPECT_TRUE(sent[0].req["@查看类型"].isNumber());
    EXPECT_EQ(sent[0].req["@查看类型"].intValue(), 0);
    EXPECT_EQ(sent[0].req["@页数"].str(), "1");
    EXPECT_EQ(s->list().rows().size(), 10u);
    EXPECT_TRUE(driver_.findByText("0.50元"));
    EXPECT_TRUE(driver_.findByText("刷新"));
    driver_.saveScreenshot("records-statement");

    // A second page, then the expense tab starts over.
    server_.on(SZMXViewController::kStatementType, page(12, 2, 10));
    // The total of 12 against 10 loaded rows leaves something to fetch; the two new rows are
    // appended and make 12.
    s->pullRefreshTableViewDidTriggerLoadMore(s->pullRefreshTableView());
    ASSERT_TRUE(waitForRequests(SZMXViewController::kStatementType, 2));
    ASSERT_TRUE(waitFor([&] { return s->list().rows().size() == 12u; }));
    // A one-row reply tells a restart from an append: the list must end with 1 row, not 13.
    server_.on(SZMXViewController::kStatementType, page(1, 1));
    ASSERT_TRUE(driver_.tapText("支出"));
    ASSERT_TRUE(waitForRequests(SZMXViewController::kStatementType, 3));
    ASSERT_TRUE(waitFor([&] { return idle(*s); }));
    // The requests are read again so that index 2 is the one sent by the expense tab, after the
    // first load and the second page.
    sent = server_.requests(SZMXViewController::kStatementType);
    EXPECT_EQ(sent[2].req["@查看类型"].intValue(), 2);
    EXPECT_EQ(sent[2].req["@页数"].str(), "1");
    EXPECT_EQ(s->selectType(), SZMXViewController::kExpense);
    EXPECT_EQ(s->list().rows().size(), 1u);
    driver_.advance(0.5);
    EXPECT_TRUE(driver_.findByText("收支汇总"));

    // While a page loads the tabs and the back button do nothing.
    server_.hold();
    ASSERT_TRUE(driver_.tapText("收入"));
    ASSERT_TRUE(waitForRequests(SZMXViewController::kStatementType, 4));
    // (The overlay covers the screen; the taps go straight to the actions.)
    s->btnAction(s->btn(0));
    s->navBarLeftBtnForTVPAction();
    EXPECT_EQ(s->selectType(), SZMXViewController::kIncome);
    EXPECT_EQ(top<SZMXViewController>(), s.get());
    server_.release();
    ASSERT_TRUE(waitFor([&] { return idle(*s); }));
    // Still four after the release: the tab action made during loading was dropped, not queued for
    // later.
    EXPECT_EQ(server_.requests(SZMXViewController::kStatementType).size(), 4u);
}

TEST_F(StatementTest, SummariesShowTwoOrThreeLinesAndForgetTheDates) {
    auto s = open(SZMXViewController::kStatementType, 3, 3);
    // One reply carries the amounts for both tabs, so the lines shown depend on the selected tab
    // and not on which fields arrived.
    server_.on(SZMXViewController::kSummaryType, ns::Dictionary{{"@收入_付款金额", "1200.00"},
                                                                {"@收入_结算金额", "1100.00"},
                                                                {"@支出金额", "300.00"}});
    struct Case {
        const char* tab;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    for (const Case& c :
         {Case{"收入",
               {{"起止时间:", "20261201 - 20261205"},
                {"货款代销总额:", "1200.00"},
                {"结算总额:", "1100.00"}}},
          Case{"支出", {{"起止时间:", "20261201 - 20261205"}, {"支出总额:", "300.00"}}}}) {
        server_.on(SZMXViewController::kStatementType, page(3, 3));
        ASSERT_TRUE(driver_.tapText(c.tab));
        ASSERT_TRUE(waitFor([&] { return idle(*s); }));
        // The second round must wait for its own request: the count goes from 0 to 1 for income
        // and from 1 to 2 for expense.
        const std::size_t before = server_.requests(SZMXViewController::kSummaryType).size();
        s->navBarRightBtnForTVPAction();
        driver_.advance(0.6);
        pick(*s, "20261201", "20261205");
        ASSERT_TRUE(waitForRequests(SZMXViewController::kSummaryType, before + 1));
        ASSERT_TRUE(waitFor([&] { return !s->summary().empty(); }));
        EXPECT_EQ(s->summary(), c.lines);
        // The summary takes the place of the list, so both the table and the message label have to
        // be hidden.
        EXPECT_TRUE(s->pullRefreshTableView()->isHidden());
        EXPECT_TRUE(s->msgLbl()->isHidden());
        const auto sent = server_.requests(SZMXViewController::kSummaryType).back();
        EXPECT_EQ(sent.req["@查询类型"].str(), "全部");
        EXPECT_EQ(sent.req["@开始时间"].str(), "20261201");
        EXPECT_EQ(sent.req["@结束时间"].str(), "20261205");
        // The request sends "?" under a key whose real amount comes back in the reply.
        EXPECT_EQ(sent.req["@支出金额"].str(), "?");
    }
    driver_.saveScreenshot("records-statement-summary");
    // The dates were forgotten: the panel asks for both again.
    s->navBarRightBtnForTVPAction();
    // Nothing is picked this time, so submitting must raise the alert instead of reusing the range
    // from the last round.
    driver_.advance(0.6);
    s->datePanel()->submitAction();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "请选择开始时间和结束时间");
}

TEST_F(StatementTest, AnEntryOpensItsDetailAndARefusalSaysWhy) {
    auto s = open(SZMXViewController::kStatementType, 2, 2);
    server_.on("BPOS_商户_账户收支明细详情",
               ns::Dictionary{
                   {"@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"开户名称", "张三"},
                                                                    {"开户行", "工商银行"},
                                                                    {"提取金额", "50.00"},
                                                                    {"提取银行账号", "123"}})}}});
    // Row 1 holds entry 1, which is why the request below must carry G1 and "提取货款".
    ASSERT_TRUE(driver_.selectRow(s->pullRefreshTableView(), ui::IndexPath{0, 1}));
    ASSERT_TRUE(waitFor([&] { return top<SZMXDetailViewController>() != nullptr; }));
    const auto sent = server_.requests("BPOS_商户_账户收支明细详情");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].req["@Gid"].str(), "G1");
    EXPECT_EQ(sent[0].req["@操作类型"].str(), "提取货款");
    auto* detail = top<SZMXDetailViewController>();
    // The scripted reply has no "操作类型", so this value must have been carried over from the tapped
    // list row.
    EXPECT_EQ(detail->dict()["操作类型"].str(), "提取货款");
    // The bank name and the account number come from two fields and are joined into one text.
    EXPECT_TRUE(driver_.findByText("工商银行(123)"));
    EXPECT_TRUE(driver_.findByText("50.00元"));
    driver_.saveScreenshot("records-statement-detail");
    detail->navBarLeftBtnForTVPAction();
    driver_.advance(0.5);

    // A response code with a description stands for a refusal: the description is shown as it came
    // and no detail page is opened.
    server_.on("BPOS_商户_账户收支明细详情",
               ns::Dictionary{{"@请求响应码", "0019"}, {"@请求响应描述", "请重新登录"}});
    ASSERT_TRUE(driver_.selectRow(s->pullRefreshTableView(), ui::IndexPath{0, 0}));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "请重新登录");
    EXPECT_EQ(top<SZMXViewController>(), s.get());
}

TEST_F(StatementTest, WealthStatementShowsPointsAndOpensNothing) {
    auto s = open(SZMXViewController::kWealthType, 1, 1);
    EXPECT_EQ(s->title(), "财富值明细");
    // Entry 0 has 0 points; this type shows "财富值" with "点" where the other statement shows the
    // amount with "元".
    EXPECT_TRUE(driver_.findByText("0点"));
    ASSERT_TRUE(driver_.selectRow(s->pullRefreshTableView(), ui::IndexPath{0, 0}));
    // Gives a request sent by mistake time to arrive before the check that there is none.
    settle();
    EXPECT_TRUE(server_.requests("BPOS_商户_账户收支明细详情").empty());
}

TEST(StatementDetailRows, RowsFollowTheKindOfOperation) {
    ns::Dictionary sale{{"操作类型", "货款代销"}, {"交易金额", "10"}, {"结算次数", "2"}};
    auto rows = SZMXDetailViewController::rowsFor(sale);
    // The row count depends on the kind of operation, and ASSERT stops the test before an index
    // could run past the end.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"交易金额：", "10元"}));
    // A field absent from the record keeps its row with an empty value, so the positions of the
    // other rows do not shift.
    EXPECT_EQ(rows[0].second, "");
    ns::Dictionary refund{{"操作类型", "代销退款"}, {"银行卡号", "6222021234567890"}};
    rows = SZMXDetailViewController::rowsFor(refund);
    ASSERT_EQ(rows.size(), 8u);
    // The card number appears in full here, without shortening.
    EXPECT_EQ(rows[2].second, "6222021234567890");
    ns::Dictionary other{{"操作类型", "其他"}};
    // An unknown kind yields no rows at all.
    EXPECT_TRUE(SZMXDetailViewController::rowsFor(other).empty());
}

}  // namespace
