#include <gtest/gtest.h>

#include "core/screens/ScreenRegistry.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "records/DateRangePanel.h"
#include "records/XSDetailViewController.h"
#include "records/XSlistViewController.h"
#include "tests/records/RecordsFixture.h"

using namespace records;

namespace {

ns::Dictionary sale(int i) {
    return ns::Dictionary{{"交易编号", "T" + std::to_string(i)},
                          {"订单类型", "ZoriziZAD"},
                          {"交易时间", "2026-12-0" + std::to_string(i % 9 + 1) + " 10:00"},
                          {"付款金额", std::to_string(100 + i) + ".00"},
                          {"交易状态", "成功"},
                          {"可加急结算标识", i == 1 ? "1" : "0"},
                          {"付款卡号", ns::Value::null()}};
}

ns::Dictionary salesPage(int total, int n, int first = 0) {
    return ns::Dictionary{{"@总记录数", std::to_string(total)},
                          {"@@结果集1", ns::Value(recordstest::rows(n, sale, first))}};
}

class SalesRecordsTest : public recordstest::RecordsFixture {
  protected:
    std::shared_ptr<XSlistViewController> open(int total, int firstPageRows) {
        server_.on(XSlistViewController::kListType, salesPage(total, firstPageRows));
        auto list = std::make_shared<XSlistViewController>();
        push(list);
        EXPECT_TRUE(waitFor(
            [&] { return !list->pullRefreshTableView()->pullRefreshTableIsLoadingMore(); }));
        return list;
    }
    // As a pull-up past the footer: the table marks itself loading, then asks the screen; the
    // mark goes with the answer (or at once when no page is due).
    void loadMore(XSlistViewController& list) {
        list.pullRefreshTableView()->setPullRefreshTableIsLoadingMore(true);
        list.pullRefreshTableViewDidTriggerLoadMore(list.pullRefreshTableView());
        EXPECT_TRUE(
            waitFor([&] { return !list.pullRefreshTableView()->pullRefreshTableIsLoadingMore(); }));
        settle();
    }
};

TEST_F(SalesRecordsTest, PagesLoadInTurnAndTheLastPageOnlyEndsTheSpinner) {
    auto list = open(25, 10);
    auto sent = server_.requests(XSlistViewController::kListType);
    ASSERT_EQ(sent.size(), 1u);
    const auto& first = sent[0];
    EXPECT_TRUE(first.signatureValid);
    EXPECT_EQ(first.req["@页数"].str(), "1");
    EXPECT_EQ(first.req["@用户编号"].str(), "7");
    EXPECT_EQ(first.req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(first.req["@总记录数"].str(), "?");
    EXPECT_EQ(first.req["@@结果集1"].str(), "?");
    EXPECT_EQ(first.req["@开始时间"].str(), "");
    EXPECT_EQ(first.req["@@结束时间"].str(), "");
    EXPECT_EQ(first.req["schema"].str(), "oem_personal");
    EXPECT_EQ(list->list().rows().size(), 10u);
    EXPECT_EQ(list->list().totalPage(), 3);
    EXPECT_TRUE(driver_.findByText("可加急结算"));
    EXPECT_TRUE(driver_.findByText("101.00元"));
    // After the first good answer the right button opens the date panel.
    EXPECT_TRUE(driver_.findByText("查询时间"));
    driver_.saveScreenshot("records-sales-list");

    server_.on(XSlistViewController::kListType, salesPage(25, 10, 10));
    loadMore(*list);
    // Row 11 on screen, as a person scrolls to the new page: the footer has moved below row 20.
    list->pullRefreshTableView()->scrollToRowAtIndexPath({0, 10}, ui::TableViewScrollPosition::Top,
                                                         false);
    settle();
    driver_.checkLayout();
    driver_.saveScreenshot("records-sales-list-page-2");
    server_.on(XSlistViewController::kListType, salesPage(25, 5, 20));
    loadMore(*list);
    sent = server_.requests(XSlistViewController::kListType);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].req["@页数"].str(), "2");
    EXPECT_EQ(sent[2].req["@页数"].str(), "3");
    EXPECT_EQ(list->list().rows().size(), 25u);
    EXPECT_EQ(list->list().rows()[24]["交易编号"].str(), "T24");

