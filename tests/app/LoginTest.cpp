#include <algorithm>
#include <string>
#include <vector>

#include "app/ViewController.h"
#include "core/request/LoginRequest.h"
#include "core/util/CommonUtil.h"
#include "merchant/RegistInfoViewController.h"
#include "platform/uikit/Keyboard.h"
#include "records/ForgetPwdViewController.h"
#include "tests/app/LoginFixture.h"

using namespace app;
using namespace core;
using namespace merchant;
using namespace records;

namespace {

using apptest::LoginFixture;

class LoginTest : public LoginFixture {
  protected:
    void typeLogin(const std::string& mobile, const std::string& pwd) {
        if (!mobile.empty()) {
            ASSERT_TRUE(driver_.typeText(login_->userNameTxt(), mobile));
        }
        if (!pwd.empty()) {
            ASSERT_TRUE(driver_.typeText(login_->pwdTxt(), pwd));
        }
    }
    void tapLogin() { ASSERT_TRUE(driver_.tap(login_->loginBtn())); }
};

TEST_F(LoginTest, VersionCheckAnswers) {
    const struct {
        const char* code;
        const char* isNew;
        const char* forced;
        int alertTag;  // 0: no alert
    } cases[] = {
        {"0000", "1", "1", 0},  // up to date: nothing, even with the forced flag
        {"0000", "0", "1", VersionCheck::kForcedUpdateAlertTag},
        {"0000", "0", "0", VersionCheck::kOptionalUpdateAlertTag},
        {"9999", "0", "0", VersionCheck::kRefusedAlertTag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " new " + c.isNew + " forced " + c.forced);
        Global::reset();
        exitStatus_.reset();
        server_.clearRequests();
        server_.on("初始化",
                   ns::Dictionary{
                       {"@请求响应码", c.code},
                       {"@请求响应描述", "初始化失败"},
                       {"@是否新版本", c.isNew},
                       {"@是否强制更新", c.forced},
                       {"@描述", "发现新版本"},
                       {"@下载地址", "https://apps.tolvane.example/pos.pkg"},
                       {"@@结果集1", ns::Array{ns::Dictionary{{"常见问题地址3", "https://faq"}}}}});
        open();
        ASSERT_TRUE(waitForRequests("初始化", 1));
        const auto sent = server_.requests("初始化")[0];
        EXPECT_TRUE(sent.signatureValid);
        EXPECT_EQ(sent.req["schema"].str(), "oem_personal");
        EXPECT_EQ(sent.req["@下载地址"].str(), "?");
        if (c.alertTag == 0) {
            ASSERT_TRUE(waitFor([] { return !Global::getWebAddressArray().isNil(); }));
            driver_.processEvents();
            EXPECT_EQ(driver_.currentAlert(), nullptr);
            continue;
        }
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->tag(), c.alertTag);
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        auto& opened = ui::Application::sharedApplication().openedURLs();
        const std::size_t openedBefore = opened.size();
        if (c.alertTag == VersionCheck::kOptionalUpdateAlertTag) {
            EXPECT_EQ(driver_.currentAlert()->message(), "发现新版本");
            EXPECT_EQ(driver_.currentAlert()->buttonTitleAtIndex(0), "更新");
            ASSERT_TRUE(driver_.tapAlertButton("取消"));
            EXPECT_FALSE(exitStatus_);
            EXPECT_EQ(opened.size(), openedBefore);
            EXPECT_EQ(Global::getWebAddressArray()["常见问题地址3"].str(), "https://faq");
        } else if (c.alertTag == VersionCheck::kForcedUpdateAlertTag) {
            EXPECT_EQ(driver_.currentAlert()->numberOfButtons(), 1);
            ASSERT_TRUE(driver_.tapAlertButton("确定"));
            ASSERT_EQ(opened.size(), openedBefore + 1);
            EXPECT_EQ(opened.back(), "https://apps.tolvane.example/pos.pkg");
            EXPECT_EQ(exitStatus_, 0);
        } else {
            EXPECT_EQ(driver_.currentAlert()->message(), "初始化失败");
            EXPECT_TRUE(Global::getWebAddressArray().isNil());
            ASSERT_TRUE(driver_.tapAlertButton("确定"));
            EXPECT_EQ(exitStatus_, 0);
        }
    }
}

