/*
 * Drives the monthly limit screen against a scripted server and reads back its labels and its
 * button. Each test calls answer() before open(), so the reply is in place when the pushed screen
 * sends its request. The flags in core::Global are shared state: the screen's figures and the
 * button's destination both depend on them, so the tests set them before the step that reads them.
 */
#include "core/screens/ScreenRegistry.h"
#include "records/LimitRaiseScreens.h"
#include "records/SJhomeViewController.h"
#include "records/XSEDhomeViewController.h"
#include "tests/records_account/AccountFixture.h"

using namespace records;
using core::Global;

namespace {

using accounttest::AccountFixture;

class MonthlyLimitTest : public AccountFixture {
  protected:
    // The caller gives the top-level amounts and this adds the same detail row each time, as an
    // array of one dictionary. 信用卡费率 is the row's one null, and label 7 is expected to be blank.
    void answer(ns::Dictionary top) {
        top.set("@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"借记卡单笔最高限额", "20000"},
                                                                {"信用卡单笔最高限额", "50000"},
                                                                {"结算周期", "T+1"},
                                                                {"借记卡费率", "0.5%"},
                                                                {"信用卡费率", ns::Value::null()},
                                                                {"提现日限额", "3000"}})});
        server_.on(XSEDhomeViewController::kInterface, std::move(top));
    }
    std::shared_ptr<XSEDhomeViewController> open() {
        auto screen = std::make_shared<XSEDhomeViewController>();
        push(screen);
        return screen;
    }
};

TEST_F(MonthlyLimitTest, ThisMonthsValuesOrTheMaximaAfterARaise) {
    answer({{"@本月累计销售额度_借记卡", ""},
            {"@本月累计销售额度_信用卡", "300"},
            {"@本月可用额度_借记卡", "9700"},
            {"@本月可用额度_信用卡", "1200"}});
    auto screen = open();
    // Label 8 takes the row's 3000, so once it shows the reply has been applied and the checks
    // below can read without waiting.
    ASSERT_TRUE(waitFor([&] { return screen->infoLbl(8)->text() == "3000元"; }));
    const auto r = server_.requests(XSEDhomeViewController::kInterface)[0].req;
    // The request names the fields it wants back by sending each with the value "?".
    for (const char* key : {"@本月累计销售额度_借记卡", "@本月累计销售额度_信用卡",
                            "@本月可用额度_借记卡", "@本月可用额度_信用卡", "@@结果集1"})
        EXPECT_EQ(r[key].str(), "?") << key;
    // An empty amount is shown as zero with its unit, unlike the null rate in label 7, which stays
    // blank.
    EXPECT_EQ(screen->info1Lbl()->text(), "0元");
    EXPECT_EQ(screen->infoLbl(2)->text(), "9700元");
    EXPECT_EQ(screen->infoLbl(3)->text(), "300元");
    EXPECT_EQ(screen->infoLbl(4)->text(), "1200元");
    EXPECT_EQ(screen->infoLbl(5)->text(), "T+1");
    EXPECT_EQ(screen->infoLbl(7)->text(), "");
    EXPECT_EQ(screen->blueBtn()->currentTitle(), "立即提升额度");
    driver_.saveScreenshot("records-monthly-limit");
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();

    // The reply is unchanged and only the flags differ: label 2 goes from 9700元 to 20000元 and
    // label 4 from 1200元 to 50000元.
    Global::setUserInfoFlagDict(ns::Dictionary{{"提升额度标识", "1"}, {"审核标识", "10"}});
    screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->infoLbl(2)->text() == "20000元"; }));
    EXPECT_EQ(screen->infoLbl(4)->text(), "50000元");
    EXPECT_EQ(screen->edLbl1()->text(), "借记卡单笔最高限额：");
    EXPECT_EQ(screen->edLbl2()->text(), "信用卡单笔最高限额：");
    EXPECT_EQ(screen->blueBtn()->currentTitle(), "查看审核结果");
    EXPECT_EQ(screen->blueBtn()->tag(), XSEDhomeViewController::kResultTag);
}

TEST_F(MonthlyLimitTest, RaiseButtonByTheUpgradeCodeFlag) {
    answer({});
    std::vector<std::string> opened;
    // Stub factories note which screen was asked for. The hub has no stub and is recognised by its
    // type on top of the stack.
    core::ScreenRegistry::set(core::ScreenName::LimitRaiseReview, [&](const ns::Dictionary&) {
        opened.push_back("review");
        return std::make_shared<ui::ViewController>();
    });
    core::ScreenRegistry::set(core::ScreenName::UpgradeCodeEntry, [&](const ns::Dictionary&) {
        opened.push_back("code");
        return std::make_shared<ui::ViewController>();
    });
    auto screen = open();
    ASSERT_TRUE(waitForRequests(XSEDhomeViewController::kInterface, 1));
    struct Case {
        int code;
        std::string photos, need, expect;
    };
    // Code 1 reaches the review only when photos and need are both "1"; with photos "0" or need
    // "2" it ends at the hub. Code 2 opens nothing.
    const std::vector<Case> cases = {{0, "1", "", "code"},
                                     {1, "0", "", "hub"},
                                     {1, "1", "2", "hub"},
                                     {1, "1", "1", "review"},
                                     {2, "0", "", "none"}};
    for (const auto& c : cases) {
        // Without this, a case that opens nothing would report the screen of an earlier case.
        opened.clear();
        Global::setNewtieFlag(c.code);
        Global::getUserInfoFlagDict() = ns::Value(ns::Dictionary{{"上传必要照片标识", c.photos}});
        Global::setNeedPhotoFlag(ns::Value(c.need));
        screen->submitAction(screen->blueBtn());
        driver_.processEvents();
        const bool hub = top<SJhomeViewController>() != nullptr;
        const std::string got = hub ? "hub" : opened.empty() ? "none" : opened.back();
        EXPECT_EQ(got, c.expect) << c.code << c.photos << c.need;
        // One limit screen serves all the cases, so it has to read the flags at each press, and it
        // must be on top again before the next one.
        nav_->popToViewController(screen.get(), false);
        driver_.processEvents();
    }
}

}  // namespace
