/*
 * Runs the registration entry screen against a scripted server and checks its messages, the fields
 * it sends, the session it leaves behind and the screen it opens. A test sets an answer with
 * server_.on before the action that sends, then reads the recorded request with sent. Answers
 * arrive later, so results are awaited with waitFor or waitForTop. What an accepted registration
 * or login brings is read back from Global, and the kind number of the next form shows which
 * branch was taken.
 */
#include "core/util/CommonUtil.h"
#include "merchant/RegistHomeViewController.h"
#include "merchant/RegistInfoViewController.h"
#include "merchant/RegistInputViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;

// Deliberately has no "@@结果集1" row: one test answers with it unchanged to show that the screen
// stays where it is when no row comes.
const ns::Dictionary kSession{
    {"@返回手机号", "13800138000"},          {"@返回用户编号", "88"}, {"@访问凭证", "CRED-9"},
    {"@返回身份证号", "110101199001011234"}, {"@返回姓名", "李四"},   {"@返回是否实名认证", "1"}};

// Adds a single result row to a copy of kSession. After registration, realName "0" leads to form
// kind 3 and "1" to kind 2; the signature flag stays "0".
ns::Dictionary sessionWithRow(const char* realName) {
    ns::Dictionary answer = kSession;
    answer.set(
        "@@结果集1",
        ns::Array{ns::Value(ns::Dictionary{{"实名认证标识", realName}, {"注册签字标识", "0"}})});
    return answer;
}

class RegistInfoTest : public MerchantScreenFixture {
  protected:
    // The returned shared_ptr keeps the screen usable after it has left the top of the navigation
    // stack.
    std::shared_ptr<RegistInfoViewController> open() {
        auto screen = std::make_shared<RegistInfoViewController>();
        push(screen);
        return screen;
    }
    // Sets the texts directly instead of typing them, so malformed or grouped values reach the
    // checks behind the buttons.
    void fill(RegistInfoViewController& s, const std::string& mobile, const std::string& code) {
        s.mobileNumberTxt()->setText(mobile);
        s.smsCodeTxt()->setText(code);
    }
};

// Each row pairs one bad field with one good one, so the message shows which check stopped it.
// 1380013800 is one digit short of 11, and 123 is one short of the 4-digit code.
TEST_F(RegistInfoTest, EachCheckOfNextStopsWithItsMessageInOrder) {
    auto screen = open();
    driver_.saveScreenshot("merchant-regist-info");
    EXPECT_EQ(screen->title(), "填写资料");
    const struct {
        const char* mobile;
        const char* code;
        const char* message;
    } cases[] = {
        {"", "1234", "手机号码不能为空，请填写后再进行操作"},
        {"1380013800", "1234", "您输入的手机号码格式有误，请确认后再次输入"},
        {"13800138000", "", "验证码不能为空，请填写后再进行操作"},
        {"13800138000", "123", "您输入的验证码有误，请确认后再进行操作"},
    };
    for (const auto& c : cases) {
        fill(*screen, c.mobile, c.code);
        screen->submitAction();
        EXPECT_EQ(takeAlert(), c.message) << c.mobile << " / " << c.code;
    }
    // The four cases share one screen and one server, so this single look covers them all.
    EXPECT_TRUE(server_.requests("BPOS_注册").empty());
}

