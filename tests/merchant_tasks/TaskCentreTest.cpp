/*
 * Follows a merchant task from its row in the task list to the screen its state calls for, and on
 * through the form, the photos and the review. A scripted server supplies one fixed set of rows,
 * which the tests address by index, so the order of those rows is part of the setup. The list
 * answer also fills a global array of photo names that the detail screen uses to title its slots.
 * Tests that go past the photo screen register the task screens first, because that screen reaches
 * the review and the list reload through hooks.
 */
#include <algorithm>

#include "app/TaskScreenTable.h"
#include "merchant/TaskCentViewController.h"
#include "merchant/TaskCenterVerifyViewController.h"
#include "merchant/TaskDetailViewController.h"
#include "merchant/TaskInputInfoViewController.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/TextField.h"
#include "tests/merchant_tasks/TaskFixture.h"

using namespace merchant;
using photos::TaskTakePhotoViewController;

namespace {

// The screen's own fields come first; the common ones of every request follow.
std::vector<std::string> firstKeys(const ns::Value& req, std::size_t n) {
    // A request without a dictionary gives an empty list, so the comparison fails with a readable
    // difference instead of a null access.
    auto keys = req.dictionary() ? req.dictionary()->keys() : std::vector<std::string>{};
    // Taking the smaller count keeps a short request short; a plain resize would pad it with empty
    // strings.
    keys.resize(std::min(n, keys.size()));
    return keys;
}

ns::Dictionary row(std::initializer_list<std::pair<std::string, ns::Value>> init) {
    return ns::Dictionary(init);
}

// A list with every state, an urgent-settlement task and a withdrawal-photo task.
ns::Array everyState() {
    return ns::Array{
        ns::Value(row({{"任务名称", "协助调单"},
                       {"insertTime", "2026-12-01 09:00"},
                       {"任务状态", "0"},
                       {"订单标示", "ORD-1"},
                       {"上传照片标记", "2;3;"},
                       {"照片类型", "请拍照"},
                       {"提交时间", "2026-11-30 18:00"},
                       {"付款金额", "12.50"},
                       {"付款卡号", "622202******1234"},
                       {"BPOS凭证号", ""},
                       {"调单原因", "持卡人\r\n\r\n否认交易"},
                       {"输入框标题", "收货人;收货地址;"},
                       {"输入框提示", "请输入姓名;请输入地址;"},
                       {"输入框注释", "与身份证一致;"}})),
        ns::Value(row({{"任务名称", "提现拍照"},
                       {"insertTime", "2026-12-02"},
                       {"任务状态", "0"},
                       {"任务标题", "手持身份证"},
                       {"照片类型", "请拍摄手持身份证照片"},
                       {"照片张数", "1"}})),
        ns::Value(row({{"任务名称", "加急结算"},
                       {"任务状态", "-1"},
                       {"订单号", "URG-7"},
                       {"订单标示", "X"}})),
        ns::Value(row({{"任务名称", "年审"},
                       {"任务状态", "10"},
                       {"订单标示", "AN-3"},
                       {"insertTime", ns::Value::null()}})),
        ns::Value(row({{"任务名称", "已完成"}, {"任务状态", "1"}})),
    };
}

class TaskCentreTest : public taskstest::TaskFixture {
  protected:
    void answerList(const ns::Array& rows, const std::string& total,
                    const ns::Value& names = ns::Value("门头照;小票;身份证;")) {
        // The total is independent of the number of rows: the paging test announces 25 while still
        // sending these five.
        ns::Dictionary a{{"@@结果集1", ns::Value(rows)}, {"@总数量", total}};
        if (!names.isNil()) a.set("@返回备注1", names);
        server_.on("任务列表", a);
    }
    std::shared_ptr<TaskCentViewController> open() {
        auto centre = std::make_shared<TaskCentViewController>();
        push(centre);
        return centre;
    }
    bool tapRow(TaskCentViewController& c, long r) {
        // The list has a single section, so the row number alone picks the task.
        return driver_.selectRow(c.pullRefreshTableView(), ui::IndexPath::indexPathForRow(r, 0));
    }
    bool shoot() { return MerchantScreenFixture::shoot(ui::Color::redColor(), {800, 600}); }
};

TEST_F(TaskCentreTest, ListShowsEveryStateAndTheNames) {
    answerList(everyState(), "5");
    auto centre = open();
    ASSERT_TRUE(waitFor([&] { return centre->listArray().size() == 5; }));
    const auto req = server_.requests("任务列表").at(0);
    EXPECT_TRUE(req.signatureValid);
    // The result-set and total fields appear in the request as well as in the answer, and their
    // place before "schema" is checked.
    EXPECT_EQ(firstKeys(req.req, 6), (std::vector<std::string>{"type", "@用户编号", "@访问凭证",
                                                               "@@结果集1", "@总数量", "schema"}));
    EXPECT_EQ(req.req["@用户编号"].str(), "7");
    EXPECT_EQ(req.req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(req.req["schema"].str(), "oem_personal");
    const ns::Value names = core::Global::getTakePhotoTypeArray();
    ASSERT_TRUE(names.array());
    // Splitting "门头照;小票;身份证;" at each semicolon gives three names and an empty string after the
    // last one. Slot marks count from 1, so the extra entry at the end shifts nothing.
    EXPECT_EQ(names.array()->size(), 4u);  // a trailing empty name
    auto* table = centre->pullRefreshTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowHeight(), TaskCentViewController::kRowHeight);
    // State "0" reads as waiting for upload, "-1" as failed, "10" as under review, and "1" shows
    // no text. A null and a missing time both give an empty label.
    const struct {
        long row;
        const char* name;
        const char* time;
        const char* state;
    } cells[] = {{0, "协助调单", "2026-12-01 09:00", "待上传"},
                 {2, "加急结算", "", "审核失败"},
                 {3, "年审", "", "审核中"},
                 {4, "已完成", "", ""}};
    for (const auto& c : cells) {
        auto* cell = table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(c.row, 0));
        ASSERT_TRUE(cell) << c.row;
        EXPECT_EQ(labelText(cell, 1), c.name);
        EXPECT_EQ(labelText(cell, 2), c.time);
        EXPECT_EQ(labelText(cell, 3), c.state);
    }
    EXPECT_FALSE(driver_.findByText(TaskCentViewController::kEmptyNotice));
    driver_.saveScreenshot("merchant-task-centre");
}