    loadMore(*list);
    EXPECT_EQ(server_.requests(XSlistViewController::kListType).size(), 3u);
    EXPECT_FALSE(list->pullRefreshTableView()->pullRefreshTableIsLoadingMore());
    // Only the rows on screen have cells.
    EXPECT_LT(list->pullRefreshTableView()->visibleCells().size(), 15u);
}

TEST_F(SalesRecordsTest, EmptyAnswersShowTheEmptyLabelAndFailuresKeepTheList) {
    auto list = open(0, 0);
    EXPECT_TRUE(list->pullRefreshTableView()->isHidden());
    EXPECT_FALSE(list->msgLbl()->isHidden());
    EXPECT_EQ(list->msgLbl()->text(), "暂无数据");
    server_.on(XSlistViewController::kListType, salesPage(12, 10));
    list->setIsLoadList(true);
    list->viewDidAppear(false);
    ASSERT_TRUE(waitFor([&] { return list->list().rows().size() == 10u; }));
    EXPECT_FALSE(list->pullRefreshTableView()->isHidden());
    EXPECT_TRUE(list->msgLbl()->isHidden());

    server_.on(XSlistViewController::kListType, [](const testsupport::PlatformRequest&) {
        return testsupport::PlatformReply::text("<html>busy</html>");
    });
    loadMore(*list);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "网络请求失败");
    driver_.tapAlertButton("确定");
    EXPECT_EQ(list->list().rows().size(), 10u);
    EXPECT_EQ(list->list().currentPage(), 2);

    server_.on(XSlistViewController::kListType,
               ns::Dictionary{{"@请求响应码", "9999"}, {"@请求响应描述", "系统维护"}});
    loadMore(*list);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "系统维护");
    driver_.saveScreenshot("records-sales-refused");
    driver_.tapAlertButton("确定");
    EXPECT_EQ(list->list().rows().size(), 10u);

    // A later page without rows empties the list too.
    server_.on(XSlistViewController::kListType, salesPage(12, 0));
    loadMore(*list);
    EXPECT_TRUE(list->list().empty());
    EXPECT_FALSE(list->msgLbl()->isHidden());
}

TEST_F(SalesRecordsTest, DateRangeChecksAndAnAcceptedRangeGoesWithEveryPage) {
    struct Case {
        std::optional<std::string> begin, end, problem;
    };
    for (const Case& c :
         {Case{"20261201", std::nullopt, "请选择结束时间"},
          Case{std::nullopt, "20261201", "请选择开始时间"},
          Case{std::nullopt, std::nullopt, "请选择开始时间和结束时间"},
          Case{"20261202", "20261201", "开始时间不能大于结束时间！"},
          Case{"20261201", "20261201", std::nullopt}, Case{"20261130", "20261201", std::nullopt}})
        EXPECT_EQ(DateRangePanel::rangeProblem(DateRange{c.begin, c.end}), c.problem)
            << c.begin.value_or("-") << " " << c.end.value_or("-");

    auto list = open(15, 10);
    list->navBarRightBtnForTVPAction();
    driver_.advance(0.6);
    ASSERT_TRUE(list->isDisplay());
    auto* panel = list->datePanel();
    EXPECT_EQ(panel->frame().origin.x, 0);
    driver_.saveScreenshot("records-date-panel");
    ASSERT_TRUE(driver_.tapText("确定"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "请选择开始时间和结束时间");
    driver_.tapAlertButton("确定");

    ns::DateFormatter f("yyyyMMdd");
    ASSERT_TRUE(driver_.tapText("请选择开始时间"));
    ASSERT_TRUE(panel->pickerOpen());
    panel->datePicker()->setDate(*f.dateFromString("20261203"));
    panel->closeDatePicker();
    ASSERT_TRUE(driver_.tapText("请选择结束时间"));
    panel->datePicker()->setDate(*f.dateFromString("20261201"));
    panel->closeDatePicker();
    EXPECT_TRUE(driver_.findByText("20261201"));
    panel->submitAction();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "开始时间不能大于结束时间！");
    driver_.tapAlertButton("确定");
    EXPECT_TRUE(list->isDisplay());

    driver_.tapText("20261203");
    panel->datePicker()->setDate(*f.dateFromString("20261130"));
    panel->closeDatePicker();
    panel->submitAction();
    ASSERT_TRUE(waitFor([&] { return !list->isDisplay(); }));
    ASSERT_TRUE(waitForRequests(XSlistViewController::kListType, 2));
    settle();
    auto sent = server_.requests(XSlistViewController::kListType);
    EXPECT_EQ(sent[1].req["@页数"].str(), "1");
    EXPECT_EQ(sent[1].req["@开始时间"].str(), "20261130");
    EXPECT_EQ(sent[1].req["@@结束时间"].str(), "20261201");

    // Back from a refund: page 1 again, with the same dates.
    list->setIsLoadList(true);
    list->viewDidAppear(false);
    ASSERT_TRUE(waitForRequests(XSlistViewController::kListType, 3));
    sent = server_.requests(XSlistViewController::kListType);
    EXPECT_EQ(sent[2].req["@页数"].str(), "1");
    EXPECT_EQ(sent[2].req["@开始时间"].str(), "20261130");
    EXPECT_FALSE(list->isLoadList());
}

