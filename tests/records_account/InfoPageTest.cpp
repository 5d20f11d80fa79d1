/*
 * Loads pages from the local server into the web screen and checks which address a type leads to,
 * how the submit button moves from the agreement to the notice and on to the form, and how going
 * back works. Pages are served before the screen is pushed, since pushing starts the load. Loading
 * is asynchronous, so the tests wait for the address to change before they go on.
 */
#include "core/screens/ScreenRegistry.h"
#include "records/WebViewViewController.h"
#include "tests/records_account/AccountFixture.h"

using namespace records;

namespace {

using accounttest::AccountFixture;

class InfoPageTest : public AccountFixture {
  protected:
    // The plug-in source is static and would carry over into the next test. The base teardown must
    // still be called, as this override replaces it.
    void TearDown() override {
        WebViewViewController::setPluginParamsSource({});
        AccountFixture::TearDown();
    }
    // Compares full addresses and allows 30 seconds, more than the fixture's default of 20.
    bool showing(WebViewViewController& page, const std::string& path) {
        return waitFor([&] { return page.webView()->currentURL() == server_.url(path); }, 30);
    }
};

TEST_F(InfoPageTest, AddressesByType) {
    const std::string base = WebViewViewController::webBase();
    EXPECT_EQ(base, server_.url("/"));
    const std::vector<std::pair<int, std::string>> table = {
        {0, "business/gxq/transferNoticel.html"},
        {1, ""},
        {2, "business/agreementAccount.html"},
        {3, "business/agreementAccount.html"},
        {4, "business/transfer.html"},
        {5, "business/CreditCardPayments.html"},
        {6, ""}};
    // The base already ends in a slash, so the paths have none in front. Types 1 and 6 give an
    // empty address, not the bare base.
    for (const auto& [type, path] : table)
        EXPECT_EQ(WebViewViewController::pageURL(type), path.empty() ? "" : base + path) << type;
    auto plain = std::make_shared<WebViewViewController>();
    EXPECT_EQ(plain->navName(), "介绍");
    EXPECT_EQ(plain->type(), 0);
}

TEST_F(InfoPageTest, AgreementPageTurnsIntoTheNoticeThenOpensTheForm) {
    server_.servePage("/business/agreementAccount.html", "<p>协议账户介绍</p>");
    server_.servePage("/business/agreementAccountNotice.html", "<p>须知</p>");
    ns::Dictionary given;
    auto form = std::make_shared<ui::ViewController>();
    core::ScreenRegistry::set(core::ScreenName::AddPayee, [&](const ns::Dictionary& d) {
        given = d;
        return form;
    });
    // Supplies the title "关闭" for the left button, which is looked for once the page is up.
    WebViewViewController::setPluginParamsSource([] {
        return ns::Value(ns::Dictionary{{"navBtns", ns::Dictionary{{"leftBtn", "关闭"}}}});
    });
    auto page = std::make_shared<WebViewViewController>("添加转账协议账户", 2);
    // The screen does not use this number itself here; it must reach the form at the end
    // unchanged.
    page->setDInfoDict(ns::Dictionary{{"number", "RD-1"}});
    push(page);
    ASSERT_TRUE(showing(*page, "/business/agreementAccount.html"));
    ASSERT_NE(page->submitButton(), nullptr);
    EXPECT_EQ(page->submitButton()->currentTitle(), "立即添加协议账户");
    EXPECT_TRUE(driver_.findByText("关闭"));
    // The address can match before the content is there, so the text is awaited separately.
    ASSERT_TRUE(waitFor(
        [&] { return page->webView()->pageText().find("协议账户介绍") != std::string::npos; }, 30));
    // The condition is never true, so this runs the driver for the full second before the picture
    // is taken.
    driver_.runUntil([] { return false; }, 1.0);
    driver_.saveScreenshot("records-agreement-page");
    ASSERT_TRUE(driver_.tap(page->submitButton()));
    // The first tap stays on the same screen and changes its type from 2 to 3. The notice has its
    // own address, because pageURL(3) still gives the agreement page.
    EXPECT_EQ(page->type(), 3);
    EXPECT_EQ(page->title(), WebViewViewController::kNoticeTitle);
    EXPECT_EQ(page->submitButton()->currentTitle(), "我已阅读并同意此内容");
    ASSERT_TRUE(showing(*page, "/business/agreementAccountNotice.html"));
    ASSERT_TRUE(driver_.tap(page->submitButton()));
    EXPECT_EQ(nav_->topViewController(), form);
    // The second tap opens the registered form and hands it the dictionary set at the start.
    EXPECT_EQ(given.get("number").str(), "RD-1");
}

TEST_F(InfoPageTest, BackGoesThroughThePageHistoryAndFailuresStopTheIndicator) {
    server_.servePage("/business/transfer.html", "<a id='n' href='/next.html'>下一页</a>");
    server_.servePage("/next.html", "<p>下一页</p>");
    auto page = std::make_shared<WebViewViewController>("转账帮助", 4);
    push(page);
    ASSERT_TRUE(showing(*page, "/business/transfer.html"));
    // The help page of type 4 has nothing to agree to, so no button is made.
    EXPECT_EQ(page->submitButton(), nullptr);
    page->webView()->loadRequest(ui::URLRequest::requestWithURL(server_.url("/next.html")));
    ASSERT_TRUE(showing(*page, "/next.html"));
    // The back history is awaited on its own, because the next step depends on it and not just on
    // the address.
    ASSERT_TRUE(waitFor([&] { return page->webView()->canGoBack(); }));
    page->navBarLeftAction();
    ASSERT_TRUE(showing(*page, "/business/transfer.html"));
    // While there is page history, back moves within the web view and the screen stays on the
    // stack.
    EXPECT_EQ(nav_->topViewController(), page);

    page->webView()->loadRequest(ui::URLRequest::requestWithURL("http://127.0.0.1:1/"));
    EXPECT_EQ(takeAlert(), "网络连接失败");
    // A failed load must stop the indicator as well as raise the alert.
    EXPECT_FALSE(page->activity()->isAnimating());
    // The plug-in's titled button behaves as the back button.
    while (page->webView()->canGoBack()) {
        // Each press is expected to use up one step of history; the loop ends early if the screen
        // has already left the stack.
        page->navBarLeftBtnForTVPAction();
        driver_.advance(0.5);
        driver_.processEvents();
        if (nav_->topViewController() != page) break;
    }
    // With no history left, the same button pops the screen and the root shows again.
    page->navBarLeftBtnForTVPAction();
    EXPECT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
}

}  // namespace
