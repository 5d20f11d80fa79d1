/*
 * Tests the application's shell from launch to the first screens: the user information copied on
 * launch, the login that leads to the home screen, and the ways in and out of the limit and review
 * screens. Most tests start a real AppDelegate and drive the stack it creates, while scripted
 * server answers stand in for the platform. Answers are registered before the step that asks for
 * them, and waitFor bridges the time until they arrive. The last tests call the app's helper
 * functions directly: bar image choice, address filter and remembered login.
 */
#include "app/AppDelegate.h"
#include "app/LoginViewController.h"
#include "app/ViewController.h"
#include "merchant/SJVerifyPersonalViewController.h"
#include "merchant/SJVerifyViewController.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/RunLoop.h"
#include "platform/system/Keychain.h"
#include "records/LimitRaiseScreens.h"
#include "records/XSEDViewController.h"
#include "tests/app/AppTestSupport.h"

using namespace app;
using namespace core;

namespace {

using apptest::AppFixture;

std::string userInformationPath() {
    return ns::appendPathComponent(ns::documentsDirectory(), "UserInformation.plist");
}

class AppShellTest : public AppFixture {};

TEST_F(AppShellTest, LaunchCopiesTheUserInformationAndRootsTheStackAtTheLoginScreen) {
    // The file must be absent at first, or a leftover from before would make the copy check below
    // pass without any copy.
    ASSERT_FALSE(ns::fileExists(userInformationPath()));
    auto delegate = std::make_shared<AppDelegate>();
    ASSERT_TRUE(delegate->didFinishLaunching(0, nullptr));

    // Both files are compared as parsed values, so a difference in plist formatting doesn't count.
    const ns::Value copied = ns::Plist::read(userInformationPath());
    EXPECT_EQ(copied, ns::Plist::read(ns::pathForResource("UserInformation", "plist")));
    ASSERT_TRUE(delegate->window());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    auto nav = delegate->navigationController();
    ASSERT_TRUE(nav);
    EXPECT_EQ(delegate->window()->rootViewController(), nav);
    ASSERT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(nav->viewControllers()[0]));
    // The fixture sets the system version to 7.0, for which the image name is navBg. The sizes are
    // compared, so two separately loaded images still match.
    ASSERT_TRUE(nav->navigationBar()->backgroundImage());
    EXPECT_EQ(nav->navigationBar()->backgroundImage()->size(),
              ui::Image::imageNamed("navBg")->size());
    EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());
    EXPECT_FALSE(nav->shouldAutorotate());
    EXPECT_EQ(nav->supportedInterfaceOrientations(), PortraitNavigationController::kPortraitMask);
    EXPECT_FALSE(delegate->handleOpenURL("tolvane://anything"));
    // The login screen asks for the version and the web addresses as soon as it loads.
    EXPECT_TRUE(waitForRequests("初始化", 1));
}

