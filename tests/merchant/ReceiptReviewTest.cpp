/*
 * Checks how CMNVerifyViewController draws a review result and where its buttons lead. open()
 * hands the screen a ready record, so the first drawing needs no scripted server reply; later
 * results arrive through answer() followed by a refresh. buttons() and shown() turn the drawing
 * into plain strings that can be compared with a table. The server's request log grows through a
 * test, so refresh() takes the total number of queries expected so far.
 */
#include <algorithm>

#include "app/ViewController.h"
#include "merchant/CMNVerifyViewController.h"
#include "merchant/ChangeMerchantNameViewController.h"
#include "platform/uikit/Button.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;
using Review = CMNVerifyViewController;
using Titles = std::vector<std::string>;

class ReceiptReviewTest : public MerchantScreenFixture {
  protected:
    ReceiptReviewTest() : MerchantScreenFixture({.user = "88", .credential = "CRED-9"}) {}
    // The record is set before the push, because the screen draws from it as it appears.
    std::shared_ptr<Review> open(ns::Dictionary record) {
        auto screen = std::make_shared<Review>();
        screen->setParamDict(std::move(record));
        push(screen);
        return screen;
    }
    // The buttons directly on the screen's view, top to bottom, as "title/tag".
    static Titles buttons(Review& r) {
        // Plain pointers are enough here: the view keeps owning its buttons and the list does not
        // outlive this call.
        std::vector<ui::Button*> found;
        for (const auto& v : r.view()->subviews())
            if (auto* b = dynamic_cast<ui::Button*>(v.get())) found.push_back(b);
        // Subviews come in the order they were added, which need not be the order on the screen,
        // so the buttons are sorted by their upper edge.
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->frame().y() < b->frame().y(); });
        Titles out;
        for (auto* b : found)
            out.push_back(b->titleForState(ui::ControlStateNormal) + "/" +
                          std::to_string(b->tag()));
        return out;
    }
    // Keeps a hidden label apart from a visible one with no text: the first gives "<hidden>", the
    // second "".
    static std::string shown(ui::Label* l) { return l->isHidden() ? "<hidden>" : l->text(); }
    // Adds the interface name that the screen expects, since it ignores a reply that names another
    // one.
    void answer(ns::Dictionary reply) {
        reply.set("@返回接口类型", Review::kQuery);
        server_.on(Review::kQuery, std::move(reply));
    }
    // n counts the queries since the test began, not those of this call. A logged request may
    // still be waiting for its reply, so the progress view has to be gone as well; a screen
    // without one counts as finished.
    bool refresh(Review& r, std::size_t n) {
        r.refreshAction();
        return waitForRequests(Review::kQuery, n) &&
               waitFor([&] { return !r.HUD() || r.HUD()->isHidden(); });
    }
};

// The result is accepted as text or as a number: "-1" and -1 draw the same page. An unknown "2"
// and a missing result both fall back to the single home button.
TEST_F(ReceiptReviewTest, EachResultDrawsItsTextsAndButtons) {
    const struct {
        ns::Value result;
        const char *top, *bottom, *center, *body;
        Titles buttons;
    } cases[] = {
        {ns::Value("0"), "您提交的信息正在审核中...", "", "<hidden>", "<hidden>",
         Titles{"刷新审核结果/11", "返回首页/31"}},
        {ns::Value("-1"), "您的资料未通过审核!", "失败原因:名称与执照不符", "<hidden>",
         "审核时间：20261228", Titles{"重新修改/21", "返回首页/31"}},
        {ns::Value(-1), "您的资料未通过审核!", "失败原因:名称与执照不符", "<hidden>",
         "审核时间：20261228", Titles{"重新修改/21", "返回首页/31"}},
        {ns::Value("1"), "<hidden>", "<hidden>", "小票名称修改成功!", "<hidden>",
         Titles{"确定/31", "重新修改/21"}},
        // Unknown or missing: nothing drawn, but the way home stays.
        {ns::Value("2"), "", "", "<hidden>", "", Titles{"返回首页/31"}},
        {ns::Value(), "", "", "<hidden>", "", Titles{"返回首页/31"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.stringValue());
        auto s = open(ns::Dictionary{{"@审核结果", c.result},
                                     {"@审核结果描述", "名称与执照不符"},
                                     {"@审核时间", "20261228"}});
        EXPECT_EQ(s->title(), "审核结果");
        EXPECT_EQ(shown(s->headLblTop()), c.top);
        EXPECT_EQ(shown(s->headLblBottom()), c.bottom);
        EXPECT_EQ(shown(s->headLblCenter()), c.center);
        EXPECT_EQ(shown(s->bodyLbl1()), c.body);
        EXPECT_EQ(buttons(*s), c.buttons);
        // The first button 10 points under the body line, the second one button and 10 lower.
        const double first = s->bodyLbl1()->frame().maxY() + 10;
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            // Takes the tag back out of the expected string, 31 from "返回首页/31", to find the view.
            // The place in the list then decides the height: index 0 sits at first, index 1 at
            // first + 50.
            const int tag = std::stoi(c.buttons[i].substr(c.buttons[i].find('/') + 1));
            const ui::Rect f = s->view()->viewWithTag(tag)->frame();
            EXPECT_EQ(f, ui::Rect(10, first + double(i) * 50, 300, 40)) << i;
        }
        if (c.result.stringValue() == "1") driver_.saveScreenshot("merchant-receipt-review-passed");
        nav_->popToRootViewControllerAnimated(false);
        driver_.processEvents();
    }
}