TEST_F(LoginTest, AnUpdateAddressOffTheAllowListIsNotOpened) {
    server_.on("初始化", ns::Dictionary{{"@是否新版本", "0"},
                                        {"@是否强制更新", "1"},
                                        {"@描述", "必须更新"},
                                        {"@下载地址", "http://evil.example/pos.pkg"}});
    open();
    ASSERT_TRUE(waitForAlert());
    auto& opened = ui::Application::sharedApplication().openedURLs();
    const std::size_t before = opened.size();
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_EQ(opened.size(), before);
    EXPECT_EQ(exitStatus_, 0);  // a forced update still ends the application
}

TEST_F(LoginTest, ValidationMessagesComeInOrderAndNothingIsSent) {
    haveWebAddresses();
    const struct {
        const char* mobile;
        const char* pwd;
        const char* message;
    } cases[] = {
        {"", "", "手机号码不能为空，请填写后再进行操作"},
        {"1380013", "abc123", "您输入的手机号码格式有误，请确认后再次输入"},
        {"13800138000", "", "登录密码不能为空，请填写后再进行操作"},
        {"13800138000", "abcdef", "您输入的登录密码格式有误，请确认后再次输入"},
        {"13800138000", "a1", "您输入的登录密码格式有误，请确认后再次输入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + " / " + c.pwd);
        open();
        typeLogin(c.mobile, c.pwd);
        tapLogin();
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        EXPECT_EQ(driver_.currentAlert()->message(), c.message);
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
    }
    driver_.processEvents();
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(LoginTest, MobileFieldTakesElevenDigitsOnlyAndShowsThemGrouped) {
    haveWebAddresses();
    open();
    EXPECT_FALSE(driver_.typeText(login_->userNameTxt(), "1380013800a"));
    login_->userNameTxt()->setText("");
    EXPECT_FALSE(driver_.typeText(login_->userNameTxt(), "138001380001"));
    EXPECT_EQ(login_->userNameTxt()->text(), "13800138000");
    login_->userNameTxt()->resignFirstResponder();
    EXPECT_EQ(login_->userNameTxt()->text(), "138 0013 8000");
}

TEST_F(LoginTest, RememberedLoginSendsTheStoredHashNeverThePlaceholder) {
    haveWebAddresses();
    server_.on("BPOS_登录", loginAnswer({}));
    const std::string hash = CommonUtil::md5_sign("abc123");

    open();
    typeLogin("13800138000", "abc123");
    ASSERT_TRUE(driver_.tap(driver_.findByText("记住密码")));
    EXPECT_EQ(login_->checkImageView()->tag(), LoginViewController::kBoxChecked);
    tapLogin();
    ASSERT_TRUE(waitForRequests("BPOS_登录", 1));
    auto sent = server_.requests("BPOS_登录")[0];
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(sent.req["@账户名"].str(), "13800138000");
    EXPECT_EQ(sent.req["@密码"].str(), hash);
    EXPECT_EQ(sent.req["@姓名"].str(), "");
    // The common fields follow the login's own, in the login screen's order.
    const std::vector<std::string> own =
        core::loginRequest("", "", core::LoginSchemaAt::AfterType).keys();
    ASSERT_NE(sent.req.dictionary(), nullptr);
    std::vector<std::string> keys = sent.req.dictionary()->keys();
    keys.resize(std::min(keys.size(), own.size()));
    EXPECT_EQ(keys, own);
    ASSERT_TRUE(waitFor([&] { return app::rememberedLogin().passwordHash == hash; }));
    EXPECT_EQ(app::rememberedLogin().userName, "13800138000");
    EXPECT_TRUE(ns::UserDefaults::standard().objectForKey("saveUserPwd").isNil());
    EXPECT_TRUE(ns::UserDefaults::standard().boolForKey("everLaunched"));

    // Next start: grouped number, placeholder, box checked; the stored hash goes out.
    open();
    EXPECT_EQ(login_->userNameTxt()->text(), "138 0013 8000");
    EXPECT_EQ(login_->pwdTxt()->text(), LoginViewController::kPlaceholderPassword);
    EXPECT_EQ(login_->pwdTxt()->tag(), LoginViewController::kPwdTagPlaceholder);
    EXPECT_EQ(login_->checkImageView()->tag(), LoginViewController::kBoxChecked);
    tapLogin();
    ASSERT_TRUE(waitForRequests("BPOS_登录", 2));
    sent = server_.requests("BPOS_登录")[1];
    EXPECT_EQ(sent.req["@账户名"].str(), "13800138000");
    EXPECT_EQ(sent.req["@密码"].str(), hash);
    EXPECT_NE(sent.req["@密码"].str(),
              CommonUtil::md5_sign(LoginViewController::kPlaceholderPassword));

    // Tapping into the password field makes the placeholder a typed password.
    open();
    ASSERT_TRUE(login_->pwdTxt()->becomeFirstResponder());
    EXPECT_EQ(login_->pwdTxt()->tag(), LoginViewController::kPwdTagEdited);
    login_->pwdTxt()->resignFirstResponder();
    tapLogin();
    ASSERT_TRUE(waitForRequests("BPOS_登录", 3));
    EXPECT_EQ(server_.requests("BPOS_登录")[2].req["@密码"].str(),
              CommonUtil::md5_sign(LoginViewController::kPlaceholderPassword));

    // Another mobile number empties the password.
    open();
    ASSERT_TRUE(driver_.deleteBackward(login_->userNameTxt()));
    EXPECT_EQ(login_->pwdTxt()->text(), "");
}

TEST_F(LoginTest, UncheckingTheBoxForgetsTheLogin) {
    haveWebAddresses();
    server_.on("BPOS_登录", loginAnswer({}));
    ASSERT_TRUE(app::saveRememberedLogin("13800138000", CommonUtil::md5_sign("abc123")));
    open();
    ASSERT_EQ(login_->checkImageView()->tag(), LoginViewController::kBoxChecked);
    ASSERT_TRUE(driver_.tap(driver_.findByText("记住密码")));
    EXPECT_EQ(login_->checkImageView()->tag(), LoginViewController::kBoxUnchecked);
    tapLogin();
    ASSERT_TRUE(waitFor([] { return app::rememberedLogin().userName.empty(); }));
    EXPECT_EQ(app::rememberedLogin().passwordHash, "");
    open();
    EXPECT_EQ(login_->userNameTxt()->text(), "");
    EXPECT_EQ(login_->pwdTxt()->text(), "");
}

TEST_F(LoginTest, ConfirmationCodeAsksBeforeRouting) {
    haveWebAddresses();
    ns::Dictionary answer = loginAnswer({ns::Value(row(1, 1, 1, 1))});
    answer.set("@请求响应码", "1001");
    answer.set("@请求响应描述", "该账户已在其他设备登录，是否继续？");
    server_.on("BPOS_登录", answer);
    open();
    typeLogin("13800138000", "abc123");
    tapLogin();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->tag(), LoginViewController::kConfirmLoginAlertTag);
    EXPECT_EQ(driver_.currentAlert()->title(), "提示信息");
    EXPECT_EQ(driver_.currentAlert()->message(), "该账户已在其他设备登录，是否继续？");
    ASSERT_EQ(driver_.currentAlert()->numberOfButtons(), 1);
    EXPECT_EQ(front<LoginViewController>(), login_.get());
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_TRUE(waitForFront<ViewController>());
    EXPECT_EQ(Global::getLoginFlag(), "credential-1");
}

TEST_F(LoginTest, OtherCodesShowTheServersMessageAndStay) {
    haveWebAddresses();
    server_.on("BPOS_登录",
               ns::Dictionary{{"@请求响应码", "2001"}, {"@请求响应描述", "密码错误，请重新输入"}});
    open();
    typeLogin("13800138000", "abc123");
    tapLogin();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "密码错误，请重新输入");
    EXPECT_EQ(front<LoginViewController>(), login_.get());
    EXPECT_EQ(Global::getLoginFlag(), "");
}

