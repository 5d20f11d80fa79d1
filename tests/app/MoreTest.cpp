#include "app/LoginViewController.h"
#include "app/MoreHomeViewController.h"
#include "payment/WebForPluginViewViewController.h"
#include "reader/screens/BangDingPOSViewController.h"
#include "reader/screens/POSManageViewController.h"
#include "records/AboutUsViewController.h"
#include "records/FXViewController.h"
#include "records/UpdatePwdViewController.h"
#include "tests/app/AppTestSupport.h"

using namespace app;
using namespace core;
using namespace payment;
using namespace reader;
using namespace records;

namespace {

using apptest::AppFixture;

class MoreTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        logIn();
        // A login screen pushed later sends no version check.
        Global::setWebAddressArray(ns::Value(ns::Dictionary{{"常见问题地址3", "https://faq"}}));
        root_ = std::make_shared<ui::ViewController>();
        showAtRoot(root_);
        more_ = std::make_shared<MoreHomeViewController>();
        nav_->pushViewController(more_, false);
        driver_.processEvents();
    }
    void releaseScreens() override {
        more_.reset();
        nav_.reset();
        root_.reset();
    }
    void tapButton(int tag) {
        ASSERT_TRUE(driver_.tap(driver_.findByTag(tag, more_->view().get())));
    }
    void back() {
        nav_->popToViewController(more_.get(), false);
        driver_.processEvents();
    }

    std::shared_ptr<MoreHomeViewController> more_;
};

TEST_F(MoreTest, ButtonsOpenTheirScreensAndOtherTagsDoNothing) {
    EXPECT_EQ(nav_->navigationBar()->shownTitle(), "更多");
    tapButton(1);
    auto* web = front<WebForPluginViewViewController>();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->navName(), "常见问题");
    back();
    tapButton(3);
    EXPECT_TRUE(front<UpdatePwdViewController>());
    back();
    tapButton(5);
    EXPECT_TRUE(front<AboutUsViewController>());
    back();
    tapButton(6);
    EXPECT_TRUE(front<FXViewController>());
    back();
    tapButton(2);  // the hot line asks before handing the number over
    ASSERT_NE(driver_.currentAlert(), nullptr);
    ASSERT_TRUE(driver_.tapAlertButtonAtIndex(1));
    EXPECT_EQ(ui::Application::sharedApplication().openedURLs().back(), "tel:4008008000");
    for (int tag : {8, 9, 10, 12, 15, 20}) {
        ui::Button other;
        other.setTag(tag);
        more_->btnAction(&other);
        EXPECT_EQ(front<MoreHomeViewController>(), more_.get()) << tag;
        EXPECT_EQ(driver_.currentAlert(), nullptr) << tag;
    }
}

TEST_F(MoreTest, LogoutAndAccountChangePushALoginScreenOnTop) {
    for (int tag : {11, 21}) {
        SCOPED_TRACE(tag);
        Global::setUserGid("10001");
        tapButton(tag);
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->message(), tag == 11 ? "是否退出登录" : "是否要更换账户");
        ASSERT_TRUE(driver_.tapAlertButton("取消"));
        EXPECT_EQ(Global::getUserGid(), "10001");
        tapButton(tag);
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        ASSERT_TRUE(waitForFront<LoginViewController>());
        EXPECT_EQ(Global::getUserGid(), "");
        EXPECT_EQ(Global::getLoginFlag(), "");
        // The old stack stays below the new login screen.
        const auto stack = nav_->viewControllers();
        ASSERT_EQ(stack.size(), 3u);
        EXPECT_EQ(stack[1], more_);
        back();
    }
}

TEST_F(MoreTest, VersionAnswerOpensTheAnswersAddress) {
    server_.on("版本号检查更新",
               ns::Dictionary{{"@是否新版本", "0"},
                              {"@是否强制更新", "1"},
                              {"@描述", "必须更新"},
                              {"@下载地址", "https://apps.tolvane.example/new.pkg"}});
    tapButton(4);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->tag(), VersionCheck::kForcedUpdateAlertTag);
    auto& opened = ui::Application::sharedApplication().openedURLs();
    const std::size_t before = opened.size();
    ASSERT_TRUE(driver_.tapAlertButton("更新"));
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), "https://apps.tolvane.example/new.pkg");
    EXPECT_EQ(exitStatus_, 0);
}

TEST_F(MoreTest, ARefusedOrUpToDateCheckOnlySaysSo) {
    const struct {
        ns::Dictionary answer;
        const char* message;
    } cases[] = {
        {{{"@请求响应码", "9001"}, {"@请求响应描述", "检查失败"}}, "检查失败"},
        {{{"@是否新版本", "1"}, {"@是否强制更新", "1"}}, "当前为最新版本"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        server_.on("版本号检查更新", c.answer);
        tapButton(4);
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        EXPECT_EQ(driver_.currentAlert()->message(), c.message);
        ASSERT_EQ(driver_.currentAlert()->numberOfButtons(), 1);
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        EXPECT_FALSE(exitStatus_);  // unlike the login and home screens, the page stays
        EXPECT_EQ(front<MoreHomeViewController>(), more_.get());
    }
}

TEST_F(MoreTest, BindingAnswersOpenTheTerminalScreens) {
    server_.on("NPOS_用户绑定", ns::Dictionary{{"@绑定个数", "0"}});
    tapButton(7);
    ASSERT_TRUE(waitForFront<BangDingPOSViewController>());
    EXPECT_EQ(front<BangDingPOSViewController>()->BJFlag(), "B");
    back();
    const ns::Array rows{ns::Value(ns::Dictionary{{"设备号", "T1"}})};
    server_.on("NPOS_用户绑定", ns::Dictionary{{"@绑定个数", "1"}, {"@@结果集1", rows}});
    tapButton(7);
    ASSERT_TRUE(waitForFront<POSManageViewController>());
    EXPECT_EQ(front<POSManageViewController>()->posArray(), ns::Value(rows));
}

TEST_F(MoreTest, SessionExpiryPushesALoginScreenWithoutClearingTheSession) {
    server_.on("NPOS_用户绑定",
               ns::Dictionary{{"@请求响应码", "0019"}, {"@请求响应描述", "登录超时，请重新登录"}});
    tapButton(7);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->tag(), UIViewControllerForTVP::kSessionExpiredAlertTag);
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    ASSERT_TRUE(waitForFront<LoginViewController>());
    EXPECT_EQ(Global::getUserGid(), "10001");
}

}  // namespace
