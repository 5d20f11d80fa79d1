#include <string>
#include <vector>

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "merchant/TaskCentViewController.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/uikit/AlertView.h"
#include "records/XSDetailViewController.h"
#include "tests/support/screens/PhotoScreenFixture.h"
#include "transfer/TQHKViewController.h"
#include "urgent/JiaJiViewController.h"
#include "urgent/KeJiajiViewController.h"

using namespace core;
using namespace urgent;

namespace {

using testsupport::PhotoScreenFixture;

ns::Dictionary sale(int i, const char* flag = "1") {
    return ns::Dictionary{{"付款金额", std::to_string(100 + i) + ".00"},
                          {"交易时间", "2026-12-2" + std::to_string(i % 10) + " 10:00"},
                          {"交易状态", "已清算"},
                          {"订单类型", "消费"},
                          {"可加急结算标识", flag},
                          {"交易编号", "T" + std::to_string(i)},
                          {"未结算金额", "1000.00"},
                          {"预计加急手续费", "3.00"},
                          {"预计实际结算金额", "997.00"}};
}

ns::Dictionary page(int total, std::vector<ns::Dictionary> rows) {
    ns::Array list;
    for (auto& r : rows) list.push_back(std::move(r));
    return ns::Dictionary{{"@请求响应码", "0000"},
                          {"@返回接口类型", "BPOS_商户_销售记录列表"},
                          {"@总记录数", std::to_string(total)},
                          {"@@结果集1", list}};
}

class SettlementListTest : public PhotoScreenFixture {
  protected:
    std::shared_ptr<KeJiajiViewController> openList() {
        auto list = std::make_shared<KeJiajiViewController>();
        push(list);
        return list;
    }
    std::string labelText(ui::View* cell, int tag) {
        auto* l = dynamic_cast<ui::Label*>(cell->viewWithTag(tag));
        return l ? l->text() : "<none>";
    }
};

TEST_F(SettlementListTest, FirstPageAsksForUrgentSalesAndDrawsTheRows) {
    server_.on("BPOS_商户_销售记录列表", page(2, {sale(1), sale(2, "0")}));
    auto list = openList();
    ASSERT_TRUE(waitForRequests("BPOS_商户_销售记录列表", 1));
    ASSERT_TRUE(waitFor([&] { return list->listArray().size() == 2; }));
    const auto r = server_.requests("BPOS_商户_销售记录列表")[0];
    const std::vector<std::string> keys{"type",          "@用户编号", "@页数",      "@总记录数",
                                        "@访问凭证",     "@开始时间", "@@结束时间", "@@结果集1",
                                        "@查询订单类型", "schema"};
    for (const auto& k : keys) EXPECT_TRUE(r.req.dictionary()->find(k)) << k;
    EXPECT_EQ(r.req["@页数"].str(), "1");
    EXPECT_EQ(r.req["@用户编号"].str(), "7");
    EXPECT_EQ(r.req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(r.req["@开始时间"].str(), "");
    EXPECT_EQ(r.req["@@结束时间"].str(), "");
    EXPECT_EQ(r.req["@查询订单类型"].str(), "urgent");
    EXPECT_EQ(list->totalPage(), 1);
    EXPECT_TRUE(list->msgLbl()->isHidden());

    auto* table = list->pullRefreshTableView();
    auto first = list->tableViewCellForRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(labelText(first.get(), 101), "消费");
    EXPECT_EQ(labelText(first.get(), 103), "101.00元");
    EXPECT_EQ(labelText(first.get(), 106), "可加急结算");
    auto second = list->tableViewCellForRowAtIndexPath(table, {0, 1});
    EXPECT_EQ(labelText(second.get(), 106), "已清算");
    driver_.advance(1);
    driver_.saveScreenshot("urgent-list");

    // The right button now opens the date panel.
    list->navBarRightBtnForTVPAction();
    EXPECT_TRUE(list->isDisplay());
}

TEST_F(SettlementListTest, PageCountFollowsTheRecordCount) {
    const std::vector<std::pair<int, int>> cases{{0, 0}, {10, 1}, {11, 2}, {25, 3}};
    for (const auto& [records, pages] : cases) {
        server_.on("BPOS_商户_销售记录列表",
                   page(records, records ? std::vector{sale(1)} : std::vector<ns::Dictionary>{}));
        server_.clearRequests();
        auto list = openList();
        ASSERT_TRUE(waitFor([&] { return list->currentPage() == 2; }));
        EXPECT_EQ(list->totalPage(), pages) << records;
        EXPECT_EQ(list->msgLbl()->isHidden(), records != 0) << records;
        nav_->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SettlementListTest, AnEmptyLaterPageKeepsTheRowsAndPullDownAsksAgain) {
    server_.on("BPOS_商户_销售记录列表", [](const testsupport::PlatformRequest& r) {
        if (r.req["@页数"].str() == "1")
            return testsupport::PlatformReply::json(page(20, {sale(1), sale(2)}));
        return testsupport::PlatformReply::json(page(20, {}));
    });
    auto list = openList();
    ASSERT_TRUE(waitFor([&] { return list->listArray().size() == 2; }));
    list->pullRefreshTableViewDidTriggerLoadMore(list->pullRefreshTableView());
    ASSERT_TRUE(waitForRequests("BPOS_商户_销售记录列表", 2));
    ASSERT_TRUE(waitFor([&] { return list->currentPage() == 3; }));
    EXPECT_EQ(list->listArray().size(), 2u);
    EXPECT_TRUE(list->msgLbl()->isHidden());

    list->pullRefreshTableViewDidTriggerRefresh(list->pullRefreshTableView());
    ASSERT_TRUE(waitForRequests("BPOS_商户_销售记录列表", 3));
    EXPECT_EQ(server_.requests("BPOS_商户_销售记录列表")[2].req["@页数"].str(), "1");
}

TEST_F(SettlementListTest, TheDatePanelChecksTheRangeAndAsksWithIt) {
    server_.on("BPOS_商户_销售记录列表", page(1, {sale(1)}));
    auto list = openList();
    ASSERT_TRUE(waitFor([&] { return list->currentPage() == 2; }));
    list->navBarRightBtnForTVPAction();
    list->drawRightBtnAction();  // already shown: nothing more
    ASSERT_TRUE(list->isDisplay());
    driver_.advance(0.6);

    auto expectAlert = [&](const std::string& message) {
        ASSERT_TRUE(driver_.tapTag(KeJiajiViewController::kDateSubmitTag));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->message(), message);
        driver_.tapAlertButton("确定");
        EXPECT_TRUE(list->isDisplay());
    };
    expectAlert("请选择开始时间和结束时间");
    const ns::DateFormatter fmt("yyyyMMdd");
    auto pick = [&](int tag, const char* day) {
        ASSERT_TRUE(driver_.tapTag(tag));
        ASSERT_NE(list->datePicker(), nullptr);
        list->datePicker()->setDate(*fmt.dateFromString(day));
        list->closeDatePicker();
    };
    pick(KeJiajiViewController::kStartDateTag, "20261210");
    expectAlert("请选择结束时间");
    pick(KeJiajiViewController::kEndDateTag, "20261209");
    expectAlert("开始时间不能大于结束时间！");
    pick(KeJiajiViewController::kEndDateTag, "20261210");  // the same day passes
    server_.clearRequests();
    ASSERT_TRUE(driver_.tapTag(KeJiajiViewController::kDateSubmitTag));
    ASSERT_TRUE(waitForRequests("BPOS_商户_销售记录列表", 1));
    EXPECT_FALSE(list->isDisplay());
    const auto r = server_.requests("BPOS_商户_销售记录列表")[0];
    EXPECT_EQ(r.req["@开始时间"].str(), "20261210");
    EXPECT_EQ(r.req["@@结束时间"].str(), "20261210");
    EXPECT_EQ(r.req["@页数"].str(), "1");
}

TEST_F(SettlementListTest, ARowOpensTheSaleWithNullsAsEmptyTexts) {
    ns::Dictionary row = sale(3);
    row.set("交易状态", ns::Value::null());
    server_.on("BPOS_商户_销售记录列表", page(1, {row}));
    auto list = openList();
    ASSERT_TRUE(waitFor([&] { return list->listArray().size() == 1; }));
    list->tableViewDidSelectRowAtIndexPath(list->pullRefreshTableView(), {0, 0});
    driver_.processEvents();
    ASSERT_TRUE(waitFor([&] { return top<records::XSDetailViewController>() != nullptr; }));
    const ns::Dictionary& d = top<records::XSDetailViewController>()->dict();
    EXPECT_TRUE(d["交易状态"].isString());
    EXPECT_EQ(d["交易状态"].str(), "");
    EXPECT_EQ(d["交易编号"].str(), "T3");
}

class ApplicationTest : public SettlementListTest {
  protected:
    std::shared_ptr<JiaJiViewController> openApplication() {
        auto app = std::make_shared<JiaJiViewController>();
        app->setDict(sale(5));
        push(app);
        return app;
    }
    void settle() {
        server_.on("CPOS_加急结算",
                   ns::Dictionary{{"@请求响应码", "0000"}, {"@返回接口类型", "CPOS_加急结算"}});
        ASSERT_TRUE(driver_.tapTag(JiaJiViewController::kSubmitTag));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->message(), "结算成功");
        EXPECT_EQ(driver_.currentAlert()->tag(), JiaJiViewController::kSettledAlertTag);
    }
};

TEST_F(ApplicationTest, ShowsTheRecordsAmountsAndSettlesItsOrder) {
    openApplication();
    EXPECT_NE(driver_.findByText("1000.00元"), nullptr);
    EXPECT_NE(driver_.findByText("3.00元"), nullptr);
    EXPECT_NE(driver_.findByText("997.00元"), nullptr);
    driver_.saveScreenshot("urgent-application");
    settle();
    const auto r = server_.requests("CPOS_加急结算")[0];
    EXPECT_EQ(r.req["@订单号"].str(), "T5");
    EXPECT_EQ(r.req["@用户编号"].str(), "7");
    EXPECT_EQ(r.req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(r.req["@实际结算金额"].str(), "?");
    EXPECT_EQ(r.req["schema"].str(), "oem_personal");
}

TEST_F(ApplicationTest, ARefusalShowsTheServersText) {
    openApplication();
    server_.on("CPOS_加急结算",
               ns::Dictionary{{"@请求响应码", "2001"}, {"@请求响应描述", "该交易不可加急"}});
    ASSERT_TRUE(driver_.tapTag(JiaJiViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "该交易不可加急");
}

TEST_F(ApplicationTest, WithdrawNowGoesToTheTaskCentreOnlyWhenTasksAreOpen) {
    struct Case {
        ns::Value tasks;
        bool taskCentre;
    };
    for (const Case& c : {Case{ns::Value("2"), true}, Case{ns::Value("0"), false},
                          Case{ns::Value(), false}, Case{ns::Value("x"), false}}) {
        SCOPED_TRACE(c.tasks.isNil() ? "missing" : c.tasks.str());
        nav_->popToRootViewControllerAnimated(false);
        server_.clearRequests();
        ns::Dictionary flags;
        if (!c.tasks.isNil()) flags.set("任务个数", c.tasks);
        Global::setUserInfoFlagDict(flags);
        server_.on("BPOS_提取货款", ns::Dictionary{{"@请求响应码", "0000"},
                                                   {"@返回接口类型", "BPOS_提取货款"},
                                                   {"@可提现金额", "997.00"},
                                                   {"@@结果集1", ns::Array{}}});
        openApplication();
        settle();
        ASSERT_TRUE(driver_.tapAlertButton("立即提现"));
        if (c.taskCentre) {
            ASSERT_TRUE(waitFor([&] { return top<merchant::TaskCentViewController>(); }));
            EXPECT_TRUE(server_.requests("BPOS_提取货款").empty());
        } else {
            ASSERT_TRUE(waitForAlert());
            EXPECT_EQ(driver_.currentAlert()->message(), "提现卡列表为空，请先添加提现卡");
            driver_.tapAlertButton("确定");
            EXPECT_EQ(server_.requests("BPOS_提取货款")[0].req["@备注1"].str(), "no");
        }
    }
}

TEST_F(ApplicationTest, WithdrawalWithCardsOpensTheWithdrawalScreenMarkedForTheList) {
    Global::setGuide(ns::Dictionary{{"key3", "guide"}});
    const ns::Dictionary answer{{"@请求响应码", "0000"},
                                {"@返回接口类型", "BPOS_提取货款"},
                                {"@可提现金额", "997.00"},
                                {"@@结果集1", ns::Array{ns::Dictionary{{"银行卡号", "6222"}}}}};
    server_.on("BPOS_提取货款", answer);
    openApplication();
    settle();
    ASSERT_TRUE(driver_.tapAlertButton("立即提现"));
    ASSERT_TRUE(waitFor([&] { return top<transfer::TQHKViewController>(); }));
    EXPECT_EQ(top<transfer::TQHKViewController>()->responseResult()["@可提现金额"].str(), "997.00");
    EXPECT_EQ(Global::getJiajiToHomeView().str(), "home");
    EXPECT_EQ(server_.requests("BPOS_提取货款")[0].req["@备注1"].str(), "guide");
}

TEST_F(ApplicationTest, BackToTheListMarksItForReloading) {
    server_.on("BPOS_商户_销售记录列表", page(1, {sale(5)}));
    auto list = openList();
    ASSERT_TRUE(waitFor([&] { return list->listArray().size() == 1; }));
    core::ScreenRegistry::set(core::ScreenName::UrgentSettlement, [](const ns::Dictionary& sale) {
        auto apply = std::make_shared<JiaJiViewController>();
        apply->setDict(sale);
        return apply;
    });
    list->tableViewDidSelectRowAtIndexPath(list->pullRefreshTableView(), {0, 0});
    ASSERT_TRUE(waitFor([&] { return top<records::XSDetailViewController>() != nullptr; }));
    auto* detail = top<records::XSDetailViewController>();
    auto* urgentButton = detail->view()->viewWithTag(records::XSDetailViewController::kUrgentTag);
    ASSERT_NE(urgentButton, nullptr);
    detail->submitAction(dynamic_cast<ui::Control*>(urgentButton));
    ASSERT_TRUE(waitFor([&] { return top<JiaJiViewController>() != nullptr; }));
    core::ScreenRegistry::clear();
    server_.clearRequests();
    settle();
    ASSERT_TRUE(driver_.tapAlertButton("返回列表"));
    ASSERT_TRUE(waitFor([&] { return top<KeJiajiViewController>() != nullptr; }));
    ASSERT_TRUE(waitForRequests("BPOS_商户_销售记录列表", 1));
    EXPECT_EQ(server_.requests("BPOS_商户_销售记录列表")[0].req["@页数"].str(), "1");
    EXPECT_FALSE(list->isLoadList());
}

TEST_F(ApplicationTest, BackToTheListWithNoListStays) {
    auto app = openApplication();
    settle();
    ASSERT_TRUE(driver_.tapAlertButton("返回列表"));
    driver_.processEvents();
    EXPECT_EQ(top<JiaJiViewController>(), app.get());
}

}  // namespace
