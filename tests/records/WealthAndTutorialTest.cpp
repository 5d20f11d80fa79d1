/*
 * Checks the wealth switch, the beginner tutorial, a notice page and an advert against a scripted
 * server. The screens take their starting state from the user info and the guide kept in Global,
 * so a test fills these before it pushes a screen and reads them afterwards to see what was
 * stored. The tutorial turns a server flag into a guide dictionary, and that dictionary decides
 * which step buttons stay enabled and when the finish button shows.
 */
#include <gtest/gtest.h>

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "records/CaiFuZhiViewController.h"
#include "records/NewbieGuideViewController.h"
#include "records/TXKaddViewController.h"
#include "records/XSYDViewController.h"
#include "records/ZDTXTSViewController.h"
#include "tests/records/RecordsFixture.h"
#include "transfer/TQHKViewController.h"

using namespace records;
using core::Global;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class WealthAndTutorialTest : public recordstest::RecordsFixture {};

TEST_F(WealthAndTutorialTest, WealthSwitchChangesOnlyWhenConfirmed) {
    // Has to be set before the screen is made, since its labels are built from these values.
    Global::setUserInfoFlagDict(
        ns::Value(ns::Dictionary{{"财富值", "120"}, {"可用财富值", "100"}, {"财富值开关标识", 0}}));
    auto screen = std::make_shared<CaiFuZhiViewController>();
    push(screen);
    EXPECT_EQ(screen->lbl1()->text(), "120点/可用100点");
    // The label tells the present state and the button the action on offer, so flag 0 reads "已关闭"
    // beside "开启".
    EXPECT_EQ(screen->lbl2()->text(), "已关闭");
    EXPECT_TRUE(driver_.findByText("开启"));
    driver_.saveScreenshot("records-wealth");

    // A refusal leaves everything as it was, and the next tap sends the same value again.
    server_.on(CaiFuZhiViewController::kSwitchType,
               ns::Dictionary{{"@请求响应码", "9999"}, {"@请求响应描述", "稍后再试"}});
    ASSERT_TRUE(driver_.tapText("开启"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "稍后再试");
    driver_.tapAlertButton("确定");
    // The tag keeps the current switch value. It must remain 0 after a refusal, or the next tap
    // would ask for the opposite.
    EXPECT_EQ(screen->btn()->tag(), 0);
    EXPECT_EQ(screen->lbl2()->text(), "已关闭");

    server_.on(CaiFuZhiViewController::kSwitchType, ns::Dictionary{});
    ASSERT_TRUE(driver_.tapText("开启"));
    ASSERT_TRUE(waitFor([&] { return screen->lbl2()->text() == "已开启"; }));
    const auto sent = server_.requests(CaiFuZhiViewController::kSwitchType);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].req["@开关标识"].isNumber());
    EXPECT_EQ(sent[0].req["@开关标识"].intValue(), 1);
    // Both taps started from 0, the first being refused, so both requests ask for 1.
    EXPECT_EQ(sent[1].req["@开关标识"].intValue(), 1);
    EXPECT_EQ(screen->btn()->currentTitle(), "关闭");
    // Success writes the new flag into the shared user info and leaves the other entries in place,
    // as the unchanged "120" shows.
    EXPECT_EQ(Global::getUserInfoFlagDict()["财富值开关标识"].intValue(), 1);
    EXPECT_EQ(Global::getUserInfoFlagDict()["财富值"].str(), "120");
    EXPECT_TRUE(Global::getIsDisplayTradeListIcon());
}

TEST_F(WealthAndTutorialTest, SwitchValueTwoReadsOnWithTheOpenTitle) {
    Global::setUserInfoFlagDict(ns::Value(ns::Dictionary{{"财富值开关标识", 2}}));
    auto screen = std::make_shared<CaiFuZhiViewController>();
    push(screen);
    // Value 2 differs from 0 in its label but not in its button title. The tap then sends 0,
    // although the title is the one that sent 1 in the test above.
    EXPECT_EQ(screen->lbl2()->text(), "已开启");
    EXPECT_EQ(screen->btn()->currentTitle(), "开启");
    server_.on(CaiFuZhiViewController::kSwitchType, ns::Dictionary{});
    screen->btnAction(screen->btn());
    ASSERT_TRUE(waitForRequests(CaiFuZhiViewController::kSwitchType, 1));
    EXPECT_EQ(server_.requests(CaiFuZhiViewController::kSwitchType)[0].req["@开关标识"].intValue(),
              0);
}