TEST_F(TaskCentreTest, EmptyListShowsOneNoticeAndARefusedAnswerKeepsTheList) {
    answerList({}, "0", ns::Value());
    auto centre = open();
    ASSERT_TRUE(waitFor([&] { return driver_.findByText(TaskCentViewController::kEmptyNotice); }));
    EXPECT_EQ(centre->totalPage(), 0);
    auto names = core::Global::getTakePhotoTypeArray();
    ASSERT_TRUE(names.array());
    // With no names in the answer the global still becomes an array, holding one entry, so readers
    // need not handle a nil value.
    EXPECT_EQ(names.array()->size(), 1u);
    // Reload with rows: the notice goes.
    answerList(everyState(), "5");
    // The flag is what makes the next appearance fetch the list. It has to be set before the call
    // and is cleared by the reload, so another reload needs it set again.
    centre->setIsLoadList(true);
    centre->viewDidAppear(false);
    ASSERT_TRUE(waitFor([&] { return centre->listArray().size() == 5; }));
    EXPECT_FALSE(driver_.findByText(TaskCentViewController::kEmptyNotice));
    EXPECT_FALSE(centre->isLoadList());
    // A refused answer alerts and keeps the rows.
    server_.on("任务列表", ns::Dictionary{{"@请求响应码", "0005"}, {"@请求响应描述", "系统繁忙"}});
    centre->setIsLoadList(true);
    centre->viewDidAppear(false);
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    // The alert shows the server's own description. Only a successful answer replaces the rows, so
    // the five loaded before remain.
    EXPECT_EQ(driver_.currentAlert()->message(), "系统繁忙");
    EXPECT_EQ(centre->listArray().size(), 5u);
}

