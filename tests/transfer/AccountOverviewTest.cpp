/*
 * Opens the account screen against a scripted server and checks the request it sends, the rows it
 * lists and the alerts it raises. Each test sets the server's reply before opening the screen,
 * then waits for a list or an alert before looking at anything.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/model/KVModels.h"
#include "platform/uikit/AlertView.h"
#include "tests/support/screens/MerchantScreenFixture.h"
#include "transfer/AccountViewController.h"

using namespace transfer;

namespace {

class AccountOverviewTest : public testsupport::MerchantScreenFixture {
  protected:
    AccountViewController* open() {
        auto screen = std::make_shared<AccountViewController>();
        push(screen);
        // The local shared pointer ends here, so the result is good only while the navigation
        // stack holds the screen.
        return screen.get();
    }
};

TEST_F(AccountOverviewTest, AsksForTheOverviewAndListsItsFieldsAndFirstRows) {
    const ns::Array rows{ns::Value(ns::Dictionary{{"账户类型", "货款账户"}, {"余额", "356.50"}}),
                         ns::Value(ns::Dictionary{{"账户类型", "财富值账户"}, {"余额", "120"}})};
    server_.on("BPOS_商户_账户概览", ns::Dictionary{{"@请求响应描述", "成功"},
                                                    {"@商户名称", "演示商户"},
                                                    {"@账户总额", "476.50"},
                                                    {"@@结果集1", rows},
                                                    {"@@结果集2", ns::Array{}}});
    auto* screen = open();
    ASSERT_TRUE(waitFor([&] { return !screen->listView()->KVArray().empty(); }));
    // Read after the wait, since at(0) throws when no request has been recorded.
    const auto r = server_.requests("BPOS_商户_账户概览").at(0);
    EXPECT_TRUE(r.signatureValid);
    EXPECT_EQ(r.req["@用户编号"].str(), "7");
    EXPECT_EQ(r.req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(r.req["schema"].str(), "oem_personal");

    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& m : screen->listView()->KVArray())
        shown.emplace_back(m->keyText(), m->valueText());
    // The two account fields come first, then the fields of each row in turn: 2 + 2 x 2 = 6 lines.
    // Labels lose the "@" of the reply and gain a colon.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"商户名称：", "演示商户"}, {"账户总额：", "476.50"},     {"账户类型：", "货款账户"},
        {"余额：", "356.50"},       {"账户类型：", "财富值账户"}, {"余额：", "120"}};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(screen->messageLbl()->isHidden());
    EXPECT_NE(driver_.findByText("演示商户"), nullptr);
    // Gives animations time to end before the picture is taken.
    driver_.advance(1);
    driver_.saveScreenshot("funds-account-overview");
}

// A refusal shows the server's own description, while a body that is not a proper reply shows the
// general network message, even with status 200.
TEST_F(AccountOverviewTest, RefusalAndTransportFailureAreTold) {
    server_.on("BPOS_商户_账户概览",
               ns::Dictionary{{"@请求响应码", "0005"}, {"@请求响应描述", "查询失败"}});
    auto* screen = open();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "查询失败");
    EXPECT_TRUE(screen->listView()->KVArray().empty());
    // The first alert and screen go before the second round, so that the next wait cannot be met
    // by the old alert.
    driver_.tapAlertButtonAtIndex(0);
    nav_->popToRootViewControllerAnimated(false);
    server_.on("BPOS_商户_账户概览", [](const testsupport::PlatformRequest&) {
        return testsupport::PlatformReply::text("oops", 200, "text/plain");
    });
    open();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "网络请求失败");
}

}  // namespace