TEST_F(LoginTest, SignUpAndForgottenPasswordButtons) {
    haveWebAddresses();
    open();
    ASSERT_TRUE(driver_.tap(login_->registBtn()));
    EXPECT_TRUE(waitForFront<RegistInfoViewController>());
    nav_->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(driver_.tap(login_->forgetBtn()));
    EXPECT_TRUE(waitForFront<ForgetPwdViewController>());
}

TEST_F(LoginTest, AFilledWebAddressTableSendsNoVersionCheck) {
    haveWebAddresses();
    server_.on("BPOS_登录", loginAnswer({}));
    open();
    typeLogin("13800138000", "abc123");
    tapLogin();
    ASSERT_TRUE(waitForRequests("BPOS_登录", 1));
    EXPECT_TRUE(server_.requests("初始化").empty());
}

TEST_F(LoginTest, TheBlockClientVariantSendsTheSameVersionCheck) {
    haveWebAddresses();
    open();
    login_->req_init2();
    ASSERT_TRUE(waitForRequests("初始化", 1));
    const auto sent = server_.requests("初始化")[0];
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(sent.req["@是否新版本"].str(), "?");
    EXPECT_EQ(login_->HUD(), nullptr);
}

TEST_F(LoginTest, TheInputAreaMovesAboveTheKeyboardAndBack) {
    haveWebAddresses();
    open();
    const ui::Rect rest = login_->inputViewFrame();
    EXPECT_EQ(rest, login_->scrollView()->frame());
    ASSERT_TRUE(driver_.typeText(login_->pwdTxt(), "a"));
    EXPECT_EQ(login_->activeField(), login_->pwdTxt());
    // The field and the login button below it (+20) stay above the keyboard's top.
    const double keyboardTop = 568 - 216;
    for (ui::TextField* field : {login_->userNameTxt(), login_->pwdTxt()}) {
        ASSERT_TRUE(driver_.mouseClick(field));
        ASSERT_EQ(login_->activeField(), field);
        ASSERT_NE(ui::Keyboard::view(), nullptr);
        const ui::Rect button =
            login_->loginBtn()->convertRectToView(login_->loginBtn()->bounds(), nullptr);
        EXPECT_LE(button.maxY(), keyboardTop);
        EXPECT_GE(field->convertRectToView(field->bounds(), nullptr).y(), 20);
        ui::View* hit = driver_.window().hitTest(button.center());
        EXPECT_TRUE(hit && hit->isDescendantOfView(login_->loginBtn()));
    }
    driver_.advance(0.3);
    EXPECT_FALSE(driver_.saveScreenshot("login-keyboard").empty());
    // A short screen moves it further.
    ui::Rect frame = login_->view()->frame();
    frame.size.height = 400;
    login_->view()->setFrame(frame);
    login_->scrollView()->setFrame(rest);
    login_->keyboardWasShown(ns::Value());
    const double bottom = rest.y() + login_->loginBtn()->frame().maxY() + 20;
    EXPECT_EQ(login_->scrollView()->frame().y(), rest.y() - (bottom - (400 - 216)));
    login_->keyboardWillBeHidden(ns::Value());
    EXPECT_EQ(login_->scrollView()->frame(), rest);
    ASSERT_TRUE(driver_.tapKey("hide"));
    EXPECT_EQ(login_->activeField(), nullptr);
    EXPECT_EQ(ui::Keyboard::view(), nullptr);
}

TEST_F(LoginTest, Screenshot) {
    haveWebAddresses();
    ASSERT_TRUE(app::saveRememberedLogin("13800138000", CommonUtil::md5_sign("abc123")));
    open();
    const std::string path = driver_.saveScreenshot("login");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(ns::fileExists(path));
}

}  // namespace