TEST_F(AppShellTest, ALaunchedApplicationLogsInAndReachesTheHomeScreen) {
    // Wraps one row in an array, because a result set is a list of rows even when it holds a
    // single one.
    const auto rows = [](ns::Dictionary row) {
        return ns::Value(ns::Array{ns::Value(std::move(row))});
    };
    // Registered before the launch, since the login screen sends this request as soon as it loads.
    server_.on("初始化", ns::Dictionary{{"@是否新版本", "1"},
                                        {"@@结果集1", rows({{"常见问题地址3", "https://faq"}})}});
    server_.on("BPOS_登录", ns::Dictionary{{"@访问凭证", "credential-1"},
                                           {"@返回用户编号", "10001"},
                                           {"@返回手机号", "13800138000"},
                                           {"@@结果集1", rows({{"信息补全标识", "1"},
                                                               {"实名认证标识", "1"},
                                                               {"注册签字标识", "1"},
                                                               {"自拍照_身份证号审核标识", "1"},
                                                               {"绑定个数", "1"}})}});
    server_.on(
        "BPOS_商户_刷新首页",
        ns::Dictionary{{"@@结果集1", rows({{"待结算货款", "8.00"}, {"MPOS绑定状态", "1"}})}});
    auto delegate = std::make_shared<AppDelegate>();
    ASSERT_TRUE(delegate->didFinishLaunching(0, nullptr));
    auto nav = delegate->navigationController();
    auto login = std::dynamic_pointer_cast<LoginViewController>(nav->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // The web addresses are nil until the 初始化 answer has been handled. Waiting for them makes the
    // login start from a settled screen.
    ASSERT_TRUE(waitFor([] { return !Global::getWebAddressArray().isNil(); }));

    ASSERT_TRUE(driver_.typeText(login->userNameTxt(), "13800138000"));
    ASSERT_TRUE(driver_.typeText(login->pwdTxt(), "demo123"));
    ASSERT_TRUE(driver_.tap(login->loginBtn()));
    // The pointer from dynamic_cast converts to bool, so the wait ends once the home screen is on
    // top. That also makes the static_cast below valid.
    ASSERT_TRUE(
        waitFor([&] { return dynamic_cast<ViewController*>(nav->topViewController().get()); }));
    auto* home = static_cast<ViewController*>(nav->topViewController().get());
    // The label may not exist yet, so it is checked before its text is read. The amount 8.00 from
    // the refresh answer is shown with 元 appended.
    ASSERT_TRUE(waitFor([&] { return home->lbl4() && home->lbl4()->text() == "8.00元"; }));
    // The credential came with the login answer; finding it in the refresh request shows that the
    // session was stored and is being sent.
    EXPECT_EQ(server_.requests("BPOS_商户_刷新首页")[0].req["@访问凭证"].str(), "credential-1");
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

TEST_F(AppShellTest, TheLimitScreensOpenTheUpgradeCodeAndTheReviewWhichFindsItsWayBack) {
    // This dictionary serves twice: first with 审核标识 1, a pass, and further down with 10, a review
    // still pending.
    ns::Dictionary passed{{"@返回接口类型", "查询审核状态"}};
    passed.set("@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"审核标识", "1"}})});
    server_.on("查询审核状态", passed);
    for (const char* type : {records::XSEDViewController::kInterface, "BPOS_商户_刷新首页"})
        server_.on(type, ns::Dictionary{{"@@结果集1", ns::Array{}}});
    auto delegate = std::make_shared<AppDelegate>();
    ASSERT_TRUE(delegate->didFinishLaunching(0, nullptr));
    auto nav = delegate->navigationController();
    // The stack becomes login, home, limits. The test keeps both pointers so that it can later
    // tell which of the two a review returned to.
    auto home = std::make_shared<ViewController>();
    auto limits = std::make_shared<records::XSEDViewController>();
    nav->pushViewController(home, false);
    nav->pushViewController(limits, false);
    driver_.processEvents();

    // The button is never shown; the action gets its choice from the tag. Tag 2 must arrive at the
    // next screen as the upgrade type Zephra刷.
    ui::Button product;
    product.setTag(2);
    limits->personalAction(&product);
    ASSERT_TRUE(waitFor([&] {
        return dynamic_cast<merchant::SJVerifyPersonalViewController*>(
                   nav->topViewController().get()) != nullptr;
    }));
    EXPECT_EQ(static_cast<merchant::SJVerifyPersonalViewController*>(nav->topViewController().get())
                  ->shengjimaType(),
              "Zephra刷");
    // Puts the limits screen back on top, so the review below is pushed directly above it.
    nav->popViewControllerAnimated(false);

    // A pass returns to the limits screen; the back button of a pending review goes home.
    nav->pushViewController(records::LimitRaiseScreens::verifyScreen(ns::Dictionary{}), false);
    ASSERT_TRUE(waitFor([&] {
        return driver_.currentAlert() &&
               driver_.currentAlert()->message() == merchant::SJVerifyViewController::kPassedText;
    }));
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // Compares the instance, not the type: the review must pop back to the existing limits screen
    // and not open a second one.
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == limits; }));
    passed.set("@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"审核标识", "10"}})});
    // Registered again with the changed row, so that the next review's query is answered with 10.
    server_.on("查询审核状态", passed);
    auto review = std::dynamic_pointer_cast<merchant::SJVerifyViewController>(
        records::LimitRaiseScreens::verifyScreen(ns::Dictionary{}));
    ASSERT_TRUE(review);
    nav->pushViewController(review, false);
    // The answer's 10 becomes status 4. The back button must wait for it, because where the review
    // leads depends on the status it has received.
    ASSERT_TRUE(waitFor([&] { return review->gVerifyStatus() == 4; }));
    review->navBarLeftBtnForTVPAction();
    // The limits screen lies between the review and home, so a plain pop by one would end there
    // and fail this check.
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == home; }));

    // An accepted submit of a limit-raise photo set opens the review too.
    auto set = std::make_shared<photos::TakePhotoForPersonalViewController>();
    nav->pushViewController(set, false);
    driver_.processEvents();
    // The answer is handed straight to the screen, so no photo is uploaded. The second dictionary
    // names the request it belongs to, here the submit query.
    set->onApiSucess(ns::Dictionary{{"@请求响应码", "0000"}, {"@返回备注1", "10:30"}},
                     ns::Dictionary{{"type", photos::PhotoSetViewController::kSubmitQuery}});
    ASSERT_TRUE(waitFor([&] {
        return dynamic_cast<merchant::SJVerifyViewController*>(nav->topViewController().get()) !=
               nullptr;
    }));
}

TEST_F(AppShellTest, AnExistingUserInformationSurvivesARelaunch) {
    // The test writes its own file before any launch, so it makes sure that the directory exists.
    ns::createDirectories(ns::documentsDirectory());
    const ns::Value mine(ns::Dictionary{{"changed", "by the user"}});
    ASSERT_TRUE(ns::Plist::write(userInformationPath(), mine));
    auto delegate = std::make_shared<AppDelegate>();
    ASSERT_TRUE(delegate->didFinishLaunching(0, nullptr));
    // The launch must leave an existing file alone; a copy over it would replace the user's entry
    // with the bundled content.
    EXPECT_EQ(ns::Plist::read(userInformationPath()), mine);
}

