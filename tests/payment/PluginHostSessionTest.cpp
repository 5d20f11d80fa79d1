// The plug-in host's card operations carry its merchant's session: against a platform that
// checks it, a host without one is refused at the card check ("0019"), and a host that logged
// in (or was given the session in its settings) gets through to the balance.
#include <algorithm>
#include <string>
#include <vector>

#include "app/PluginScreenTable.h"
#include "core/request/LoginRequest.h"
#include "core/util/CommonUtil.h"
#include "tests/payment/CardRoadFixture.h"
#include "tools/plugin-host/PluginHostViewController.h"

using namespace paymenttest;
using pluginhost::PluginHostViewController;

namespace {

class HostSessionTest : public CardRoadTest {
  protected:
    // The host's sample requests name the reader 12345; this one answers by itself.
    std::string readerName() override { return "VUDAZ_12345"; }
    bool interactiveReader() override { return false; }

    void SetUp() override {
        CardRoadTest::SetUp();
        app::registerReaderChoiceScreens();
        server_.requireSession("10001", "CRED-10001");
        answer("BPOS_登录", ns::Dictionary{{"@返回用户编号", "10001"},
                                           {"@访问凭证", "CRED-10001"},
                                           {"@返回手机号", "13800138000"}});
        answer("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-1"}});
        answer("KPOS_查询余额", ns::Dictionary{{"@银行卡余额", "1024.00"}});
    }
    void TearDown() override {
        host_.reset();
        ns::Settings::shared().remove("hostUserNumber");
        ns::Settings::shared().remove("hostAccessCredential");
        CardRoadTest::TearDown();
    }
    void makeHost() {
        host_ = std::make_shared<PluginHostViewController>();
        showAtRoot(host_);
        driver_.processEvents();
    }
    // The host's balance enquiry on the Bluetooth reader, until the card check is answered.
    void enquire() {
        ASSERT_TRUE(host_->start("mPOSBalance"));
        auto plugin =
            std::dynamic_pointer_cast<ui::NavigationController>(nav_->presentedViewController());
        ASSERT_TRUE(plugin);
        screen_ =
            std::dynamic_pointer_cast<ConnectMPOSViewController>(plugin->viewControllers().front());
        ASSERT_TRUE(screen_);
        ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_刷卡联网").empty(); }));
    }

    std::shared_ptr<PluginHostViewController> host_;
};

TEST_F(HostSessionTest, WithoutASessionTheCardCheckIsRefused) {
    makeHost();
    enquire();
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网")[0];
    EXPECT_EQ(check.req["@用户编号"].str(), "");
    EXPECT_FALSE(waitFor([&] { return !server_.requests("KPOS_查询余额").empty(); }, 60));
    bool shown = false;
    for (auto& [text, seconds] : sim_->displays()) shown |= text == "会话已过期，请重新登录";
    EXPECT_TRUE(shown);
}

TEST_F(HostSessionTest, TheHostLogsInAndItsCardOperationPassesTheSessionCheck) {
    makeHost();
    auto login = host_->showLogin();
    driver_.processEvents();
    ASSERT_EQ(nav_->topViewController(), login);
    login->mobileField()->setText("138 0013 8000");
    login->passwordField()->setText("demo123");
    driver_.tap(login->loginButton());
    ASSERT_TRUE(waitFor([&] { return Global::getUserGid() == "10001"; }));
    const auto sent = server_.requests("BPOS_登录");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].req["@账户名"].str(), "13800138000");
    EXPECT_EQ(sent[0].req["@密码"].str(), core::CommonUtil::md5_sign("demo123"));
    // The common fields follow the login's own, in the login screen's order.
    const std::vector<std::string> own =
        core::loginRequest("", "", core::LoginSchemaAt::AfterType).keys();
    ASSERT_NE(sent[0].req.dictionary(), nullptr);
    std::vector<std::string> keys = sent[0].req.dictionary()->keys();
    keys.resize(std::min(keys.size(), own.size()));
    EXPECT_EQ(keys, own);
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == host_; }));
    EXPECT_EQ(host_->heard().back(), "会话: 用户编号 10001（登录）");

    enquire();
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网")[0];
    EXPECT_EQ(check.req["@用户编号"].str(), "10001");
    EXPECT_EQ(check.req["@访问凭证"].str(), "CRED-10001");
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_查询余额").empty(); }));
    EXPECT_EQ(server_.requests("KPOS_查询余额")[0].req["@访问凭证"].str(), "CRED-10001");
}

TEST_F(HostSessionTest, TheSessionCanComeFromTheSettings) {
    ns::Settings::shared().set("hostUserNumber", ns::Value("10001"));
    ns::Settings::shared().set("hostAccessCredential", ns::Value("CRED-10001"));
    makeHost();
    EXPECT_EQ(host_->heard().front(), "会话: 用户编号 10001（设置）");
    enquire();
    ASSERT_TRUE(waitFor([&] { return !server_.requests("KPOS_查询余额").empty(); }));
    EXPECT_TRUE(server_.requests("BPOS_登录").empty());
}

}  // namespace
