/*
 * Exercises the screens for changing, recovering and resetting a password by typing into their
 * fields and tapping their buttons. Tables of bad input check that each row ends in its own alert
 * and that the request stays unsent; the other tests follow a request through to the alert, the
 * fields and the return to root_. The login number in core::Global is shared state: a change
 * leaves it alone, recovery overwrites it, and a finished reset or the back button clears it.
 */
#include "core/screens/ScreenRegistry.h"
#include "records/ForgetPwdViewController.h"
#include "records/ResetPwdViewController.h"
#include "records/UpdatePwdViewController.h"
#include "tests/records_account/AccountFixture.h"

using namespace records;

namespace {

using accounttest::AccountFixture;

// Adds nothing to the account fixture; it names the suite and serves as the base of RecoveryTest.
class PasswordTest : public AccountFixture {};

// The rows follow the order of the checks. Each row is valid up to the field it tests, so an alert
// from an earlier check would show that the order has changed.
TEST_F(PasswordTest, ChangeChecksInOrderWithTheExactMessages) {
    auto screen = std::make_shared<UpdatePwdViewController>();
    push(screen);
    struct Case {
        std::string oldPwd, newPwd, confirm, message;
    };
    // For the old password "a1" passes and "abcdef" does not, so letters alone are refused but two
    // characters are enough. The new one is also held to a length: "abc12" fails and "abc123"
    // passes. "Abc123" is well formed and fails only the comparison, which therefore minds case.
    const std::vector<Case> cases = {
        {"", "abc123", "abc123", "原密码不能为空，请填写后再进行操作"},
        {"abcdef", "", "", "您输入的原密码格式有误，请确认后再次输入"},
        {"a1", "", "", "新密码不能为空，请填写后再进行操作"},
        {"a1", "abc12", "abc12", "您输入的新密码格式有误，请确认后再次输入"},
        {"a1", "abcdef", "abcdef", "您输入的新密码格式有误，请确认后再次输入"},
        {"a1", "abc123", "", "确认新密码不能为空，请填写后再进行操作"},
        {"a1", "abc123", "123456", "您输入的确认新密码格式有误，请确认后再次输入"},
        {"a1", "abc123", "Abc123", "您两次输入的密码不一致，请确认后再进行操作"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type(screen->oldPwdTxt(), c.oldPwd);
        type(screen->tnewPwdTxt(), c.newPwd);
        type(screen->confimPwdTxt(), c.confirm);
        ASSERT_TRUE(driver_.tapTag(UpdatePwdViewController::kSubmitTag));
        EXPECT_EQ(takeAlert(), c.message);
    }
    // Eight refused submits and no request at all: the checks run before anything is sent.
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(PasswordTest, FieldsTakeLettersAndDigitsUpToThirtyTwo) {
    auto screen = std::make_shared<UpdatePwdViewController>();
    push(screen);
    ui::TextField* field = screen->tnewPwdTxt();
    // A refused character must leave the field as it was, hence the check for empty text after the
    // four attempts.
    for (const std::string bad : {" ", "中", "!", "-"}) EXPECT_FALSE(driver_.typeText(field, bad));
    EXPECT_EQ(field->text(), "");
    // The limit is inclusive: 32 characters go in, the 33rd is refused and the length stays at 32.
    EXPECT_TRUE(driver_.typeText(field, std::string(32, 'a')));
    EXPECT_FALSE(driver_.typeText(field, "1"));
    EXPECT_EQ(field->text().size(), 32u);
}

TEST_F(PasswordTest, ChangeSendsDigestsClearsTheFieldsAndPopsOnSuccess) {
    // The first reply is a refusal, which keeps the screen open so that the same one can be
    // submitted again after the reply is replaced.
    server_.on("重置密码",
               ns::Dictionary{{"@请求响应码", "1001"}, {"@请求响应描述", "原密码错误"}});
    auto screen = std::make_shared<UpdatePwdViewController>();
    push(screen);
    driver_.saveScreenshot("records-password-change");
    // An ASSERT inside a lambda returns from the lambda only, so a failed tap here does not by
    // itself end the test.
    auto fill = [&] {
        type(screen->oldPwdTxt(), "abc12345");
        type(screen->tnewPwdTxt(), "abc123");
        type(screen->confimPwdTxt(), "abc123");
        ASSERT_TRUE(driver_.tapTag(UpdatePwdViewController::kSubmitTag));
    };
    fill();
    ASSERT_TRUE(waitForRequests("重置密码", 1));
    // Checked while the reply is still the refusal: the fields are emptied whether or not the
    // change succeeds, so fill() has to type everything again.
    EXPECT_EQ(screen->oldPwdTxt()->text(), "");
    EXPECT_EQ(screen->tnewPwdTxt()->text(), "");
    EXPECT_EQ(takeAlert(), "原密码错误");
    EXPECT_EQ(top<UpdatePwdViewController>(), screen.get());

    const auto r = server_.requests("重置密码")[0];
    EXPECT_TRUE(r.signatureValid);
    EXPECT_EQ(r.req["@手机号"].str(), "13800138000");
    EXPECT_EQ(r.req["@用户编号"].str(), "7");
    EXPECT_EQ(r.req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(r.req["@原密码"].str(), "D6B0AB7F1C8AB8F514DB9A6D85DE160A");
    // The new and the confirming password were typed alike, so their digests must be equal, while
    // the old one differs.
    EXPECT_EQ(r.req["@新密码"].str(), "E99A18C428CB38D5F260853678922E03");
    EXPECT_EQ(r.req["@确认新密码"].str(), "E99A18C428CB38D5F260853678922E03");
    EXPECT_EQ(r.req["schema"].str(), "oem_personal");
    // One search covers all three fields, because the old password "abc12345" also begins with
    // "abc123".
    EXPECT_EQ(r.body.find("abc123"), std::string::npos);

    // Registering the same interface again replaces the refusal, so the second fill() meets a
    // success.
    server_.on("重置密码", ns::Dictionary{{"@请求响应码", "0000"}});
    fill();
    EXPECT_EQ(takeAlert(), "密码重置成功！");
    EXPECT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
    // Changing the password keeps the remembered login number, unlike the reset through recovery,
    // which empties it.
    EXPECT_EQ(core::Global::getLoginMobile(), "13800138000");
}

class RecoveryTest : public PasswordTest {
  protected:
    std::shared_ptr<ForgetPwdViewController> open() {
        auto screen = std::make_shared<ForgetPwdViewController>();
        push(screen);
        return screen;
    }
};

TEST_F(RecoveryTest, NumberAndCodeChecks) {
    auto screen = open();
    struct Case {
        std::string mobile, code;
        int tag;
        std::string message;
    };
    // The tag picks the button. The SMS and voice buttons are tested on the number alone, the next
    // button on the number first and then the code: "1380013800" has ten digits and is reported
    // even though "1234" is a good code. Three digits are too few for a code.
    const std::vector<Case> cases = {
        {"", "", ForgetPwdViewController::kSmsTag, "手机号码不能为空，请填写后再进行操作"},
        {"1380013800", "", ForgetPwdViewController::kVoiceTag,
         "您输入的手机号码格式有误，请确认后再次输入"},
        {"1380013800", "1234", ForgetPwdViewController::kNextTag,
         "您输入的手机号码格式有误，请确认后再次输入"},
        {"13800138000", "", ForgetPwdViewController::kNextTag,
         "短信验证码不能为空，请填写后再进行操作"},
        {"13800138000", "123", ForgetPwdViewController::kNextTag,
         "您输入的短信验证码格式有误，请确认后再次输入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type(screen->userNameText(), c.mobile);
        type(screen->smsCodeText(), c.code);
        ASSERT_TRUE(driver_.tapTag(c.tag));
        EXPECT_EQ(takeAlert(), c.message);
    }
    EXPECT_EQ(server_.requestCount(), 0u);
    // Digits only, eleven and four at most.
    type(screen->userNameText(), "1380013800012");
    // Thirteen digits were typed and the first eleven are kept.
    EXPECT_EQ(screen->userNameText()->text(), "13800138000");
    EXPECT_FALSE(driver_.typeText(screen->smsCodeText(), "a"));
}

TEST_F(RecoveryTest, BothCountdownsRunOnTheirOwn) {
    server_.on("下发短信验证码", ns::Dictionary{{"@请求响应码", "0000"}});
    server_.on("下发外呼验证码", ns::Dictionary{{"@请求响应码", "0000"}});
    auto screen = open();
    type(screen->userNameText(), "13800138000");
    // Losing focus groups the number as 3-4-4 for display. The request checked below must still
    // carry the plain digits without spaces.
    screen->userNameText()->resignFirstResponder();
    EXPECT_EQ(screen->userNameText()->text(), "138 0013 8000");
    ASSERT_TRUE(driver_.tapTag(ForgetPwdViewController::kSmsTag));
    // The button is disabled only after a successful answer, so this also waits for the reply.
    ASSERT_TRUE(waitFor([&] { return !screen->getSmsCodeBtn()->isEnabled(); }));
    EXPECT_EQ(screen->smsCodeLbl()->text(), ForgetPwdViewController::kSmsSentText);
    const auto sms = server_.requests("下发短信验证码")[0].req;
    EXPECT_EQ(sms["@手机号"].str(), "13800138000");
    EXPECT_EQ(sms["@获取类型"].str(), "retrievepwd");
    EXPECT_EQ(sms["@md5校验码"].str(), "?");
    // The fixture does have a user number and a credential, as the change request shows, but
    // recovery must go out without them.
    EXPECT_TRUE(sms["@用户编号"].isNilOrNull());
    EXPECT_TRUE(sms["@访问凭证"].isNilOrNull());
    driver_.saveScreenshot("records-password-recovery");

    // Ticks fall a hair after each whole second from the answer.
    driver_.advance(1.01);
    EXPECT_EQ(screen->getSmsCodeBtn()->currentTitle(), "59");
    // The voice channel is still free and counts on its own.
    ASSERT_TRUE(screen->getPhoneCodeBtn()->isEnabled());
    ASSERT_TRUE(driver_.tapTag(ForgetPwdViewController::kVoiceTag));
    ASSERT_TRUE(waitFor([&] { return !screen->getPhoneCodeBtn()->isEnabled(); }));
    EXPECT_EQ(server_.requests("下发外呼验证码")[0].req["@获取类型"].str(), "忘记密码");
    // Read from the title instead of assumed to be 59, so that ticks passing during the waits
    // above do no harm.
    const int smsLeft = std::atoi(screen->getSmsCodeBtn()->currentTitle().c_str());
    ASSERT_GT(smsLeft, 50);
    // Advances second by second, one step for each second left: a title of 58 takes 58 steps to
    // reach "0".
    for (int k = 0; k < smsLeft; ++k) driver_.advance(1.0);
    EXPECT_EQ(screen->getSmsCodeBtn()->currentTitle(), "0");
    // Zero is still part of the countdown. With "59" after the first second, "0" comes after the
    // sixtieth and the button is free again on the sixty-first, when its title returns and the
    // hint is cleared.
    EXPECT_FALSE(screen->getSmsCodeBtn()->isEnabled());
    driver_.advance(1.0);
    EXPECT_TRUE(screen->getSmsCodeBtn()->isEnabled());
    EXPECT_EQ(screen->getSmsCodeBtn()->currentTitle(), ForgetPwdViewController::kCodeButtonTitle);
    EXPECT_EQ(screen->smsCodeLbl()->text(), "");
    // The voice countdown began later, so it must outlast the SMS one; a shared timer would have
    // freed both buttons together.
    EXPECT_FALSE(screen->getPhoneCodeBtn()->isEnabled());
    // Sixty-one steps cover a whole countdown, whatever part of it has already run.
    for (int k = 0; k < 61; ++k) driver_.advance(1.0);
    EXPECT_TRUE(screen->getPhoneCodeBtn()->isEnabled());
    EXPECT_EQ(screen->getPhoneCodeBtn()->currentTitle(),
              ForgetPwdViewController::kVoiceButtonTitle);
}

// The button and the hint may change only on a successful answer; after a refusal the user can ask
// again at once.
TEST_F(RecoveryTest, RefusedCodeRequestStartsNoCountdown) {
    server_.on("下发短信验证码",
               ns::Dictionary{{"@请求响应码", "2001"}, {"@请求响应描述", "手机号未注册"}});
    auto screen = open();
    type(screen->userNameText(), "13800138000");
    ASSERT_TRUE(driver_.tapTag(ForgetPwdViewController::kSmsTag));
    EXPECT_EQ(takeAlert(), "手机号未注册");
    EXPECT_TRUE(screen->getSmsCodeBtn()->isEnabled());
    EXPECT_EQ(screen->smsCodeLbl()->text(), "");
}

TEST_F(RecoveryTest, CheckedCodeResetsAndReturnsToTheLoginScreen) {
    // No factory is given, only a test that recognises root_ as the login screen, so going back to
    // login has to end at the existing root_.
    core::ScreenRegistry::set(core::ScreenName::Login, nullptr,
                              [this](const ui::ViewController& vc) { return &vc == root_.get(); });
    server_.on("短信验证码校验", ns::Dictionary{{"@请求响应码", "0000"}});
    server_.on("找回密码", ns::Dictionary{{"@请求响应码", "0000"}});
    // Emptied first, so that the number found later can only have come from the recovery screen.
    core::Global::setLoginMobile("");
    auto screen = open();
    type(screen->userNameText(), "13900139000");
    type(screen->smsCodeText(), "4321");
    ASSERT_TRUE(driver_.tapTag(ForgetPwdViewController::kNextTag));
    ASSERT_TRUE(waitFor([&] { return top<ResetPwdViewController>() != nullptr; }));
    const auto check = server_.requests("短信验证码校验")[0].req;
    EXPECT_EQ(check["@手机号"].str(), "13900139000");
    EXPECT_EQ(check["@短信验证码类型"].str(), "retrievepwd");
    EXPECT_EQ(check["@短信验证码"].str(), "4321");
    auto* reset = top<ResetPwdViewController>();
    // The checked code is handed to the reset screen itself, while the number travels through
    // core::Global. Both are needed in the final request.
    EXPECT_EQ(reset->smsCode(), "4321");
    EXPECT_EQ(core::Global::getLoginMobile(), "13900139000");
    driver_.saveScreenshot("records-password-reset");

    struct Case {
        std::string pwd, confirm, message;
    };
    // "abcdef" fails as a confirmation for having no digit; "abc1234" is well formed and so gets
    // as far as the comparison.
    const std::vector<Case> cases = {
        {"", "", "新密码不能为空，请填写后再进行操作"},
        {"abc12", "", "您输入的新密码格式有误，请确认后再次输入"},
        {"abc123", "", "确认新密码不能为空，请填写后再进行操作"},
        {"abc123", "abcdef", "您输入的确认新密码格式有误，请确认后再次输入"},
        {"abc123", "abc1234", "您两次输入的密码不一致，请确认后再进行操作"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type(reset->pwdText(), c.pwd);
        type(reset->confimPwdText(), c.confirm);
        ASSERT_TRUE(driver_.tapTag(ResetPwdViewController::kConfirmTag));
        EXPECT_EQ(takeAlert(), c.message);
    }
    // Looks at this interface alone, because the code check has already sent a request and the
    // total is no longer zero.
    EXPECT_TRUE(server_.requests("找回密码").empty());
    type(reset->pwdText(), "abc123");
    type(reset->confimPwdText(), "abc123");
    ASSERT_TRUE(driver_.tapTag(ResetPwdViewController::kConfirmTag));
    EXPECT_EQ(takeAlert(), "修改成功");
    EXPECT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
    const auto r = server_.requests("找回密码")[0].req;
    EXPECT_EQ(r["@手机号"].str(), "13900139000");
    EXPECT_EQ(r["@身份证号"].str(), "");
    EXPECT_EQ(r["@短信验证码"].str(), "4321");
    EXPECT_EQ(r["@新密码"].str(), "E99A18C428CB38D5F260853678922E03");
    EXPECT_EQ(r["@确认新密码"].str(), "E99A18C428CB38D5F260853678922E03");
    // The number served only this flow and is dropped once the reset has succeeded.
    EXPECT_EQ(core::Global::getLoginMobile(), "");
}

// Leaving by the back button clears the number even though nothing was typed or sent.
TEST_F(RecoveryTest, BackClearsTheRememberedNumber) {
    auto screen = open();
    screen->navBarLeftBtnForTVPAction();
    EXPECT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
    EXPECT_EQ(core::Global::getLoginMobile(), "");
}

}  // namespace