TEST_F(RegistInfoTest, RegistrationSendsItsFieldsAndOpensTheFormOfItsKind) {
    server_.on("BPOS_注册", sessionWithRow("0"));
    auto screen = open();
    // Typed grouped 3-4-4, sent as its 11 digits.
    fill(*screen, "138 0013 8000", "4321");
    // Goes through the button, not submitAction, so the wiring of the tap is covered too.
    ASSERT_TRUE(driver_.tap(screen->submitBtn()));
    const ns::Dictionary req = sent("BPOS_注册");
    // Compared as a whole vector, so a missing, renamed or reordered key fails. The request also
    // names the fields wanted back, such as "@返回用户编号".
    const std::vector<std::string> expected{
        "type",      "@手机号",     "@密码",         "@姓名",         "@身份证号", "@短信验证码",
        "@省份",     "@城市",       "@注册渠道",     "@注册终端编号", "@访问凭证", "@返回用户编号",
        "@返回姓名", "@返回手机号", "@返回身份证号", "@@结果集1",     "schema"};
    EXPECT_EQ(keysOf(req, expected.size()), expected);
    EXPECT_EQ(req["@手机号"].str(), "13800138000");
    EXPECT_EQ(req["@短信验证码"].str(), "4321");
    EXPECT_EQ(req["@注册渠道"].str(), "CPOS");
    // Not known at this step, yet they are sent empty and not left out: the key list above has
    // already shown that they are present.
    for (const char* empty : {"@密码", "@姓名", "@身份证号", "@省份", "@城市", "@注册终端编号"})
        EXPECT_EQ(req[empty].str(), "") << empty;
    EXPECT_EQ(req["@访问凭证"].str(), "?");
    EXPECT_EQ(req["schema"].str(), "oem_personal");

    ASSERT_TRUE(waitForTop<RegistInputViewController>());
    // Kind 3 is the full form, with password, identity and region rows, chosen here by the row's
    // "0".
    EXPECT_EQ(top<RegistInputViewController>()->gDrawViewType(), 3);
    EXPECT_EQ(Global::getUserGid(), "88");
    EXPECT_EQ(Global::getLoginFlag(), "CRED-9");
    EXPECT_EQ(Global::getLoginName(), "李四");
    // Follows the row's "0", although kSession carries "@返回是否实名认证" as "1". The login road ends at
    // 1 with the same fields.
    EXPECT_EQ(Global::getIdCardFlag(), 0);
    EXPECT_EQ(Global::getUserInfoFlagDict()["注册签字标识"].str(), "0");
}

TEST_F(RegistInfoTest, AKnownIdentityOpensTheRegionFormAndNoRowStaysHere) {
    server_.on("BPOS_注册", sessionWithRow("1"));
    auto screen = open();
    fill(*screen, "13800138000", "4321");
    screen->submitAction();
    ASSERT_TRUE(waitForTop<RegistInputViewController>());
    EXPECT_EQ(top<RegistInputViewController>()->gDrawViewType(), 2);

    // Brings the same screen back to the top with its fields still filled, so the second submit
    // needs no new input.
    nav_->popViewControllerAnimated(false);
    server_.on("BPOS_注册", kSession);
    // The first answer already set this to 88. Without clearing it the wait below would succeed
    // before the second answer had arrived.
    Global::setUserGid("");
    screen->submitAction();
    ASSERT_TRUE(waitFor([&] { return Global::getUserGid() == "88"; }));
    // Gives a wrongly started push the chance to happen before the top screen is compared.
    driver_.processEvents();
    EXPECT_EQ(top<RegistInfoViewController>(), screen.get());
}

TEST_F(RegistInfoTest, BothCountdownsRunOnTheClockAndEndEnabled) {
    server_.on("下发短信验证码", ns::Dictionary{{"@md5校验码", "x"}});
    server_.on("下发外呼验证码", ns::Dictionary{});
    auto screen = open();
    // The code buttons want the whole pattern.
    screen->mobileNumberTxt()->setText("1380013800a");
    // The number has 11 characters, so a check of the length alone would let it through; the
    // trailing letter is what must stop it.
    screen->getSmsCodeAction();
    EXPECT_EQ(takeAlert(), "您输入的手机号码格式有误，请确认后再次输入");
    screen->mobileNumberTxt()->setText("");
    screen->phoneCodeAction();
    EXPECT_EQ(takeAlert(), "手机号码不能为空，请填写后再进行操作");

    screen->mobileNumberTxt()->setText("138 0013 8000");
    ASSERT_TRUE(driver_.tap(screen->smsCodeBtn()));
    const ns::Dictionary sms = sent("下发短信验证码");
    EXPECT_EQ(keysOf(sms, 5),
              (std::vector<std::string>{"type", "@手机号", "@获取类型", "@md5校验码", "schema"}));
    EXPECT_EQ(sms["@手机号"].str(), "13800138000");
    EXPECT_EQ(sms["@获取类型"].str(), "login");
    ui::Button* smsBtn = screen->smsCodeBtn();
    // The button is disabled once the request has been accepted, so this has to wait for the
    // answer. The title still shows its usual text until the first tick.
    ASSERT_TRUE(waitFor([&] { return !smsBtn->isEnabled(); }));
    EXPECT_EQ(smsBtn->currentTitle(), "获取验证码");

    // Second by second: 59 down to 0, then enabled again. The call-back road stays usable and
    // runs its own countdown, started 20 seconds later.
    ui::Button* phoneBtn = screen->phoneCodeBtn();
    // Reads the title of the normal state, whichever state the button is in, since the countdown
    // is checked while the button is disabled.
    auto title = [](ui::Button* b) { return b->titleForState(ui::ControlStateNormal); };
    driver_.advance(0.02);  // a little past each tick: the clock moves in small steps
    // After second 1 the title is 59 and after second 60 it is 0, still disabled. Only the tick
    // after that enables the button.
    for (int second = 1; second <= 60; ++second) {
        driver_.advance(1);
        ASSERT_EQ(title(smsBtn), std::to_string(60 - second)) << second;
        ASSERT_FALSE(smsBtn->isEnabled());
        if (second == 20) {
            ASSERT_TRUE(phoneBtn->isEnabled());
            ASSERT_TRUE(driver_.tap(phoneBtn));
            EXPECT_EQ(sent("下发外呼验证码")["@获取类型"].str(), "注册");
            ASSERT_TRUE(waitFor([&] { return !phoneBtn->isEnabled(); }));
            EXPECT_EQ(title(phoneBtn), "获取验证码");
            // Puts the clock a little past the ticks of the second countdown as well, so each
            // whole second of the loop covers one tick of both.
            driver_.advance(0.02);
        }
    }
    // The 61st second. The call-back countdown has now run 41 of its own, 40 in the loop and this
    // one, so it shows 60 - 41 = 19.
    driver_.advance(1);
    EXPECT_TRUE(smsBtn->isEnabled());
    EXPECT_EQ(smsBtn->currentTitle(), "获取验证码");
    EXPECT_EQ(title(phoneBtn), "19");
    EXPECT_FALSE(phoneBtn->isEnabled());
    for (int second = 1; second <= 19; ++second) driver_.advance(1);
    EXPECT_EQ(title(phoneBtn), "0");
    EXPECT_FALSE(phoneBtn->isEnabled());
    driver_.advance(1);
    EXPECT_TRUE(phoneBtn->isEnabled());
    EXPECT_EQ(phoneBtn->currentTitle(), "获取验证码");
}