// Runs four queries in a row on one screen: a refusal, an unknown result, a server error and a
// reply for another interface. Each step relies on what the one before left on the screen.
TEST_F(ReceiptReviewTest, RefreshAsksAndRedrawsFromTheAnswer) {
    auto s = open(ns::Dictionary{{"@审核结果", "0"}, {"@审核时间", ""}, {"@审核结果描述", ""}});
    driver_.saveScreenshot("merchant-receipt-review");
    answer({{"@审核结果", "-1"},
            {"@审核结果描述", "名称过长"},
            {"@审核时间", "2026-12-28 15:00"},
            {"@旧小票名称", "老店"}});
    ASSERT_TRUE(driver_.tapTag(Review::kRefreshTag));
    const ns::Dictionary req = sent(Review::kQuery);
    EXPECT_EQ(keysOf(req, 11),
              (Titles{"type", "@用户编号", "@访问凭证", "@审核结果", "@审核结果描述", "@审核时间",
                      "@旧小票名称", "@新小票名称", "@照片URL", "@@结果集1", "schema"}));
    EXPECT_EQ(req.get("@用户编号").str(), "88");
    EXPECT_EQ(req.get("@访问凭证").str(), "CRED-9");
    for (const char* key : {"@审核结果", "@审核结果描述", "@审核时间", "@旧小票名称", "@新小票名称",
                            "@照片URL", "@@结果集1"})
        EXPECT_EQ(req.get(key).str(), "?") << key;
    EXPECT_EQ(req.get("schema").str(), "oem_personal");
    // Waits for the new text and not just for the request, which is logged before the screen has
    // redrawn.
    ASSERT_TRUE(waitFor([&] { return s->bodyLbl1()->text() == "审核时间：2026-12-28 15:00"; }));
    EXPECT_EQ(s->headLblBottom()->text(), "失败原因:名称过长");
    EXPECT_EQ(buttons(*s), (Titles{"重新修改/21", "返回首页/31"}));
    driver_.saveScreenshot("merchant-receipt-review-refused");

    // A result the screen does not know keeps the texts and leaves only the way home.
    answer({{"@审核结果", "2"}});
    ASSERT_TRUE(refresh(*s, 2));
    EXPECT_EQ(buttons(*s), (Titles{"返回首页/31"}));
    EXPECT_EQ(shown(s->headLblBottom()), "失败原因:名称过长");
    EXPECT_EQ(shown(s->bodyLbl1()), "审核时间：2026-12-28 15:00");

    // Refused: the server's words, the drawing stays; another interface is ignored.
    server_.on(Review::kQuery,
               ns::Dictionary{{"@请求响应码", "3001"}, {"@请求响应描述", "查询失败"}});
    // This is the third query. It goes without refresh() because its alert has to be read and
    // closed, and it is the reason why the next call expects 4.
    s->refreshAction();
    EXPECT_EQ(takeAlert(), "查询失败");
    EXPECT_EQ(buttons(*s), (Titles{"返回首页/31"}));
    // Registered directly, since answer() would overwrite the foreign interface name that this
    // step is about.
    server_.on(Review::kQuery, ns::Dictionary{{"@返回接口类型", "别的接口"}, {"@审核结果", "1"}});
    ASSERT_TRUE(refresh(*s, 4));
    driver_.processEvents();
    EXPECT_EQ(buttons(*s), (Titles{"返回首页/31"}));
    // The "2" of the second answer is still there, so the ignored reply with "1" did not reach the
    // record either.
    EXPECT_EQ(s->paramDict().get("@审核结果").str(), "2");
}

