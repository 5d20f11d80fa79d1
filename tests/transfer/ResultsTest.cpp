/*
 * Drives the two result screens of the transfer plug-in, the one after authentication and the one
 * with the transfer limits, on a navigation stack with scripted server answers. A test may set the
 * operation with start, puts a screen up with open, then taps a button or calls an action directly
 * and reads which screen is on top and which values it was handed. The operation number and the
 * button titles are shared plug-in state, so they are set before the screen under test is opened.
 * Work that the taps queue up runs in processEvents, which therefore comes before each look at a
 * screen pushed or popped.
 */
#include <gtest/gtest.h>

#include "payment/SwipeViewController.h"
#include "tests/transfer/PluginFixture.h"
#include "transfer/plugin/AuthResultViewController.h"
#include "transfer/plugin/AuthTakeResultViewController.h"
#include "transfer/plugin/AuthTakeViewController.h"
#include "transfer/plugin/IdCardAuthViewController.h"
#include "transfer/plugin/TransferFormViewController.h"

using namespace transfer;
using namespace transfertest;
using core::PluginState;

namespace {

// Only the third row varies with the argument, so a case can change the ID number while the reader
// number and the name stay the same.
ns::Value rows(const std::string& id) {
    return ns::Value(ns::Array{ns::Dictionary{{"title", "刷卡器编号："}, {"content", "T260000001"}},
                               ns::Dictionary{{"title", "姓名："}, {"content", "张三"}},
                               ns::Dictionary{{"title", "身份证号码："}, {"content", id}}});
}

class ResultsTest : public PluginFixture {
  protected:
    // The rows are handed over before the caller opens the screen, so the table already has its
    // data when the view is first shown.
    std::shared_ptr<AuthResultViewController> result(const std::string& id) {
        auto r = std::make_shared<AuthResultViewController>();
        r->setDisplayInfoArray(rows(id));
        return r;
    }
};

// An 18-digit number keeps its first six and last four digits with six stars between:
// 110101199001011234 becomes 110101******1234, which is 16 characters and does not give away the
// length. A 15-digit number is shown whole. A value that is not an array gives a table without
// rows rather than a failure.
TEST_F(ResultsTest, AuthResultRowsMaskTheEighteenDigitNumberOnly) {
    struct Case {
        ns::Value rows;
        long count;
        std::string shown;
    } cases[] = {
        {rows("110101199001011234"), 3, "110101******1234"},
        {rows("110101900101123"), 3, "110101900101123"},
        {ns::Value("not rows"), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto r = std::make_shared<AuthResultViewController>();
        r->setDisplayInfoArray(c.rows);
        open(r);
        EXPECT_EQ(r->myTableView()->numberOfRowsInSection(0), c.count);
        // The case without rows has no text to look for, so the search is left out there.
        if (c.count) {
            EXPECT_NE(driver_.findByText(c.shown), nullptr);
        }
    }
}

TEST_F(ResultsTest, AuthResultButtonsByOperationAndStack) {
    // Authentication only: "确定" alone, and it ends the run with code 1.
    start(8);
    open(result("110101199001011234"));
    EXPECT_EQ(driver_.findByText("返回继续支付"), nullptr);
    driver_.tapText("确定");
    // Comparing the whole list, not just its last entry, also shows that the caller heard exactly
    // one report.
    EXPECT_EQ(caller_->heard, std::vector<std::string>{"idCardAuth 1"});
    // During a payment with its swipe screen on the stack: back to that swipe screen.
    start(0);
    // The swipe screen only stands on the stack here: its reader detection stays idle.
    payment::SwipeViewController::setBackgroundRunner([](std::function<void()>) {});
    // The shared pointer is kept for the whole test because its address is compared with the top
    // screen after the pop.
    auto swipe = std::make_shared<payment::SwipeViewController>();
    open(swipe);
    // The marker between the two screens makes the check strict: a plain pop by one level would
    // stop on it and not reach the swipe screen.
    nav_->pushViewController(std::make_shared<Marker>("form"), false);
    nav_->pushViewController(result("110101199001011234"), false);
    driver_.processEvents();
    ASSERT_NE(driver_.findByText("返回继续支付"), nullptr);
    driver_.tapText("返回继续支付");
    driver_.processEvents();
    EXPECT_EQ(top(), swipe.get());
    // Without a swipe screen the button is not there.
    open(result("110101199001011234"));
    EXPECT_EQ(driver_.findByText("返回继续支付"), nullptr);
    // The runner belongs to the class, not to one screen, so the one that drops its work has to be
    // taken out again before other tests run.
    payment::SwipeViewController::setBackgroundRunner({});
}

// The improvement state picks the title, photo state and update flag of the next screen: "-1"
// gives the refused photos with state 4 and update 1, "10" gives photos under review with state 1,
// and "0" starts new photos with state 5. The limits result below treats "10" differently.
TEST_F(ResultsTest, AuthResultNextActionChoosesThePhotoStates) {
    struct Case {
        std::string improve, firstTitle;
        int statu, update;
    } cases[] = {
        {"-1", "身份证照片审核失败", 4, 1},
        {"10", "身份证照片审核中", 1, 0},
        {"0", "点此开始拍摄二代身份证(正面)", 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.improve);
        auto r = result("110101199001011234");
        r->setIsImprove(c.improve);
        r->setDeviceNumber("T260000001");
        r->setTempCardNo("6222020000000001234");
        open(r);
        r->nextAction();
        driver_.processEvents();
        auto* take = top<AuthTakeViewController>();
        // The typed top gives null when another kind of screen is up, so the test must stop here
        // before using the pointer.
        ASSERT_NE(take, nullptr);
        EXPECT_EQ(take->infoTitleArray()[0].stringValue(), c.firstTitle);
        EXPECT_EQ(take->infoLeftArray()[1].stringValue(), "tvp_photo");
        EXPECT_EQ(take->takePhotoStatu_(), c.statu);
        EXPECT_EQ(take->isUpdateStatu(), c.update);
        // The number set as the device number arrives under another name, payOrderId.
        EXPECT_EQ(take->payOrderId(), "T260000001");
        EXPECT_EQ(take->tempCardNo(), "6222020000000001234");
    }
}

TEST_F(ResultsTest, LimitQueryOpensTheLimitsResultWhichEndsWithCodeZero) {
    // The answer is registered before the query button is tapped, and its "-1" and "1" are later
    // expected in improveStatu and idCardStatu.
    server_.on("查询提额状态", ns::Dictionary{{"@请求响应码", "1"},
                                              {"@提额状态", "-1"},
                                              {"@实名认证标识", "1"},
                                              {"@日累计转账额度", "50000.00"},
                                              {"@当日已转出", "100.00"},
                                              {"@月累计转账额度", "200000.00"},
                                              {"@当月已转出", "300.00"},
                                              {"@单笔转账限额", "20000"},
                                              {"@单笔还账限额", "10000"}});
    auto take = std::make_shared<AuthTakeViewController>();
    take->setPayOrderId("T260000001");
    take->setTempCardNo("6222020000000001234");
    open(take);
    driver_.tapText("查询提额状态");
    // The answer arrives some time after the tap, so the driver runs on until the limits screen is
    // up.
    ASSERT_TRUE(driver_.runUntil([&] { return top<AuthTakeResultViewController>() != nullptr; }));
    const auto r = server_.requests("查询提额状态").at(0);
    EXPECT_EQ(r.req["@小蜂鸟编号"].stringValue(), "T260000001");
    EXPECT_EQ(r.req["@卡号"].stringValue(), "6222020000000001234");
    // A question mark is sent for a field the server is to fill in; the answer above carries the
    // same key with "-1".
    EXPECT_EQ(r.req["@提额状态"].stringValue(), "?");
    auto* limits = top<AuthTakeResultViewController>();
    EXPECT_EQ(limits->improveStatu(), "-1");
    EXPECT_EQ(limits->idCardStatu(), "1");
    // The four running amounts and the two single limits of the answer make six rows. The amounts
    // checked below appear as sent with the unit added, so "10000" becomes 10000元 without
    // decimals.
    EXPECT_EQ(limits->myTableView()->numberOfRowsInSection(0), 6);
    EXPECT_NE(driver_.findByText("日累计转账还款限额"), nullptr);
    EXPECT_NE(driver_.findByText("50000.00元"), nullptr);
    EXPECT_NE(driver_.findByText("10000元"), nullptr);
    EXPECT_NE(driver_.findByText(AuthTakeResultViewController::kNote), nullptr);
    driver_.advance(1);  // the query's overlay fades out
    driver_.saveScreenshot("transfer-limits-result");
    ASSERT_TRUE(driver_.tapText("完成"));
    // Finishing here reports code 0, while the authentication-only result reports 1.
    EXPECT_EQ(caller_->heard, std::vector<std::string>{"pay 0"});
}

TEST_F(ResultsTest, LimitsResultLeftButtonGoesBackToTheFormOrTheAuthResult) {
    // The button titles sit in the shared parameters and not in the screen, so they are in place
    // before the first screen opens.
    payment::PluginShared::shared().pluginParamDict.set("navBtns",
                                                        ns::Dictionary{{"leftBtn", "返回"}});
    // Rows from the two arrays when no row dictionaries are given.
    auto lone = std::make_shared<AuthTakeResultViewController>();
    lone->setLeftArray(ns::Array{ns::Value("单笔转账限额")});
    lone->setRightArray(ns::Array{ns::Value("20000元")});
    open(lone);
    EXPECT_NE(driver_.findByText("20000元"), nullptr);
    lone->leftBtnCallback();
    driver_.processEvents();
    EXPECT_EQ(top(), lone.get());  // neither on the stack: stays
    for (const bool form : {true, false}) {
        SCOPED_TRACE(form);
        start(3);
        ui::ViewControllerPtr target;
        if (form)
            target = std::make_shared<TransferFormViewController>();
        else
            target = result("110101199001011234");
        // With a marker below the target, a jump to the bottom of the stack would not pass for a
        // return to the target.
        open(std::make_shared<Marker>("bottom"));
        nav_->pushViewController(target, false);
        auto limits = std::make_shared<AuthTakeResultViewController>();
        nav_->pushViewController(limits, false);
        driver_.processEvents();
        limits->leftBtnCallback();
        driver_.processEvents();
        EXPECT_EQ(top(), target.get());
    }
}

// The identity state is looked at first: "0" leads to the real-name form even though the
// improvement state is "-1". With identity "1", "-1" shows the refused photos and "10" starts new
// ones with state 5, where the authentication result would show them as under review.
TEST_F(ResultsTest, LimitsResultNextStepAndFeeOrder) {
    struct Case {
        std::string idCard, improve;
        std::string firstTitle;  // "" the real-name form
        int statu, update;
    } cases[] = {{"0", "-1", "", 0, 0},
                 {"1", "-1", "身份证照片审核失败", 4, 1},
                 {"1", "10", "点此开始拍摄二代身份证(正面)", 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idCard + " " + c.improve);
        // Opening the marker starts a new stack, so screens from the previous case cannot be
        // mistaken for the next one's.
        open(std::make_shared<Marker>("bottom"));
        auto limits = std::make_shared<AuthTakeResultViewController>();
        limits->setIdCardStatu(c.idCard);
        limits->setImproveStatu(c.improve);
        limits->setDeviceNumber("T260000001");
        limits->setTempCardNo("6222020000000001234");
        nav_->pushViewController(limits, false);
        driver_.processEvents();
        limits->nextAction();
        driver_.processEvents();
        // An empty title stands for the case that ends on the real-name form, which has its own
        // getters for the two numbers.
        if (c.firstTitle.empty()) {
            auto* form = top<IdCardAuthViewController>();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->number(), "T260000001");
            EXPECT_EQ(form->tempCardNo(), "6222020000000001234");
        } else {
            auto* take = top<AuthTakeViewController>();
            ASSERT_NE(take, nullptr);
            EXPECT_EQ(take->infoTitleArray()[0].stringValue(), c.firstTitle);
            EXPECT_EQ(take->takePhotoStatu_(), c.statu);
            EXPECT_EQ(take->isUpdateStatu(), c.update);
            EXPECT_EQ(take->payOrderId(), "T260000001");
            EXPECT_EQ(take->tempCardNo(), "6222020000000001234");
        }
    }
    // The fee order: only the first button of the tag -1 alert places it.
    start(3);
    auto limits = std::make_shared<AuthTakeResultViewController>();
    open(limits);
    // The alert is built by hand and passed straight to the callback, so tag and button index can
    // be combined freely.
    auto alert = std::make_shared<ui::AlertView>("错误提示", "", nullptr, "刷卡支付",
                                                 std::vector<std::string>{"取消"});
    // The first pair has the right tag with the wrong button, the second the right button with the
    // wrong tag. Neither may move the screen or change operation 3.
    for (const auto& [tag, index] : std::vector<std::pair<int, long>>{{-1, 1}, {0, 0}}) {
        alert->setTag(tag);
        limits->alertView(alert.get(), index);
        driver_.processEvents();
        EXPECT_EQ(top(), limits.get());
        EXPECT_EQ(PluginState::gapiType(), 3);
    }
    alert->setTag(IdCardAuthViewController::kFeeAlertTag);
    limits->alertView(alert.get(), 0);
    driver_.processEvents();
    auto* confim = top<Marker>();
    ASSERT_NE(confim, nullptr);
    EXPECT_EQ(confim->name, "ConfimViewController");
    EXPECT_EQ(confim->order.amount, 5.0);
    // Placing the fee order switches the shared operation from 3 to 7, so whatever reads it
    // afterwards sees an authentication payment.
    EXPECT_EQ(PluginState::gapiType(), 7);
    EXPECT_EQ(PluginState::pluginOrderType(), "实名认证");
    ASSERT_TRUE(confim->order.tableViewInfoDict);
    const ns::Value info = confim->order.tableViewInfoDict->get("tableViewInfo");
    ASSERT_NE(info.array(), nullptr);
    // The size must hold before the rows are indexed below. Order number and time are checked by
    // title only, as their contents are not fixed by the test.
    ASSERT_EQ(info.array()->size(), 4u);
    EXPECT_EQ(info[0]["title"].stringValue(), "订单编号：");
    EXPECT_EQ(info[1]["content"].stringValue(), "实名认证收费");
    EXPECT_EQ(info[2]["content"].stringValue(), "5.00");
    EXPECT_EQ(info[3]["title"].stringValue(), "交易时间：");
}

}  // namespace