TEST_F(AppShellTest, ALaunchHeldUntilItsFirstFrameWritesTheUserInformationAfterIt) {
    ns::RunLoop& main = ns::RunLoop::main();
    // While the main loop is held, work queued on it waits, which stands for the time before the
    // first frame.
    main.hold();
    auto delegate = std::make_shared<AppDelegate>();
    ASSERT_TRUE(delegate->didFinishLaunching(0, nullptr));
    // The launch has already returned, yet the file is missing: the copy was put off. Without a
    // hold, as in the first launch test, it is there by the time the launch returns.
    EXPECT_FALSE(ns::fileExists(userInformationPath()));
    // Must come before the wait, since the copy is due only after the loop is released.
    main.resume();
    EXPECT_TRUE(waitFor([] { return ns::fileExists(userInformationPath()); }));
    EXPECT_EQ(ns::Plist::read(userInformationPath()),
              ns::Plist::read(ns::pathForResource("UserInformation", "plist")));
}

TEST_F(AppShellTest, BarImageFollowsTheSystemVersion) {
    EXPECT_EQ(AppDelegate::navigationBarImageName(6.1), "pos_nav_bg");
    // 7.0 itself already takes the newer image; 6.1 stands for the versions below it.
    EXPECT_EQ(AppDelegate::navigationBarImageName(7.0), "navBg");
    EXPECT_EQ(AppDelegate::navigationBarImageName(8.2), "navBg");
}

TEST_F(AppShellTest, OnlyAllowListedHttpsAddressesAreOpened) {
    // The entries are separated by a comma and a blank, and the blank must not become part of the
    // second host.
    setSetting("allowedURLHosts", "apps.tolvane.example, dl.tolvane.example");
    // The second case differs from its entry in letter case and is still allowed. The third has a
    // listed host but the wrong scheme. The fifth merely begins with a listed name, so the host
    // must match as a whole and not by prefix.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://apps.tolvane.example/pos", true},
        {"https://DL.tolvane.example/pos.pkg", true},
        {"http://apps.tolvane.example/pos", false},
        {"https://evil.example/pos", false},
        {"https://apps.tolvane.example.evil.example/", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(app::isAllowedURL(c.url), c.allowed) << c.url;
    auto& app = ui::Application::sharedApplication();
    // The list of opened addresses belongs to the shared application and may hold entries from
    // earlier tests, so the checks use the difference and not the total.
    const std::size_t before = app.openedURLs().size();
    app::openAllowedURL("https://evil.example/pos");
    EXPECT_EQ(app.openedURLs().size(), before);
    app::openAllowedURL("https://apps.tolvane.example/pos");
    ASSERT_EQ(app.openedURLs().size(), before + 1);
    EXPECT_EQ(app.openedURLs().back(), "https://apps.tolvane.example/pos");
}

TEST_F(AppShellTest, TheRememberedHashLivesInTheKeychainNotInUserDefaults) {
    auto& defaults = ns::UserDefaults::standard();
    ASSERT_TRUE(app::saveRememberedLogin("13800138000", "ABCDEF"));
    EXPECT_EQ(defaults.stringForKey("saveUserName"), "13800138000");
    EXPECT_TRUE(defaults.objectForKey("saveUserPwd").isNil());
    // value_or turns a missing secret into an empty string, so the test then fails on the
    // comparison and doesn't read an empty optional.
    EXPECT_EQ(sys::Keychain::shared().secret(app::keychainService(), "saveUserPwd").value_or(""),
              "ABCDEF");
    const auto login = app::rememberedLogin();
    EXPECT_EQ(login.userName, "13800138000");
    EXPECT_EQ(login.passwordHash, "ABCDEF");

    // Saving an empty pair is how a remembered login is forgotten; both parts must then read back
    // empty.
    ASSERT_TRUE(app::saveRememberedLogin("", ""));
    EXPECT_EQ(app::rememberedLogin().userName, "");
    EXPECT_EQ(app::rememberedLogin().passwordHash, "");

    // A hash an older version left in user defaults moves to the keychain.
    defaults.setObject(ns::Value("13900139000"), "saveUserName");
    defaults.setObject(ns::Value("0123ABCD"), "saveUserPwd");
    // This first read does the move: it returns the hash and removes it from the defaults. The
    // second read below finds the defaults empty, so its answer can only come from the keychain.
    EXPECT_EQ(app::rememberedLogin().passwordHash, "0123ABCD");
    EXPECT_TRUE(defaults.objectForKey("saveUserPwd").isNil());
    EXPECT_EQ(app::rememberedLogin().passwordHash, "0123ABCD");
}

}  // namespace