TEST_F(ReceiptReviewTest, ChangeAgainHandsTheOldNameOnUnchanged) {
    for (const ns::Value& name : {ns::Value("老店"), ns::Value::null()}) {
        SCOPED_TRACE(name.stringValue());
        auto s = open(ns::Dictionary{{"@审核结果", "-1"}, {"@旧小票名称", name}});
        ASSERT_TRUE(driver_.tapTag(Review::kChangeAgainTag));
        ASSERT_TRUE(waitForTop<ChangeMerchantNameViewController>());
        // Compares the ns::Value itself, so a null name has to arrive as null and not as an empty
        // string.
        EXPECT_EQ(top<ChangeMerchantNameViewController>()->oldMerchantName(), name);
        nav_->popToRootViewControllerAnimated(false);
        driver_.processEvents();
    }
}

// The stack holds just the root and the review, so neither the tap nor the direct call finds a
// home screen to return to.
TEST_F(ReceiptReviewTest, WithoutAHomeScreenTheButtonsStayAndTheFlagIsNotSet) {
    auto s = open(ns::Dictionary{{"@审核结果", "1"}});
    ASSERT_TRUE(driver_.tapTag(Review::kHomeTag));  // "确定"
    s->btnOkAction();
    driver_.processEvents();
    EXPECT_EQ(top<Review>(), s.get());
    EXPECT_FALSE(Global::getIsDisplayTradeListIcon());
}

// Over the real home screen: "确定" sets the flag that makes the home screen refresh once more
// as it comes back (it clears the flag then); "返回首页" only goes back.
TEST_F(ReceiptReviewTest, BackToTheHomeScreen) {
    // Registered before the push, as the home screen asks for this as soon as it opens.
    server_.on("BPOS_商户_刷新首页", ns::Dictionary{{"@@结果集1", ns::Array{}}});
    auto home = std::make_shared<app::ViewController>();
    push(home);
    const struct {
        const char* result;
        std::size_t refreshes;
    } cases[] = {{"1", 2}, {"0", 1}, {"-1", 1}};
    // Coming back refreshes the home screen once in each case. Only "1" sets the flag, which adds
    // the second refresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Lets the home screen finish its previous refresh, so that no late request lands in the
        // log after it has been cleared.
        ASSERT_TRUE(waitFor([&] { return !home->HUD() || home->HUD()->isHidden(); }));
        open(ns::Dictionary{{"@审核结果", c.result}});
        // Cleared after the review has opened and before the tap, so the count covers the way back
        // alone.
        server_.clearRequests();
        ASSERT_TRUE(driver_.tapTag(Review::kHomeTag));
        ASSERT_TRUE(waitFor([&] { return top<app::ViewController>() == home.get(); }));
        ASSERT_TRUE(waitForRequests("BPOS_商户_刷新首页", c.refreshes));
        EXPECT_FALSE(Global::getIsDisplayTradeListIcon());
    }
}

}  // namespace

// A refusal reason of several lines pushes the time line and the buttons down: nothing of the
// screen overlaps (the driver's layout check runs with the screenshot).
TEST_F(ReceiptReviewTest, ALongRefusalReasonKeepsClearOfTheTimeLine) {
    // Starts from an empty record, so the long text arrives by refresh and has to move a page that
    // is already laid out.
    auto s = open({});
    answer(
        {{"@审核结果", "-1"},
         {"@审核结果描述",
          "您提交的小票名称与营业执照上的名称不一致，且门头照片无法看清店铺名称，"
          "请按照营业执照名称或门头名称重新填写，格式为地区加名称加主营业务，并重新拍摄门头照片"},
         {"@审核时间", "2026-12-28 15:00"},
         {"@旧小票名称", "老店"}});
    ASSERT_TRUE(refresh(*s, 1));
    ASSERT_TRUE(waitFor([&] { return s->bodyLbl1()->text() == "审核时间：2026-12-28 15:00"; }));
    const ui::Rect reason = s->headLblBottom()->frame();
    EXPECT_GE(s->bodyLbl1()->frame().y(), reason.maxY());
    driver_.saveScreenshot("merchant-receipt-review-long-reason");
    // front() on an empty list would be undefined, but the streamed part is evaluated only when
    // the check fails, and then the list has an entry.
    EXPECT_TRUE(driver_.layoutProblems().empty()) << driver_.layoutProblems().front().describe();
}
