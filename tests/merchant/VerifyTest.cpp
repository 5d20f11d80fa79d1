/*
 * Checks the screen that shows how a registration review stands. Two session flags, one for the
 * signature and one for the identity photos, decide its status, texts and buttons, and a refresh
 * asks the platform for new flags and redraws. open() puts the flags into the session before
 * pushing the screen, since the first drawing reads them. The tests cover the mapping itself, the
 * one-time waiting display after a submission, refreshes that bring nothing new, and where the
 * buttons lead.
 */
#include "core/screens/ScreenRegistry.h"
#include "merchant/RegistSignViewController.h"
#include "merchant/VerifyViewController.h"
#include "photos/UploadImageViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;

// The S- and P- prefixes show in a label whether its text came from the signature or from the
// photos. The null credit limit tests how a missing amount is displayed.
ns::Dictionary flags(const char* s, const char* p) {
    return ns::Dictionary{{"注册签字标识", s},
                          {"自拍照_身份证号审核标识", p},
                          {"注册签字_提交时间", "S-提交"},
                          {"注册签字_审核通过时间", "S-审核"},
                          {"注册签字_审核失败原因", "签名不清"},
                          {"自拍照_身份证号_提交时间", "P-提交"},
                          {"自拍照_身份证号_审核通过时间", "P-审核"},
                          {"自拍照_身份证号_审核失败原因", "照片模糊"},
                          {"储蓄卡单月代销限额", "50000"},
                          {"信用卡单月代销限额", ns::Value::null()}};
}

class VerifyTest : public MerchantScreenFixture {
  protected:
    VerifyTest() : MerchantScreenFixture({.user = "88", .credential = "CRED-9"}) {}
    // Without start parameters the screen opens as "register_sign"; the redo test relies on this.
    std::shared_ptr<VerifyViewController> open(ns::Dictionary state, ns::Dictionary start = {}) {
        Global::setUserInfoFlagDict(ns::Value(std::move(state)));
        if (start.empty()) start = ns::Dictionary{{"@验证类型", "register_sign"}};
        auto screen = std::make_shared<VerifyViewController>();
        screen->setParamDict(std::move(start));
        push(screen);
        return screen;
    }
    // Makes a hidden label comparable with text, so a table row can expect hiding and an empty but
    // visible label as different things.
    static std::string shown(ui::Label* l) { return l->isHidden() ? "<hidden>" : l->text(); }
};

