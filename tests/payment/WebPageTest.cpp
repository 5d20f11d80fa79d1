#include <gtest/gtest.h>

#include "core/session/Global.h"
#include "payment/WebForPluginViewViewController.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;

namespace {

class WebPageTest : public testsupport::MerchantScreenFixture {
  protected:
    WebPageTest()
        : MerchantScreenFixture(
              {.scheme = testsupport::PlatformDouble::Scheme::Http, .loggedIn = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        server_.servePage("/faq",
                          "<html><head><title>FAQ</title></head><body>"
                          "<a href=\"/faq2\">more</a></body></html>");
        server_.servePage("/faq2", "<html><head><title>FAQ2</title></head><body>2</body></html>");
    }
};

TEST_F(WebPageTest, FaqPageLoadsTheTableAddressAndBackWalksTheHistoryFirst) {
    std::string escaped;
    for (char c : server_.url("/faq")) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    Global::setWebAddressArray(ns::Dictionary{{"常见问题地址3", escaped}});
    auto page = std::make_shared<WebForPluginViewViewController>("常见问题", 0);
    EXPECT_EQ(page->address(), server_.url("/faq"));
    nav_->pushViewController(page, false);
    ASSERT_TRUE(waitFor([&] { return page->webView()->pageTitle() == "FAQ"; }));
    EXPECT_FALSE(page->activity()->isAnimating());
    page->webView()->clickLink("/faq2");
    ASSERT_TRUE(waitFor([&] { return page->webView()->pageTitle() == "FAQ2"; }));
    page->navBarLeftBtnForTVPAction();
    ASSERT_TRUE(waitFor([&] { return page->webView()->pageTitle() == "FAQ"; }));
    EXPECT_EQ(nav_->topViewController(), page);
    driver_.saveScreenshot("payment-faq");
    page->navBarLeftBtnForTVPAction();
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() != page; }));

    // Another type opens empty.
    EXPECT_EQ(WebForPluginViewViewController("设备管理业务介绍", 1).address(), "");
}

}  // namespace