TEST_F(SalesRecordsTest, RowTapOpensTheDetailWithNullsMadeEmpty) {
    auto list = open(2, 2);
    auto* table = list->pullRefreshTableView();
    ASSERT_TRUE(driver_.selectRow(table, ui::IndexPath{0, 1}));
    driver_.processEvents();
    auto* detail = top<XSDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dict()["交易编号"].str(), "T1");
    EXPECT_TRUE(detail->dict()["付款卡号"].isString());
    EXPECT_TRUE(detail->dict()["BPOS批次号"].isString());
}

std::vector<std::pair<std::string, std::string>> rowsOf(const XSDetailViewController::Card& c) {
    return c.rows;
}

TEST_F(SalesRecordsTest, DetailCardsLeaveOutEmptyRowsAndMaskTheCard) {
    ns::Dictionary record{{"商户名称", "小店"},
                          {"商户编号", "M1"},
                          {"付款卡别", "1"},
                          {"付款卡开户行", "工商银行"},
                          {"付款卡号", "6222021234567890123"},
                          {"付款金额", "12.50"},
                          {"BPOS批次号", ""},
                          {"交易时间", "2026-12-01"},
                          {"代售佣金", ""},
                          {"交易状态", "成功"},
                          {"结算状态", "88"},
                          {"财富值抵扣", ""},
                          {"退款金额", "2.00"}};
    const auto cards = XSDetailViewController::cardsFor(record);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].title, "代售商户信息");
    EXPECT_EQ(cards[1].rows[0].second, "工商银行(借记卡)");
    EXPECT_EQ(cards[1].rows[1].second, "622202****0123");
    EXPECT_EQ(cards[1].rows[2].second, "12.50元");
    const std::vector<std::pair<std::string, std::string>> sale{
        {"批次号：", "--"},           {"凭证号：", "--"},     {"终端编号：", "--"},
        {"交易时间：", "2026-12-01"}, {"交易状态：", "成功"}, {"财富值抵扣：", "--点"},
        {"退款金额：", "2.00元"}};
    EXPECT_EQ(rowsOf(cards[2]), sale);

    record.set("付款卡号", "622202123456789");
    record.set("付款卡别", "2");
    record.set("结算状态", "2");
    record.set("代售佣金", "0.30");
    const auto again = XSDetailViewController::cardsFor(record);
    EXPECT_EQ(again[1].rows[0].second, "工商银行(信用卡)");
    EXPECT_EQ(again[1].rows[1].second, "622202123456789");
    EXPECT_EQ(again[2].rows[4], (std::pair<std::string, std::string>{"代售佣金：", "0.30元"}));
    EXPECT_EQ(again[2].rows[6], (std::pair<std::string, std::string>{"结算状态：", "已结算"}));
}