// A page holds ten tasks, so the total decides how many further requests are allowed: 10 gives one
// page and none, 11 gives two pages and one, 25 gives three pages and two.
TEST_F(TaskCentreTest, PullUpAsksAgainOnlyWhilePagesRemain) {
    for (const auto& [total, extra] :
         {std::pair{"10", 0u}, std::pair{"11", 1u}, std::pair{"25", 2u}}) {
        // The server keeps its request log between rounds, so it is emptied to make the counts
        // start from this list's first load.
        server_.clearRequests();
        answerList(everyState(), total);
        auto centre = open();
        ASSERT_TRUE(waitForRequests("任务列表", 1));
        // The page number names the next page to ask for, so it stands at 2 once the first answer
        // is in. Pulling before that could meet a load still under way.
        ASSERT_TRUE(waitFor([&] { return centre->currentPage() == 2; }));
        for (unsigned pull = 1; pull <= 3; ++pull) {
            centre->pullRefreshTableViewDidTriggerLoadMore(centre->pullRefreshTableView());
            // For a pull past the last page the condition below is already true, so this time is
            // what gives an unwanted request the chance to show up.
            driver_.advance(0.2);
            // With a total of 25, the first pull makes 2 requests and moves to page 3, the second
            // 3 and page 4, and the third leaves both as they are.
            const std::size_t expected = 1 + std::min(pull, extra);
            ASSERT_TRUE(waitFor([&] {
                return server_.requests("任务列表").size() == expected &&
                       centre->currentPage() == int(1 + expected);
            })) << total
                << " pull " << pull;
        }
        EXPECT_EQ(server_.requests("任务列表").size(), 1 + extra) << total;
        // A pull-down only stamps the time.
        centre->pullRefreshTableViewDidTriggerRefresh(centre->pullRefreshTableView());
        driver_.advance(0.1);
        EXPECT_TRUE(centre->pullRefreshTableView()->pullLastRefreshDate().has_value());
        EXPECT_EQ(server_.requests("任务列表").size(), 1 + extra);
        nav_->popToRootViewControllerAnimated(false);
        driver_.processEvents();
    }
}

