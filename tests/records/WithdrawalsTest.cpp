/*
 * Checks the list of withdrawal records and the detail built from one of them. The list tests
 * script a page, let the screen request it and compare the row count with the total the server
 * claims, which decides whether more is loaded. The last test calls the row builder directly, once
 * per status, so it needs neither server nor screen.
 */
#include <gtest/gtest.h>

#include "records/TQdetailViewController.h"
#include "records/TQlistViewController.h"
#include "tests/records/RecordsFixture.h"

using namespace records;

namespace {

// Record 1 is for 100.00 and record 10 for 1000.00. The day is i % 9 + 1, which keeps it a single
// digit from 1 to 9: record 10 falls on day 2.
ns::Dictionary withdrawal(int i) {
    return ns::Dictionary{{"申请时间", "2026-12-0" + std::to_string(i % 9 + 1)},
                          {"提取金额", std::to_string(i) + "00.00"},
                          {"银行卡号", "6222021234567890"},
                          {"银行卡开户行名称", "工商银行"},
                          {"提取状态", "1"},
                          {"到账时间", "2026-12-10"}};
}

class WithdrawalsTest : public recordstest::RecordsFixture {};

TEST_F(WithdrawalsTest, OneCardsRecordsPageByPage) {
    // The total of 11 with 10 rows in the reply leaves exactly one record for a second page.
    server_.on(TQlistViewController::kListType,
               ns::Dictionary{{"@总记录数", "11"},
                              {"@@结果集1", ns::Value(recordstest::rows(10, withdrawal))}});
    auto list = std::make_shared<TQlistViewController>();
    // The card number must be set before the push, because the first request already carries it.
    list->setCardNo("6222021234567890");
    push(list);
    ASSERT_TRUE(waitForRequests(TQlistViewController::kListType, 1));
    ASSERT_TRUE(waitFor([&] { return list->list().rows().size() == 10u; }));
    auto sent = server_.requests(TQlistViewController::kListType);
    EXPECT_EQ(sent[0].req["@提现银行卡号"].str(), "6222021234567890");
    EXPECT_EQ(sent[0].req["@页数"].str(), "1");
    EXPECT_EQ(sent[0].req["@@结果集1"].str(), "?");
    EXPECT_TRUE(driver_.findByText("100.00元"));
    driver_.saveScreenshot("records-withdrawals");

    // The second page holds just record 10, so the list grows to 11 and matches the total.
    server_.on(TQlistViewController::kListType,
               ns::Dictionary{{"@总记录数", "11"},
                              {"@@结果集1", ns::Value(recordstest::rows(1, withdrawal, 10))}});
    list->pullRefreshTableViewDidTriggerLoadMore(list->pullRefreshTableView());
    ASSERT_TRUE(waitForRequests(TQlistViewController::kListType, 2));
    ASSERT_TRUE(waitFor([&] { return list->list().rows().size() == 11u; }));
    // With 11 of 11 rows loaded, another pull must send nothing; settle() leaves time for a stray
    // request to show up.
    list->pullRefreshTableViewDidTriggerLoadMore(list->pullRefreshTableView());
    settle();
    EXPECT_EQ(server_.requests(TQlistViewController::kListType).size(), 2u);

    // All cards: the key goes with an empty text; "刷新" starts over.
    auto all = std::make_shared<TQlistViewController>();
    push(all);
    ASSERT_TRUE(waitForRequests(TQlistViewController::kListType, 3));
    EXPECT_EQ(server_.requests(TQlistViewController::kListType)[2].req["@提现银行卡号"].str(), "");
    // The refresh waits for the first load to end, so that it is not pressed while the screen is
    // still loading.
    ASSERT_TRUE(
        waitFor([&] { return !all->pullRefreshTableView()->pullRefreshTableIsLoadingMore(); }));
    all->navBarRightBtnForTVPAction();
    ASSERT_TRUE(waitForRequests(TQlistViewController::kListType, 4));
    // The refresh asks for page 1 and not for page 2.
    EXPECT_EQ(server_.requests(TQlistViewController::kListType)[3].req["@页数"].str(), "1");

    ASSERT_TRUE(waitFor([&] { return all->list().rows().size() == 1u; }));
    ASSERT_TRUE(driver_.selectRow(all->pullRefreshTableView(), ui::IndexPath{0, 0}));
    driver_.processEvents();
    auto* detail = top<TQdetailViewController>();
    ASSERT_TRUE(detail);
    // The detail shows the last four digits of the card: 6222021234567890 becomes 7890.
    EXPECT_TRUE(driver_.findByText("工商银行(7890)"));
    driver_.saveScreenshot("records-withdrawal-detail");
}

// A pending withdrawal shows the expected arrival date and a completed one the actual date. A
// failure puts its reason into the status and leaves the fifth row blank. An unknown state such as
// "2" is shown as it came, with the expected date but no label.
TEST(WithdrawalDetailRows, StatusDecidesTheFifthRow) {
    struct Case {
        const char* state;
        std::string status, fifthLabel, fifthValue;
    };
    for (const Case& c :
         {Case{"0", "正在提取", "到账时间：", "12-12"},
          Case{"1", "提取成功", "到账时间：", "12-10"}, Case{"-1", "提取失败（卡号错误）", "", ""},
          Case{"2", "2", "", "12-12"}}) {
        // The two arrival dates differ on purpose, 12-12 expected and 12-10 actual, so that the
        // value reveals which field was used.
        ns::Dictionary record{{"提取金额", "5.00"},         {"银行卡号", "123"},
                              {"银行卡开户行名称", "农行"}, {"申请时间", "12-01"},
                              {"提取状态", c.state},        {"预计到账时间", "12-12"},
                              {"到账时间", "12-10"},        {"失败原因", "卡号错误"}};
        const auto rows = TQdetailViewController::rowsFor(record);
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0].second, "5.00元");
        // A number shorter than four digits is shown whole.
        EXPECT_EQ(rows[1].second, "农行(123)");
        EXPECT_EQ(rows[3].second, c.status) << c.state;
        EXPECT_EQ(rows[4].first, c.fifthLabel) << c.state;
        EXPECT_EQ(rows[4].second, c.fifthValue) << c.state;
    }
}

}  // namespace
