/*
 * Tests the screens that show a web page, the about text and the share pages. openWealth()
 * registers an address as the server's reply and pushes the web screen, which requests that
 * address and loads it; backHome() then waits until the screen has closed itself and root_ is on
 * top. The about test instead compares the layouts of two screens given texts of different length.
 */
#include "platform/foundation/Settings.h"
#include "records/AboutUsViewController.h"
#include "records/ConcernUsViewController.h"
#include "records/FXViewController.h"
#include "records/KRWebViewViewController.h"
#include "tests/records_account/AccountFixture.h"

using namespace records;

namespace {

using accounttest::AccountFixture;

class WebPagesTest : public AccountFixture {
  protected:
    // The address travels in the @密文 field of the reply, which has to be registered before the
    // push because the screen asks for it on its own.
    std::shared_ptr<KRWebViewViewController> openWealth(const std::string& address) {
        server_.on(KRWebViewViewController::kInterface, ns::Dictionary{{"@密文", address}});
        auto screen = std::make_shared<KRWebViewViewController>();
        push(screen);
        return screen;
    }
    bool backHome() {
        return waitFor([&] { return nav_->topViewController() == root_; }, 30);
    }
};

TEST_F(WebPagesTest, WealthPageOpensTheGivenAddressAndClosesOnBackurl) {
    // The page clicks its own link after 300 ms, which leaves time for the address to be seen
    // first. The link's address ends in "backurl".
    server_.servePage("/wealth.html",
                      "<html><body><p>理财</p><a id='b' href='/done?to=backurl'>返回</a>"
                      "<script>setTimeout(function(){document.getElementById('b').click();},"
                      "300);</script></body></html>");
    auto screen = openWealth(server_.url("/wealth.html"));
    EXPECT_TRUE(nav_->isNavigationBarHidden());
    ASSERT_TRUE(waitForRequests(KRWebViewViewController::kInterface, 1));
    const auto r = server_.requests(KRWebViewViewController::kInterface)[0].req;
    EXPECT_EQ(r["@用户编号"].str(), "7");
    EXPECT_EQ(r["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(r["@密文"].str(), "?");
    ASSERT_TRUE(waitFor(
        [&] { return screen->myWebView()->currentURL() == server_.url("/wealth.html"); }, 30));
    driver_.saveScreenshot("records-wealth-page");
    // The page's own link to the "backurl" address closes the screen and is not followed.
    ASSERT_TRUE(backHome());
    // The screen hid the bar for itself and has to bring it back on closing.
    EXPECT_FALSE(nav_->isNavigationBarHidden());
    // A refused navigation must not reach the server, so no request for /done may be on record.
    for (const auto& q : server_.requests()) EXPECT_EQ(q.path.find("/done"), std::string::npos);
}

TEST_F(WebPagesTest, OnlyAnAddressEndingInBackurlIsRefused) {
    auto screen = std::make_shared<KRWebViewViewController>();
    // The reply succeeds but holds no address, so no page load gets in the way of the direct calls
    // below.
    server_.on(KRWebViewViewController::kInterface, ns::Dictionary{{"@请求响应码", "0000"}});
    push(screen);
    // Only the end of the address counts: "/a?backurl=1" contains the word but ends in "=1" and is
    // let through, while "/a?next=backurl" is refused and closes the screen.
    const ui::URLRequest stays{server_.url("/a?backurl=1")};
    EXPECT_TRUE(
        screen->webView(screen->myWebView(), stays, ui::WebViewNavigationType::LinkClicked));
    EXPECT_EQ(nav_->topViewController(), screen);
    const ui::URLRequest leaves{server_.url("/a?next=backurl")};
    EXPECT_FALSE(
        screen->webView(screen->myWebView(), leaves, ui::WebViewNavigationType::LinkClicked));
    EXPECT_TRUE(backHome());
}

TEST_F(WebPagesTest, FailuresAlertAndClose) {
    // A page that cannot be reached.
    openWealth("http://127.0.0.1:1/");
    EXPECT_EQ(takeAlert(), KRWebViewViewController::kFailedText);
    EXPECT_TRUE(backHome());

    // A refused address request shows the server's text and keeps the empty page.
    server_.on(KRWebViewViewController::kInterface,
               ns::Dictionary{{"@请求响应码", "5001"}, {"@请求响应描述", "暂不可用"}});
    // Built by hand, since openWealth() would register its own reply over the refusal.
    auto screen = std::make_shared<KRWebViewViewController>();
    push(screen);
    EXPECT_EQ(takeAlert(), "暂不可用");
    EXPECT_EQ(nav_->topViewController(), screen);
}

TEST_F(WebPagesTest, AboutPageGrowsWithItsIntroduction) {
    auto shortOne = std::make_shared<AboutUsViewController>();
    shortOne->setTexts("        一段。", "公司 2012-2026\nAll Rights Reserved.");
    push(shortOne);
    EXPECT_EQ(shortOne->versionLabel()->text(), ns::Settings::shared().string("requestVersionNo"));
    // These positions are the baseline for the longer text and are read once the push has laid the
    // screen out.
    const double shortTop = shortOne->rightsLabel()->frame().y();
    const double shortHeight = shortOne->scrollView()->contentSize().height;
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();

    auto longOne = std::make_shared<AboutUsViewController>();
    // The breaks here are a backslash and an "n", two characters each, which the screen must turn
    // into real line breaks: one paragraph becomes three.
    longOne->setTexts("        一段。\\n        二段。\\n        三段。", "公司");
    push(longOne);
    EXPECT_EQ(longOne->introductionLabel()->text(),
              "        一段。\n        二段。\n        三段。");
    // shortOne still holds the popped screen, so its label can be measured here.
    const double grown = longOne->introductionLabel()->frame().height() -
                         shortOne->introductionLabel()->frame().height();
    EXPECT_GT(grown, 0);
    // The growth of the introduction must move the rights label and lengthen the content by
    // exactly the same amount. The rights texts differ too, and that must not affect either
    // figure.
    EXPECT_DOUBLE_EQ(longOne->rightsLabel()->frame().y() - shortTop, grown);
    EXPECT_DOUBLE_EQ(longOne->scrollView()->contentSize().height - shortHeight, grown);
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();

    // The bundle's texts.
    auto about = std::make_shared<AboutUsViewController>();
    push(about);
    // The bundled text must contain real line breaks and no leftover backslash sequence.
    EXPECT_NE(about->introductionLabel()->text().find('\n'), std::string::npos);
    EXPECT_EQ(about->introductionLabel()->text().find("\\n"), std::string::npos);
    driver_.saveScreenshot("records-about");
}

TEST_F(WebPagesTest, SharePagesGoBack) {
    for (ui::ViewControllerPtr page :
         {ui::ViewControllerPtr(std::make_shared<ConcernUsViewController>()),
          ui::ViewControllerPtr(std::make_shared<FXViewController>())}) {
        push(page);
        EXPECT_TRUE(driver_.findByText("分享给好友"));
        ASSERT_TRUE(driver_.tapText("返回"));
        EXPECT_TRUE(backHome());
    }
    // The loop ended back at root_, so a page is pushed again for the picture.
    push(std::make_shared<FXViewController>());
    driver_.saveScreenshot("records-share");
}

}  // namespace