// The flag is a list of cases and not a bit mask: "3" means step 3 alone, while steps 1 and 2
// together are "4". "7", "0", null and an empty value mark nothing as finished.
TEST(TutorialGuide, TheServerFlagMarksFinishedSteps) {
    struct Case {
        ns::Value flag;
        bool one, two, three;
    };
    for (const Case& c :
         {Case{ns::Value("1"), true, false, false}, Case{ns::Value("2"), false, true, false},
          Case{ns::Value("3"), false, false, true}, Case{ns::Value("4"), true, true, false},
          Case{ns::Value("5"), true, false, true}, Case{ns::Value("6"), false, true, true},
          Case{ns::Value("7"), false, false, false}, Case{ns::Value("0"), false, false, false},
          Case{ns::Value::null(), false, false, false}, Case{ns::Value(), false, false, false}}) {
        const ns::Value g(XSYDViewController::guideFor(c.flag));
        // Names the flag in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.flag.stringValue());
        EXPECT_EQ(g["key1"].str(), "guide");
        EXPECT_EQ(g["key3"].str(), "guide");
        // Compares with "yes" on both sides, so the text used for an unfinished step does not
        // matter.
        EXPECT_EQ(g["value1"].str() == "yes", c.one);
        EXPECT_EQ(g["value2"].str() == "yes", c.two);
        EXPECT_EQ(g["value3"].str() == "yes", c.three);
    }
}