TEST_F(RegistInfoTest, ARefusedCodeRequestShowsTheServerTextAndKeepsTheButton) {
    server_.on("下发短信验证码",
               ns::Dictionary{{"@请求响应码", "0003"}, {"@请求响应描述", "发送过于频繁"}});
    auto screen = open();
    screen->mobileNumberTxt()->setText("13800138000");
    screen->getSmsCodeAction();
    EXPECT_EQ(takeAlert(), "发送过于频繁");
    // The countdown belongs to an accepted request only; after a refusal the user can ask again at
    // once.
    EXPECT_TRUE(screen->smsCodeBtn()->isEnabled());
}

// Code 0002 on registration opens a password prompt instead of a form. The test then walks through
// an empty password, a badly formed one, one refused by the server and one accepted.
TEST_F(RegistInfoTest, AJointAccountLogsInWithItsPasswordAndOpensTheDetailsForm) {
    server_.on("BPOS_注册", ns::Dictionary{{"@请求响应码", "0002"}, {"@请求响应描述", "联名"}});
    int logins = 0;
    // The handler captures logins by reference and counts the calls: the first is refused, later
    // ones succeed. It builds the whole reply, so it sets the interface name and the response code
    // itself.
    server_.on("BPOS_登录", [&](const testsupport::PlatformRequest&) {
        ++logins;
        if (logins == 1)
            return testsupport::PlatformReply::json(ns::Dictionary{{"@返回接口类型", "BPOS_登录"},
                                                                   {"@请求响应码", "0001"},
                                                                   {"@请求响应描述", "密码错误"}});
        ns::Dictionary ok = sessionWithRow("0");
        ok.set("@返回接口类型", "BPOS_登录");
        ok.set("@请求响应码", "0000");
        return testsupport::PlatformReply::json(ok);
    });
    auto screen = open();
    fill(*screen, "13800138000", "4321");
    screen->submitAction();

    // alert only looks at the open alert, while takeAlert reads its message and closes it. The
    // prompt and its field are therefore examined first.
    ui::AlertView* prompt = alert();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->tag(), RegistInfoViewController::kPasswordAlertTag);
    EXPECT_EQ(prompt->message(), "您可以使用Tolvane联名账户登录，登录后补全信息完成注册");
    EXPECT_EQ(prompt->alertViewStyle(), ui::AlertViewStyle::SecureTextInput);
    ui::TextField* pwd = prompt->textFieldAtIndex(0);
    ASSERT_NE(pwd, nullptr);
    EXPECT_EQ(pwd->tag(), RegistInfoViewController::kPasswordFieldTag);
    EXPECT_EQ(pwd->placeholder(), "请输入登录密码");
    EXPECT_TRUE(pwd->isSecureTextEntry());

    // Empty: its own message, and the prompt does not come back.
    EXPECT_EQ(takeAlert(), "您可以使用Tolvane联名账户登录，登录后补全信息完成注册");
    EXPECT_EQ(takeAlert(), "登录密码不能为空，请填写后再进行操作");
    EXPECT_EQ(driver_.currentAlert(), nullptr);

    // A password without a letter is refused before sending.
    screen->showInputPwd();
    alert()->textFieldAtIndex(0)->setText("123456");
    // This closes the prompt with its button, which runs the check; the next takeAlert reads the
    // message of that check.
    takeAlert();
    EXPECT_EQ(takeAlert(), "您输入的密码格式有误，请确认后再次输入");

    // The prompt's field takes at most 32 digits and letters.
    screen->showInputPwd();
    // Each prompt has its own field, so the pointer taken from the closed one must be replaced.
    pwd = alert()->textFieldAtIndex(0);
    driver_.typeText(pwd, "abc1-23");  // "-" is refused
    EXPECT_EQ(pwd->text(), "abc123");
    takeAlert();
    const ns::Dictionary login = sent("BPOS_登录");
    const std::vector<std::string> expected{"type",
                                            "@账户名",
                                            "@密码",
                                            "@姓名",
                                            "@访问凭证",
                                            "@返回用户编号",
                                            "@返回是否实名认证",
                                            "@返回姓名",
                                            "@返回手机号",
                                            "@返回身份证号",
                                            "@@结果集1",
                                            "schema"};
    EXPECT_EQ(keysOf(login, expected.size()), expected);
    EXPECT_EQ(login["@账户名"].str(), "13800138000");
    // The expected value comes from the same md5_sign, so this shows that the password is hashed
    // before sending, not what the hash looks like.
    EXPECT_EQ(login["@密码"].str(), CommonUtil::md5_sign("abc123"));
    EXPECT_EQ(login["@姓名"].str(), "");

    // Refused: the server's text (tag 2), whose button brings the prompt back.
    ui::AlertView* refused = alert();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message(), "密码错误");
    EXPECT_EQ(refused->tag(), RegistInfoViewController::kLoginRefusedAlertTag);
    takeAlert();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->tag(), RegistInfoViewController::kPasswordAlertTag);
    alert()->textFieldAtIndex(0)->setText("abc123");
    takeAlert();
    ASSERT_TRUE(waitForTop<RegistInputViewController>());
    // Kind 4 has identity and region rows but no password rows. The same row "0" gives kind 3
    // after a registration.
    EXPECT_EQ(top<RegistInputViewController>()->gDrawViewType(), 4);
    EXPECT_EQ(Global::getIdCardFlag(), 1);
    EXPECT_EQ(Global::getLoginMobile(), "13800138000");
}