// The signature is looked at first: with both flags at "-1" its reason and times are shown and the
// button offers signing again. The photo's failure appears once the signature is "1". A failed
// signature with photos at "0" gives the bare reason, without the "失败原因:" in front. Flags of "0/0"
// fall back to pending with an empty time.
TEST_F(VerifyTest, TheStateFollowsTheFlags) {
    using Titles = std::vector<std::string>;
    const struct {
        const char *s, *p;
        int status;
        const char *top, *bottom, *body1, *body2;
        Titles buttons;
    } cases[] = {
        {"10", "0", 2, "您提交的信息正在审核中...", "您的资料将会在5分钟之内审核完毕",
         "提交时间：S-提交", "", Titles{"刷新审核结果", "完成"}},
        {"1", "10", 2, "您提交的信息正在审核中...", "您的资料将会在5分钟之内审核完毕",
         "提交时间：P-提交", "", Titles{"刷新审核结果", "完成"}},
        {"1", "-1", 1, "您的资料未通过审核!", "失败原因:照片模糊", "提交时间：P-提交",
         "审核时间：P-审核", Titles{"重新拍照", "完成"}},
        {"-1", "-1", 1, "您的资料未通过审核!", "失败原因:签名不清", "提交时间：S-提交",
         "审核时间：S-审核", Titles{"重新签字", "完成"}},
        {"-1", "0", 1, "您的资料未通过审核!", "签名不清", "提交时间：S-提交", "审核时间：S-审核",
         Titles{"重新签字", "完成"}},
        {"1", "1", 0, "<hidden>", "<hidden>", "", "<hidden>", Titles{"注册完成"}},
        // Flags that match no state: pending, never passed.
        {"0", "0", 2, "您提交的信息正在审核中...", "您的资料将会在5分钟之内审核完毕", "提交时间：",
         "", Titles{"刷新审核结果", "完成"}},
    };
    for (const auto& c : cases) {
        auto s = open(flags(c.s, c.p));
        const std::string at = std::string(c.s) + "/" + c.p;
        EXPECT_EQ(s->gVerifyStatus(), c.status) << at;
        EXPECT_EQ(shown(s->headLblTop()), c.top) << at;
        EXPECT_EQ(shown(s->headLblBottom()), c.bottom) << at;
        EXPECT_EQ(shown(s->bodyLbl1()), c.body1) << at;
        EXPECT_EQ(shown(s->bodyLbl2()), c.body2) << at;
        EXPECT_EQ(s->buttonTitles(), c.buttons) << at;
        EXPECT_EQ(s->succView()->isHidden(), c.status != 0) << at;
        if (c.status == 0) {
            EXPECT_EQ(shown(s->headLblCenter()), "您的资料已通过审核!");
            EXPECT_EQ(s->succRightLbl1()->text(), "50000元");
            // The limit is null in the flags, so the unit is left standing alone instead of the
            // word null or a zero.
            EXPECT_EQ(s->succRightLbl2()->text(), "元");
            driver_.saveScreenshot("merchant-verify-passed");
        }
        if (c.status == 1 && std::string(c.s) == "1")
            driver_.saveScreenshot("merchant-verify-failed");
        ASSERT_TRUE(s->headImgeView()->image()) << at;
        // Takes the finished screen off the stack, so that the next case doesn't pile up on it.
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
}

// Both flags say rejected, yet the first drawing shows waiting, because "isReadUserInfoFlagDict"
// is "NO" and the submission time comes from the parameters. The second drawing reads the flags
// and shows the failure.
TEST_F(VerifyTest, JustSubmittedShowsWaitingOnceThenRefreshGoesByTheFlags) {
    server_.on("查询审核状态", [](const testsupport::PlatformRequest&) {
        ns::Dictionary answer{{"@返回接口类型", "查询审核状态"}, {"@请求响应码", "0000"}};
        answer.set("@@结果集1", ns::Array{ns::Value(flags("1", "1"))});
        return testsupport::PlatformReply::json(answer);
    });
    auto s = open(flags("-1", "-1"), ns::Dictionary{{"@验证类型", "pandu_improve"},
                                                    {"isReadUserInfoFlagDict", "NO"},
                                                    {"提交时间", "2026-12-29 05:40"}});
    EXPECT_EQ(s->gVerifyStatus(), VerifyViewController::kUnderReview);
    EXPECT_EQ(s->bodyLbl1()->text(), "提交时间：2026-12-29 05:40");
    EXPECT_EQ(s->buttonTitles(), (std::vector<std::string>{"刷新审核结果", "完成"}));
    driver_.saveScreenshot("merchant-verify-waiting");
    // Spent: a redraw goes by the flags.
    s->drawView();
    EXPECT_EQ(s->gVerifyStatus(), VerifyViewController::kFailed);

    s->refreshAction();
    const ns::Dictionary req = sent("查询审核状态");
    // The key order is part of what is compared.
    EXPECT_EQ(keysOf(req, 6), (std::vector<std::string>{"type", "@验证类型", "@用户编号",
                                                        "@访问凭证", "@@结果集1", "schema"}));
    EXPECT_EQ(req["@验证类型"].str(), "pandu_improve");
    EXPECT_EQ(req["@用户编号"].str(), "88");
    EXPECT_EQ(req["@访问凭证"].str(), "CRED-9");
    // refreshAction returns before the answer is there; the status changes when the new flags have
    // been stored and drawn.
    ASSERT_TRUE(waitFor([&] { return s->gVerifyStatus() == VerifyViewController::kPassed; }));
    EXPECT_EQ(s->buttonTitles(), (std::vector<std::string>{"注册完成"}));
    // The redraw must take away the failed state's button, not add the new one beside it.
    EXPECT_EQ(driver_.findByText("重新签字"), nullptr);
    EXPECT_FALSE(s->succView()->isHidden());

    ASSERT_TRUE(driver_.tapText("注册完成"));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
}

// Neither a refusal nor a successful answer without rows may be read as a new state: the screen
// stays under review, and the refusal also shows the platform's text.
TEST_F(VerifyTest, ARefusedOrEmptyRefreshKeepsTheState) {
    server_.on("查询审核状态",
               ns::Dictionary{{"@请求响应码", "0003"}, {"@请求响应描述", "查询失败"}});
    auto s = open(flags("10", "0"));
    s->refreshAction();
    EXPECT_EQ(takeAlert(), "查询失败");
    EXPECT_EQ(s->gVerifyStatus(), VerifyViewController::kUnderReview);

    server_.on("查询审核状态", ns::Dictionary{{"@@结果集1", ns::Array{}}});
    s->refreshAction();
    // Makes sure the second request went out; the events are then processed so that its empty
    // answer has been handled before the buttons are checked.
    sent("查询审核状态", 2);
    driver_.processEvents();
    EXPECT_EQ(s->buttonTitles(), (std::vector<std::string>{"刷新审核结果", "完成"}));
}

TEST_F(VerifyTest, TheRedoButtonsOpenTheSignatureThePhotosAndTheLogin) {
    auto s = open(flags("1", "-1"));
    ASSERT_TRUE(driver_.tapText("重新拍照"));
    ASSERT_TRUE(waitForTop<photos::UploadImageViewController>());
    auto* upload = top<photos::UploadImageViewController>();
    EXPECT_EQ(upload->infoTakeTypeArray(), (ns::Array{ns::Value(3), ns::Value(4), ns::Value(2)}));
    // The back of the card is the second title, and the first error message tells the user to
    // shoot the front before it, so the three arrays have to keep the same order.
    EXPECT_EQ(upload->infoTitleArray()[1].str(), "点击拍摄二代身份证反面");
    EXPECT_EQ(upload->infoErrorArray()[0].str(), "请先拍摄二代身份证正面");
    // The photo screen is given its own verification type, although this screen was opened with
    // "register_sign".
    EXPECT_EQ(upload->paramDict().get("@验证类型").str(), "pandu_improve");
    nav_->popToRootViewControllerAnimated(false);
    driver_.processEvents();

    auto again = open(flags("-1", "-1"));
    ASSERT_TRUE(driver_.tapText("重新签字"));
    ASSERT_TRUE(top<RegistSignViewController>());
    EXPECT_FALSE(top<RegistSignViewController>()->onImproveRoad());
    // Goes back to the review screen below the signature, whose "完成" button is tapped next.
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();

    auto login = std::make_shared<ui::ViewController>();
    // The registered factory hands out this one prepared controller, so the check below can
    // compare pointers instead of building the real login screen.
    core::ScreenRegistry::set(core::ScreenName::Login,
                              [login](const ns::Dictionary&) { return login; });
    ASSERT_TRUE(driver_.tapText("完成"));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == login; }));
}

}  // namespace