TEST_F(WealthAndTutorialTest, TutorialStepsAndFinish) {
    // Flag "4" means steps 1 and 2 are finished, which leaves button 3 as the one still enabled.
    Global::setUserInfoFlagDict(ns::Value(ns::Dictionary{{"完成用户引导标识", "4"}}));
    auto tutorial = std::make_shared<XSYDViewController>();
    push(tutorial);
    // Called by hand so that the buttons are brought in line with the guide; the same call is
    // repeated below after the guide changes.
    tutorial->viewDidAppear(false);
    EXPECT_FALSE(tutorial->btn(1)->isEnabled());
    EXPECT_FALSE(tutorial->btn(2)->isEnabled());
    EXPECT_TRUE(tutorial->btn(3)->isEnabled());
    EXPECT_TRUE(tutorial->finshBtn()->isHidden());
    driver_.saveScreenshot("records-tutorial");

    // Step 1 cannot hand over here; nothing is sent.
    tutorial->btnAction(tutorial->btn(1));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "请先安装Brisko客户端");
    driver_.tapAlertButton("确定");

    // An answer without cards must end in an alert and not open the withdrawal screen.
    server_.on(XSYDViewController::kWithdrawType, ns::Dictionary{{"@@结果集1", ns::Array{}}});
    ASSERT_TRUE(driver_.tapText("首次提现"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "提现卡列表为空，请先添加提现卡");
    driver_.tapAlertButton("确定");
    auto sent = server_.requests(XSYDViewController::kWithdrawType);
    ASSERT_EQ(sent.size(), 1u);
    // The remark tells the server that this withdrawal request comes from the tutorial.
    EXPECT_EQ(sent[0].req["@备注1"].str(), "guide");
    EXPECT_EQ(sent[0].req["@可提现金额"].str(), "?");

    server_.on(
        XSYDViewController::kWithdrawType,
        ns::Dictionary{{"@可提现金额", "10.00"},
                       {"@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"银行卡号", "1"}})}}});
    ASSERT_TRUE(driver_.tapText("首次提现"));
    ASSERT_TRUE(waitFor([&] { return top<transfer::TQHKViewController>() != nullptr; }));
    // The next screen receives the whole reply, so the amount is available there without a second
    // request.
    EXPECT_EQ(ns::Value(top<transfer::TQHKViewController>()->responseResult())["@可提现金额"].str(),
              "10.00");

    // The withdrawal result marks step 3 and pops back: all done, the finish button shows.
    ns::Dictionary guide = *Global::getGuide().dictionary();
    // Changes a copy of the stored guide and puts it back, so the marks for steps 1 and 2 survive.
    // Storing value3 alone would lose them and the finish button would stay hidden.
    guide.set("value3", "yes");
    Global::setGuide(ns::Value(guide));
    nav_->popToViewController(tutorial.get(), false);
    driver_.processEvents();
    tutorial->viewDidAppear(false);
    EXPECT_FALSE(tutorial->btn(3)->isEnabled());
    EXPECT_FALSE(tutorial->finshBtn()->isHidden());

    bool homeMade = false;
    // Stands in for the home screen and records that finishing asked for it.
    core::ScreenRegistry::set(core::ScreenName::Home, [&](const ns::Dictionary&) {
        homeMade = true;
        return std::make_shared<ui::ViewController>();
    });
    tutorial->btnAction(tutorial->finshBtn());
    EXPECT_TRUE(homeMade);
    // Finishing leaves an empty dictionary rather than no dictionary, so the pointer is tested
    // before it is read.
    EXPECT_TRUE(Global::getGuide().dictionary() && Global::getGuide().dictionary()->empty());
    EXPECT_TRUE(Global::getIsDisplayTradeListIcon());
    // The registry outlives the test, while the factory above holds a reference to the local
    // homeMade, so it must be removed before the test returns.
    core::ScreenRegistry::clear();
}

TEST_F(WealthAndTutorialTest, SkipAsksFirstAndCancelSendsNothing) {
    auto tutorial = std::make_shared<XSYDViewController>();
    push(tutorial);
    tutorial->btnAction(tutorial->btn(2));
    driver_.processEvents();
    EXPECT_TRUE(top<TXKaddViewController>());
    // Returns to the tutorial first, because the skip button belongs to that screen.
    nav_->popToViewController(tutorial.get(), false);

    tutorial->navBarRightBtnForTVPAction();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "是否跳过呢");
    ASSERT_TRUE(driver_.tapAlertButton("取消"));
    settle();
    // Cancelling closes the question without any skip request.
    EXPECT_TRUE(server_.requests(XSYDViewController::kSkipType).empty());

    server_.on(XSYDViewController::kSkipType, ns::Dictionary{});
    tutorial->navBarRightBtnForTVPAction();
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(driver_.tapAlertButton("跳过"));
    ASSERT_TRUE(waitForRequests(XSYDViewController::kSkipType, 1));
    // After the server accepts the skip, the tutorial is popped and the root screen is left alone
    // on the stack.
    ASSERT_TRUE(waitFor([&] { return nav_->viewControllers().size() == 1u; }));
    EXPECT_TRUE(Global::getGuide().dictionary()->empty());
}

TEST_F(WealthAndTutorialTest, NoticeAndAdvert) {
    push(std::make_shared<ZDTXTSViewController>());
    EXPECT_EQ(top<ZDTXTSViewController>()->title(), "T+2自动提现");
    top<ZDTXTSViewController>()->navBarLeftBtnForTVPAction();
    driver_.advance(0.5);
    EXPECT_FALSE(top<ZDTXTSViewController>());

    auto advert = std::make_shared<NewbieGuideViewController>();
    // The advert is presented over the stack and not pushed, so its closing is checked through the
    // presented controller.
    nav_->presentViewController(advert, false);
    driver_.processEvents();
    EXPECT_STREQ(NewbieGuideViewController::imageName(), "提现广告1136");
    ASSERT_TRUE(driver_.tap(advert->myScrollerView()));
    driver_.processEvents();
    EXPECT_FALSE(nav_->presentedViewController());
}

}  // namespace
