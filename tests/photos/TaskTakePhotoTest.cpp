/*
 * Covers the task photo screen's two kinds of submit: the take type "diaodanTask" sends an order
 * inquiry, and an empty one sends a withdrawal self photo. Unlike an upload per photo, one request
 * carries all of them as text fields. Until that request is accepted the photos stay in files
 * named after the order, which is how a reopened task finds them. Where the screen goes next
 * depends on the screen registry: a review if the factory gives one, otherwise it closes.
 */
#include "core/screens/ScreenRegistry.h"
#include "photos/TaskTakePhotoViewController.h"
#include "platform/uikit/AlertView.h"
#include "tests/support/screens/PhotoScreenFixture.h"

using namespace photos;

namespace {

using testsupport::PhotoScreenFixture;

class TaskTakePhotoTest : public PhotoScreenFixture {
  protected:
    void SetUp() override {
        PhotoScreenFixture::SetUp();
        // No task review unless a test gives one: an accepted submit closes the screen.
        core::ScreenRegistry::setWith<TaskTakePhotoViewController::Review>(
            core::ScreenName::TaskReview,
            [](const TaskTakePhotoViewController::Review&) { return ui::ViewControllerPtr(); });
    }
    void TearDown() override {
        // The reload hook is static; clearing it keeps a test's lambda, which captures that test's
        // locals, from being called later.
        TaskTakePhotoViewController::setTaskListReload({});
        PhotoScreenFixture::TearDown();
    }
    // Two slots as the task list gives them: a number and a text type, short captions and
    // messages, one placeholder too few.
    std::shared_ptr<TaskTakePhotoViewController> open(const std::string& takeType) {
        auto screen = std::make_shared<TaskTakePhotoViewController>();
        // The address is present but null, which is not the same as a missing key; the screen must
        // treat it as no address and use its default.
        screen->setParamDict(ns::Dictionary{{"任务编号", "T1"},
                                            {"授权书显示", "1"},
                                            {"授权书链接文字", "查看授权书"},
                                            {"授权书链接", ns::Value::null()}});
        screen->setInfoTakeTypeArray(ns::Array{ns::Value(1), ns::Value("2")});
        screen->setInfoLeftArray(ns::Array{ns::Value("uploadPhoto"), ns::Value("uploadPhoto_1")});
        // One caption for two slots, and below it one empty message, so the screen has to cope
        // with gaps in both arrays.
        screen->setInfoTitleArray(ns::Array{ns::Value("交易小票")});
        screen->setInfoErrorArray(ns::Array{ns::Value("")});
        // Zero does not limit the slots: the two take types still give two buttons, which
        // takeBoth() taps.
        screen->setTakePhotoCount(0);
        screen->setTitleStrInfo("请拍摄清晰的照片\n客服电话：400-000-0000");
        screen->setTakeType(takeType);
        screen->setOrderId("ORD-9");
        screen->setTaskName("协助调单");
        screen->setInputTitle("说明");
        screen->setInputContent("已发货");
        screen->setInputAlter("请输入说明");
        push(screen);
        return screen;
    }
    void takeBoth() {
        // Slot tags count from 1, while photoAt() counts from 0: tag 1 is photoAt(0).
        for (int tag : {1, 2}) {
            ASSERT_TRUE(driver_.tapTag(tag));
            ASSERT_TRUE(shoot(ui::Color::redColor()));
        }
    }
};

TEST_F(TaskTakePhotoTest, OrderInquirySendsThePhotosAndOpensTheReview) {
    TaskTakePhotoViewController::Review seen;
    auto review = std::make_shared<ui::ViewController>();
    // Replaces the factory from SetUp that returned null, so an accepted submit now has a screen
    // to open.
    core::ScreenRegistry::setWith<TaskTakePhotoViewController::Review>(
        core::ScreenName::TaskReview,
        [&](const TaskTakePhotoViewController::Review& r) -> ui::ViewControllerPtr {
            seen = r;
            return review;
        });
    std::string letter;
    core::ScreenRegistry::set(core::ScreenName::TaskAuthorization, [&](const ns::Dictionary& p) {
        letter = ns::Value(p)[TaskTakePhotoViewController::kUrlKey].str();
        return std::make_shared<ui::ViewController>();
    });
    server_.on("商户_协助调单",
               ns::Dictionary{{"@请求响应码", "0000"}, {"@返回备注1", "2026-12-29 12:00"}});
    auto screen = open("diaodanTask");
    driver_.saveScreenshot("photos-task");

    ASSERT_TRUE(driver_.tapTag(TaskTakePhotoViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    // The message given for this slot was empty, so the text is built from the caption "交易小票"
    // instead.
    EXPECT_EQ(driver_.currentAlert()->message(), "请拍摄交易小票照片");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    // The link with a null address opens the default letter.
    ASSERT_TRUE(driver_.tapText("查看授权书"));
    EXPECT_EQ(letter, TaskTakePhotoViewController::kDefaultAuthorizationURL);
    // The letter lies on top of the photo screen and has to go before the slot buttons can be
    // tapped again.
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();

    takeBoth();
    EXPECT_TRUE(ns::fileExists(userFile("task_ORD-9_2.jpg")));
    ASSERT_TRUE(driver_.tapTag(TaskTakePhotoViewController::kSubmitTag));
    // This waits only for the request to arrive; the reply is handled later, which is why the
    // review below needs a wait of its own.
    ASSERT_TRUE(waitForRequests("商户_协助调单", 1));
    const ns::Value req = server_.requests("商户_协助调单")[0].req;
    EXPECT_EQ(req["@用户编号"].str(), "7");
    EXPECT_EQ(req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(req["@唯一标示"].str(), "ORD-9");
    EXPECT_FALSE(req["@图片1"].str().empty());
    EXPECT_FALSE(req["@图片2"].str().empty());
    // A photo field without a slot is sent empty.
    EXPECT_EQ(req["@图片3"].str(), "");
    EXPECT_EQ(req["schema"].str(), "oem_personal");

    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == review; }));
    EXPECT_TRUE(seen.orderInquiry);
    EXPECT_EQ(seen.taskName, "协助调单");
    EXPECT_EQ(seen.orderId, "ORD-9");
    EXPECT_EQ(seen.inputTitle, "说明");
    EXPECT_EQ(seen.inputContent, "已发货");
    EXPECT_EQ(seen.inputAlter, "请输入说明");
    // The parameters given at the start come through, with the read flag and the submit time from
    // @返回备注1 added to them.
    EXPECT_EQ(seen.paramDict.get("任务编号").str(), "T1");
    EXPECT_EQ(seen.paramDict.get("isReadUserInfoFlagDict").str(), "NO");
    EXPECT_EQ(seen.paramDict.get("提交时间").str(), "2026-12-29 12:00");
    // The file seen before the submit is gone once the server has accepted it.
    EXPECT_FALSE(ns::fileExists(userFile("task_ORD-9_2.jpg")));
}

TEST_F(TaskTakePhotoTest, PhotosBelongToTheirOwnTask) {
    {
        // The inner block lets go of the first screen entirely, so the photo found below must have
        // come from disk.
        auto screen = open("diaodanTask");
        takeBoth();
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
    auto same = open("diaodanTask");
    EXPECT_TRUE(same->photoAt(0));
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    auto other = std::make_shared<TaskTakePhotoViewController>();
    other->setInfoTakeTypeArray(ns::Array{ns::Value(1)});
    // Each character that does not suit a file name is percent-encoded: "." becomes %2e, "/"
    // becomes %2f and the space %20. Different order numbers therefore keep different names.
    other->setOrderId("../ORD 10");
    push(other);
    // The take type is the same as in the first task, so only the order number keeps the two
    // photos apart.
    EXPECT_FALSE(other->photoAt(0));
    ASSERT_TRUE(driver_.tapTag(1));
    ASSERT_TRUE(shoot(ui::Color::blueColor()));
    EXPECT_TRUE(ns::fileExists(userFile("task_%2e%2e%2fORD%2010_1.jpg")));
}

TEST_F(TaskTakePhotoTest, WithdrawalSelfPhotoAndTheWayBack) {
    server_.on("提现任务_自拍照", ns::Dictionary{{"@请求响应码", "0000"}});
    int offered = 0;
    // Accepts the root as the task list and counts how often a controller is offered.
    TaskTakePhotoViewController::setTaskListReload([&](ui::ViewController* vc) {
        ++offered;
        return vc == root_.get();
    });
    auto screen = open("");
    takeBoth();
    ASSERT_TRUE(driver_.tapTag(TaskTakePhotoViewController::kSubmitTag));
    ASSERT_TRUE(waitForRequests("提现任务_自拍照", 1));
    EXPECT_TRUE(server_.requests("商户_协助调单").empty());
    // No review screen installed: the screen closes.
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));

    // The returned pointer is not needed, because the navigation stack keeps the screen alive.
    open("");
    ASSERT_TRUE(driver_.tapText("返回"));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
    // One offer in total over both ways out of the screen, by submit and by the back button.
    EXPECT_EQ(offered, 1);
}

}  // namespace
