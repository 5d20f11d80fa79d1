/*
 * Checks the review screen of a task: how the server's record becomes a status, which buttons that
 * status offers and where they lead. Each test scripts the record first and then opens the screen,
 * because the query goes out when it is shown. Refreshing sends the same query again, so changing
 * the scripted record in between moves the screen to a new status. The last two tests cover the
 * authorisation letter page, opened directly and through the link on the photo screen.
 */
#include "app/TaskScreenTable.h"
#include "merchant/TaskAuthorizationViewController.h"
#include "merchant/TaskCenterVerifyViewController.h"
#include "merchant/TaskDetailViewController.h"
#include "platform/uikit/Button.h"
#include "tests/merchant_tasks/TaskFixture.h"

using namespace merchant;
using photos::TaskTakePhotoViewController;

namespace {

class TaskReviewTest : public taskstest::TaskFixture {
  protected:
    // The query's answer is a result set, so the one record is wrapped in an array. Calling this
    // again replaces the answer for later queries.
    void answer(ns::Dictionary record) {
        server_.on(
            "任务列表_查询审核",
            ns::Dictionary{{"@@结果集1", ns::Value(ns::Array{ns::Value(std::move(record))})}});
    }
    // The row is what the task list would have passed on. It matters only when a failed task is
    // reopened, so most tests leave it empty.
    std::shared_ptr<TaskCenterVerifyViewController> open(const std::string& name,
                                                         ns::Dictionary row = {}) {
        auto review = std::make_shared<TaskCenterVerifyViewController>();
        review->setTaskName(name);
        review->setOrderId("ORD-5");
        // Name, order id and row have to be set before the push, since showing the screen builds
        // the query from them.
        review->setParamDict(std::move(row));
        push(review);
        return review;
    }
    ui::Button* button(TaskCenterVerifyViewController& r, int tag) {
        return dynamic_cast<ui::Button*>(r.myScrollView()->viewWithTag(tag));
    }
    std::string title(TaskCenterVerifyViewController& r, int tag) {
        auto* b = button(r, tag);
        // A missing button gives a marker text, which lets the table below state that no second
        // button is expected.
        return b ? b->titleForState(ui::ControlStateNormal) : std::string("<none>");
    }
};

TEST_F(TaskReviewTest, StatesAndTheirButtons) {
    // A failed task offers new photos unless the record says 否, in which case only the confirm
    // button is left. "10", "0" and a missing state all count as under review, so an incomplete
    // record never looks passed or failed.
    const struct {
        ns::Value state;
        ns::Value redo;
        int status;
        const char* first;
        const char* second;
    } cases[] = {
        {ns::Value("-1"), ns::Value("否"), TaskCenterVerifyViewController::Failed, "确定",
         "<none>"},
        {ns::Value("-1"), ns::Value(), TaskCenterVerifyViewController::Failed, "重新拍照", "确定"},
        {ns::Value("10"), ns::Value(), TaskCenterVerifyViewController::UnderReview, "刷新审核结果",
         "完成"},
        {ns::Value("0"), ns::Value(), TaskCenterVerifyViewController::UnderReview, "刷新审核结果",
         "完成"},
        {ns::Value(), ns::Value(), TaskCenterVerifyViewController::UnderReview, "刷新审核结果",
         "完成"},
        {ns::Value("1"), ns::Value(), TaskCenterVerifyViewController::Passed, "完成", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.stringValue() + "/" + c.redo.stringValue());
        ns::Dictionary record{{"插入时间", "2026-12-20"},
                              {"修改时间", "2026-12-21"},
                              {"失败原因", "照片模糊"},
                              {"审核天数", "1-3个工作日"}};
        // Nil cases leave the field out of the record, so they test an absent field and not a null
        // one.
        if (!c.state.isNil()) record.set("任务状态", c.state);
        if (!c.redo.isNil()) record.set("是否可以重拍", c.redo);
        answer(record);
        auto review = open("协助调单");
        // Tag 11 is the first button and 12 the second. They depend on the status, so the first
        // one appearing shows that the answer has been handled.
        ASSERT_TRUE(waitFor([&] { return button(*review, 11) != nullptr; }));
        EXPECT_EQ(review->gVerifyStatus(), c.status);
        EXPECT_EQ(title(*review, 11), c.first);
        EXPECT_EQ(title(*review, 12), c.second);
        if (c.status == TaskCenterVerifyViewController::Failed) {
            EXPECT_EQ(review->headLblBottom()->text(), "失败原因：照片模糊");
            // The review time comes from the record's modification time, 12-21, not from its
            // insertion time a day earlier.
            EXPECT_EQ(review->bodyLbl2()->text(), "审核时间：2026-12-21");
            if (button(*review, 12)) {  // directly below, no gap
                EXPECT_EQ(button(*review, 12)->frame().y(), button(*review, 11)->frame().maxY());
            }
            driver_.saveScreenshot("merchant-task-review-failed");
        }
        nav_->popToRootViewControllerAnimated(false);
        driver_.processEvents();
    }
}

TEST_F(TaskReviewTest, RefreshMovesUnderReviewToPassed) {
    answer(ns::Dictionary{{"任务状态", "10"}});
    auto review = open("提现拍照");
    ASSERT_TRUE(waitForRequests("任务列表_查询审核", 1));
    // The screen was given ORD-5, yet a withdrawal photo task sends this field empty: its query
    // goes by task name alone.
    EXPECT_EQ(server_.requests("任务列表_查询审核")[0].req["@备注1"].str(), "");
    ASSERT_TRUE(waitFor([&] { return title(*review, 11) == "刷新审核结果"; }));
    driver_.saveScreenshot("merchant-task-review");
    // The new answer must be in place before the tap, or the refresh would fetch the old state
    // again.
    answer(ns::Dictionary{{"任务状态", "1"}});
    ASSERT_TRUE(driver_.tapText("刷新审核结果"));
    ASSERT_TRUE(waitFor([&] { return title(*review, 11) == "完成"; }));
    EXPECT_EQ(title(*review, 12), "<none>");
    // Passing also has an effect outside this screen: it turns on a global flag for the trade list
    // icon.
    EXPECT_TRUE(core::Global::getIsDisplayTradeListIcon());
    EXPECT_EQ(review->headLblCenter()->text(), "您的资料已通过审核!");
}

TEST_F(TaskReviewTest, FailedTaskReopensItsPhotosOrItsDetail) {
    answer(ns::Dictionary{{"任务状态", "-1"}});
    auto withdrawal =
        open("提现拍照", ns::Dictionary{{"任务标题", "手持身份证"}, {"照片张数", "1"}});
    // The record has no field about retaking, and that is enough for the button to be offered.
    ASSERT_TRUE(waitFor([&] { return title(*withdrawal, 11) == "重新拍照"; }));
    ASSERT_TRUE(driver_.tapText("重新拍照"));
    ASSERT_TRUE(waitForTop<TaskTakePhotoViewController>());
    // The slot comes from the row passed to the review, whose photo count is 1, not from the
    // server's record.
    EXPECT_EQ(top<TaskTakePhotoViewController>()->infoTakeTypeArray().size(), 1u);
    nav_->popToRootViewControllerAnimated(false);
    driver_.processEvents();

    // The list screen normally fills these names. It isn't opened here, so they are set by hand
    // for the marks "1;2;" to find their titles.
    core::Global::setTakePhotoTypeArray(ns::Value(ns::Array{ns::Value("门头"), ns::Value("小票")}));
    auto other = open("协助调单", ns::Dictionary{{"上传照片标记", "1;2;"}, {"任务状态", "-1"}});
    ASSERT_TRUE(waitFor([&] { return title(*other, 11) == "重新拍照"; }));
    ASSERT_TRUE(driver_.tapText("重新拍照"));
    ASSERT_TRUE(waitForTop<TaskDetailViewController>());
    auto* detail = top<TaskDetailViewController>();
    EXPECT_EQ(detail->carry().orderId, "ORD-5");
    EXPECT_EQ(detail->carry().slots.count, 2);
    // The row says "-1", but reopening shows the task as not completed, the same text as for one
    // still to be done.
    EXPECT_EQ(detail->infoArray().at(0).str(), "未完成");
}

TEST_F(TaskReviewTest, TransportFailureSaysSo) {
    server_.on("任务列表_查询审核", [](const testsupport::PlatformRequest&) {
        return testsupport::PlatformReply::text("not json", 500);
    });
    open("协助调单");
    ASSERT_TRUE(waitFor([&] {
        auto* a = driver_.currentAlert();
        if (a && a->title() == "网络连接") return true;
        // Another alert may come first. It is closed so that the wait can reach the connection
        // alert, which is left open for the message check.
        if (a) driver_.tapAlertButtonAtIndex(0);
        return false;
    }));
    EXPECT_EQ(driver_.currentAlert()->message(), "网络连接失败，请检查您的网络，并稍候再试");
}

TEST_F(TaskReviewTest, AuthorisationLetterOpensOnlyHttpsPages) {
    auto letter = std::make_shared<TaskAuthorizationViewController>();
    // A file address must end in the load-failed alert with the spinner stopped, not in a page.
    letter->setLoadUrl("file:///etc/passwd");
    push(letter);
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(driver_.currentAlert()->message(), TaskAuthorizationViewController::kLoadFailed);
    EXPECT_FALSE(letter->indicator()->isAnimating());
}

TEST_F(TaskReviewTest, TheTaskPhotoLinkOpensTheLetter) {
    server_.servePage("/letter", "<html><body>授权书</body></html>");
    app::registerTaskScreens();
    auto photo = std::make_shared<TaskTakePhotoViewController>();
    photo->setParamDict(ns::Dictionary{{"授权书显示", "1"},
                                       {"授权书链接文字", "查看授权书"},
                                       {"授权书链接", server_.url("/letter")}});
    // The photo screen takes its slots from this array, so it is filled before the push even
    // though no photo is taken here.
    photo->setInfoTakeTypeArray(ns::Array{ns::Value(1)});
    push(photo);
    ASSERT_TRUE(driver_.tapText("查看授权书"));
    ASSERT_TRUE(waitForTop<TaskAuthorizationViewController>());
    auto* letter = top<TaskAuthorizationViewController>();
    EXPECT_EQ(letter->loadUrl(), server_.url("/letter"));
    // The text can be there while the page is still loading, so both conditions are awaited before
    // the spinner is checked.
    ASSERT_TRUE(waitFor([&] {
        return letter->myWebView()->pageText().find("授权书") != std::string::npos &&
               !letter->myWebView()->isLoading();
    }));
    EXPECT_FALSE(letter->indicator()->isAnimating());
    EXPECT_EQ(driver_.currentAlert(), nullptr);
}

}  // namespace