TEST_F(TaskCentreTest, EachStateRoutesToItsScreen) {
    answerList(everyState(), "5");
    // The review screens opened further down send this query on their own. An empty result set is
    // enough, since only the order id they were given is checked.
    server_.on("任务列表_查询审核", ns::Dictionary{{"@@结果集1", ns::Value(ns::Array{})}});
    auto centre = open();
    ASSERT_TRUE(waitFor([&] { return centre->listArray().size() == 5; }));

    // To be done, order inquiry: the detail with the slot rule.
    ASSERT_TRUE(tapRow(*centre, 0));
    ASSERT_TRUE(waitForTop<TaskDetailViewController>());
    {
        auto* d = top<TaskDetailViewController>();
        EXPECT_EQ(d->carry().orderId, "ORD-1");
        // The marks "2;3;" give two slots, and the trailing semicolon adds none. Mark 2 picks the
        // second name of the list answer, 小票, as the first title.
        EXPECT_EQ(d->carry().slots.count, 2);
        EXPECT_EQ(d->carry().slots.titles.size(), 2u);
        EXPECT_EQ(d->carry().slots.titles.at(0).str(), "小票");
        EXPECT_EQ(d->carry().titleStrInfo, task::kInstruction);
        EXPECT_EQ(d->infoArray().at(0).str(), "未完成");
        EXPECT_EQ(d->lbl_taskName()->text(), "协助调单");
        // Sale time, amount and card shown from y 94, the empty voucher takes no room, the
        // reason follows with its blank line made single.
        EXPECT_EQ(d->lineLabel(0)->frame().y(), 94);
        EXPECT_EQ(d->lineLabel(1)->frame().y(), 116);
        EXPECT_EQ(d->lineLabel(2)->frame().y(), 138);
        EXPECT_TRUE(d->lineLabel(3)->isHidden());
        // Visible lines are 22 apart, so the fourth one shown sits at 94 + 3 x 22 = 160, where the
        // empty voucher would have been.
        EXPECT_EQ(d->lineLabel(4)->frame().y(), 160);
        EXPECT_EQ(d->lineLabel(4)->text(), "调单原因：持卡人\n否认交易");
        EXPECT_EQ(d->lineLabel(1)->text(), "交易金额：12.50");
        driver_.saveScreenshot("merchant-task-detail");
    }
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();

    // To be done, withdrawal photo: the photo screen with one slot and no kind.
    ASSERT_TRUE(tapRow(*centre, 1));
    ASSERT_TRUE(waitForTop<TaskTakePhotoViewController>());
    {
        auto* p = top<TaskTakePhotoViewController>();
        // The empty kind sets this apart from an order inquiry, which opens the same screen with a
        // kind of its own.
        EXPECT_EQ(p->takeType(), "");
        EXPECT_EQ(p->taskName(), "提现拍照");
        EXPECT_EQ(p->takePhotoCount(), 1);
        EXPECT_EQ(p->infoTitleArray().at(0).str(), "手持身份证");
    }
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();

    // Failed urgent settlement: the review with its "订单号"; under review: "订单标示".
    for (const auto& [r, order] : {std::pair{2L, "URG-7"}, std::pair{3L, "AN-3"}}) {
        ASSERT_TRUE(tapRow(*centre, r));
        ASSERT_TRUE(waitForTop<TaskCenterVerifyViewController>());
        EXPECT_EQ(top<TaskCenterVerifyViewController>()->orderId(), order);
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
    // Passed: nothing.
    ASSERT_TRUE(tapRow(*centre, 4));
    // A push would need the event loop to run, so it is turned once before checking that the list
    // is still on top.
    driver_.processEvents();
    EXPECT_EQ(nav_->topViewController(), centre);
}

// The row's input titles put a form between the detail and the photos. The order id ORD-1 has to
// survive every step: it is sent with the form, with the photos and in the review query.
TEST_F(TaskCentreTest, TextFormThenPhotosThenTheReview) {
    app::registerTaskScreens();  // the photo screen opens the review and reloads the list
    answerList(everyState(), "5");
    server_.on("商户_年审资料提交信息", ns::Dictionary{});
    server_.on("商户_协助调单", ns::Dictionary{{"@返回备注1", "2026-12-29 10:00"}});
    server_.on(
        "任务列表_查询审核",
        ns::Dictionary{{"@@结果集1",
                        ns::Value(ns::Array{ns::Value(row({{"任务状态", "10"},
                                                           {"插入时间", "2026-12-29 10:00"},
                                                           {"审核天数", "预计1-3个工作日"}}))})}});
    auto centre = open();
    ASSERT_TRUE(waitFor([&] { return centre->listArray().size() == 5; }));
    ASSERT_TRUE(tapRow(*centre, 0));
    ASSERT_TRUE(waitForTop<TaskDetailViewController>());
    ASSERT_TRUE(driver_.tapTag(TaskDetailViewController::kTakePhotoTag));
    ASSERT_TRUE(waitForTop<TaskInputInfoViewController>());
    auto fields = driver_.findAll<ui::TextField>(top<TaskInputInfoViewController>()->view().get());
    ASSERT_EQ(fields.size(), 2u);
    // The search promises no order, so the fields are sorted from top to bottom to match the
    // titles.
    std::sort(fields.begin(), fields.end(),
              [](ui::TextField* a, ui::TextField* b) { return a->frame().y() < b->frame().y(); });
    EXPECT_EQ(fields[0]->placeholder(), "请输入姓名");
    EXPECT_EQ(fields[1]->placeholder(), "请输入地址");
    // There is one note for two fields; it belongs to the first, and the second simply has none.
    EXPECT_TRUE(driver_.findByText("与身份证一致"));
    ASSERT_TRUE(driver_.typeText(fields[0], "李四"));
    driver_.saveScreenshot("merchant-task-form");
    ASSERT_TRUE(driver_.tapText(TaskInputInfoViewController::kSubmitTitle));
    ASSERT_TRUE(waitForRequests("商户_年审资料提交信息", 1));
    const auto form = server_.requests("商户_年审资料提交信息")[0].req;
    EXPECT_EQ(firstKeys(form, 7),
              (std::vector<std::string>{"type", "@用户编号", "@访问凭证", "schema", "@文本1",
                                        "@文本2", "@唯一标示"}));
    EXPECT_EQ(form["@文本1"].str(), "李四");
    // The second field was left blank, and it is still sent as an empty string, so the numbered
    // texts keep matching the titles.
    EXPECT_EQ(form["@文本2"].str(), "");
    EXPECT_EQ(form["@唯一标示"].str(), "ORD-1");

    ASSERT_TRUE(waitForTop<TaskTakePhotoViewController>());
    auto* photo = top<TaskTakePhotoViewController>();
    EXPECT_EQ(photo->takeType(), "diaodanTask");
    // The form hands its titles on with each semicolon turned into a bar, the trailing one
    // included.
    EXPECT_EQ(photo->inputTitle(), "收货人|收货地址|");
    EXPECT_NE(photo->titleStrInfo().find("客服热线:" + TaskInputInfoViewController::hotline()),
              std::string::npos);
    // Tags number the slots on this screen from 1, whatever marks chose them: "2;3;" still gives
    // tags 1 and 2.
    for (int tag : {1, 2}) {
        ASSERT_TRUE(driver_.tapTag(tag));
        ASSERT_TRUE(shoot());
    }
    ASSERT_TRUE(driver_.tapTag(TaskTakePhotoViewController::kSubmitTag));
    ASSERT_TRUE(waitForRequests("商户_协助调单", 1));
    EXPECT_EQ(server_.requests("商户_协助调单")[0].req["@唯一标示"].str(), "ORD-1");

    // The review screen the photo screen opens asks for this task's record.
    ASSERT_TRUE(waitForTop<TaskCenterVerifyViewController>());
    ASSERT_TRUE(waitForRequests("任务列表_查询审核", 1));
    const auto q = server_.requests("任务列表_查询审核")[0].req;
    EXPECT_EQ(q["@任务名称"].str(), "协助调单");
    EXPECT_EQ(q["@备注1"].str(), "ORD-1");
    auto* review = top<TaskCenterVerifyViewController>();
    // The submit time comes from the remark in the reply to the photo submission, not from the
    // clock or the old row.
    EXPECT_EQ(review->paramDict().get("提交时间").str(), "2026-12-29 10:00");
    ASSERT_TRUE(waitFor([&] { return review->headLblBottom()->text() == "预计1-3个工作日"; }));
    EXPECT_EQ(review->gVerifyStatus(), TaskCenterVerifyViewController::UnderReview);
}

TEST_F(TaskCentreTest, WithdrawalPhotoTaskSubmittedAndTheListReloadedOnTheWayBack) {
    app::registerTaskScreens();  // the photo screen opens the review and reloads the list
    answerList(everyState(), "5");
    server_.on("提现任务_自拍照", ns::Dictionary{{"@返回备注1", "2026-12-29 11:00"}});
    server_.on("任务列表_查询审核", ns::Dictionary{{"@@结果集1", ns::Value(ns::Array{})}});
    auto centre = open();
    ASSERT_TRUE(waitFor([&] { return centre->listArray().size() == 5; }));
    ASSERT_TRUE(tapRow(*centre, 1));
    ASSERT_TRUE(waitForTop<TaskTakePhotoViewController>());
    // Back from the photo screen: the list is fetched again once.
    ASSERT_TRUE(driver_.tapText("返回"));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == centre; }));
    ASSERT_TRUE(waitForRequests("任务列表", 2));
    // The second request has already arrived; the extra second lets a repeated reload appear
    // before the count is checked.
    driver_.advance(1);
    EXPECT_EQ(server_.requests("任务列表").size(), 2u);

    ASSERT_TRUE(waitFor([&] { return centre->listArray().size() == 5; }));
    ASSERT_TRUE(tapRow(*centre, 1));
    ASSERT_TRUE(waitForTop<TaskTakePhotoViewController>());
    // The task asks for a single photo, so one shot is enough for the submission to go through.
    ASSERT_TRUE(driver_.tapTag(1));
    ASSERT_TRUE(shoot());
    ASSERT_TRUE(driver_.tapTag(TaskTakePhotoViewController::kSubmitTag));
    ASSERT_TRUE(waitForTop<TaskCenterVerifyViewController>());
    ASSERT_TRUE(waitForRequests("任务列表_查询审核", 1));
    const auto q = server_.requests("任务列表_查询审核")[0].req;
    EXPECT_EQ(q["@任务名称"].str(), "提现拍照");
    EXPECT_EQ(q["@备注1"].str(), "");  // the common fields' empty one
}

}  // namespace