TEST_F(RegistInfoTest, TheMobileFieldGroupsWhenLeftAndFiltersTyping) {
    auto screen = open();
    ui::TextField* mobile = screen->mobileNumberTxt();
    // typeText reports false because characters were refused. The letter is dropped, and of the 13
    // digits the first 11 stay.
    EXPECT_FALSE(driver_.typeText(mobile, "138a0013800099"));
    EXPECT_EQ(mobile->text(), "13800138000");
    // Grouping happens on leaving the field and is undone on entering it, so editing works on the
    // plain 11 digits and not on the 13 characters shown.
    mobile->resignFirstResponder();
    EXPECT_EQ(mobile->text(), "138 0013 8000");
    ASSERT_TRUE(mobile->becomeFirstResponder());
    EXPECT_EQ(mobile->text(), "13800138000");
    EXPECT_FALSE(driver_.typeText(screen->smsCodeTxt(), "123456"));
    EXPECT_EQ(screen->smsCodeTxt()->text(), "1234");
}

TEST_F(RegistInfoTest, TheIntroductionListsTheFourSteps) {
    auto intro = std::make_shared<RegistHomeViewController>();
    push(intro);
    EXPECT_EQ(intro->title(), "注册账户");
    EXPECT_NE(driver_.findByText(RegistHomeViewController::introText()), nullptr);
    // The blank line before it and the line break after it show that step 4 stands as a heading of
    // its own.
    EXPECT_NE(RegistHomeViewController::introText().find("\n\n4、提交审核\n"), std::string::npos);
}

}  // namespace