TEST_F(SalesRecordsTest, ButtonsFollowTheButtonFlag) {
    std::vector<std::string> opened;
    core::ScreenRegistry::set(core::ScreenName::SaleRefund, [&](const ns::Dictionary& d) {
        opened.push_back("refund " + ns::Value(d)["交易编号"].str());
        return std::make_shared<ui::ViewController>();
    });
    core::ScreenRegistry::set(core::ScreenName::UrgentSettlement, [&](const ns::Dictionary& d) {
        opened.push_back("urgent " + ns::Value(d)["交易编号"].str());
        return std::make_shared<ui::ViewController>();
    });
    struct Case {
        const char* flag;
        const char* order;
        const char* urgent;
        bool refund, note, urgentBtn;
    };
    for (const Case& c : {Case{"0", "ZoriziZAD", "1", false, false, true},
                          Case{"1", "ZoriziZAD", "0", false, true, false},
                          Case{"1", "Zephra刷", "1", false, false, true},
                          Case{"2", "ZoriziZAD", "0", true, false, false}}) {
        auto detail = std::make_shared<XSDetailViewController>();
        detail->setDict(ns::Dictionary{{"交易编号", "T9"},
                                       {"显示按钮标识", c.flag},
                                       {"订单类型", c.order},
                                       {"可加急结算标识", c.urgent}});
        push(detail);
        SCOPED_TRACE(std::string(c.flag) + c.order + c.urgent);
        EXPECT_EQ(driver_.findByText("退款") != nullptr, c.refund);
        EXPECT_EQ(driver_.findByText("*如需撤销交易，请在POS终端操作！") != nullptr, c.note);
        EXPECT_EQ(driver_.findByText("加急结算") != nullptr, c.urgentBtn);
        EXPECT_FALSE(driver_.findByText("撤销交易"));
        if (std::string(c.flag) == "1" && std::string(c.urgent) == "1") {
            // The hidden void keeps its place above the urgent button.
            auto* urgent = driver_.findByText("加急结算");
            auto* voidBtn = detail->scrollView()->viewWithTag(XSDetailViewController::kVoidTag);
            ASSERT_TRUE(urgent && voidBtn);
            EXPECT_EQ(urgent->frame().origin.y, voidBtn->frame().origin.y + 40);
        }
        if (c.refund) {
            driver_.saveScreenshot("records-sale-detail");
            detail->submitAction(dynamic_cast<ui::Control*>(driver_.findByText("退款")));
        }
        if (c.urgentBtn) {
            detail->submitAction(dynamic_cast<ui::Control*>(driver_.findByText("加急结算")));
        }
        nav_->popToRootViewControllerAnimated(false);
        driver_.processEvents();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"urgent T9", "urgent T9", "refund T9"}));
    core::ScreenRegistry::clear();
}

}  // namespace

namespace {

TEST_F(SalesRecordsTest, BeforeTheFirstAnswerTheRightButtonReloadsAndBackCancels) {
    server_.on(XSlistViewController::kListType, salesPage(3, 3));
    auto list = std::make_shared<XSlistViewController>();
    push(list);
    EXPECT_TRUE(driver_.findByText("刷新"));
    list->navBarRightBtnForTVPAction();
    ASSERT_TRUE(waitForRequests(XSlistViewController::kListType, 1));
    EXPECT_EQ(server_.requests(XSlistViewController::kListType)[0].req["@页数"].str(), "1");
    ASSERT_TRUE(waitFor([&] { return list->list().rows().size() == 3u; }));
    driver_.advance(0.5);
    EXPECT_TRUE(driver_.findByText("查询时间"));

    ASSERT_TRUE(
        waitFor([&] { return !list->pullRefreshTableView()->pullRefreshTableIsLoadingMore(); }));
    settle();
    const std::size_t sent = server_.requests(XSlistViewController::kListType).size();
    server_.hold();
    list->setIsLoadList(true);
    list->viewDidAppear(false);
    ASSERT_TRUE(waitForRequests(XSlistViewController::kListType, sent + 1));
    list->navBarLeftBtnForTVPAction();
    server_.release();
    settle();
    EXPECT_EQ(nav_->viewControllers().size(), 1u);
    EXPECT_FALSE(driver_.currentAlert());
}

}  // namespace
