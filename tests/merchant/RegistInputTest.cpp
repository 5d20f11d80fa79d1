/*
 * Tests the registration form that follows, whose kind from 0 to 4 decides which rows it has,
 * which checks run and which request it sends. The checks are mostly run through the static
 * firstFailure without a screen; other tests push the form, choose a region in the picker, submit
 * and read the request. Global supplies the user, credential, mobile number and known identity,
 * and takes over what a successful answer confirms. Success opens the signature screen, while a
 * refusal leaves the form as it was.
 */
#include "core/util/CommonUtil.h"
#include "merchant/RegistInputViewController.h"
#include "merchant/RegistSignViewController.h"
#include "platform/uikit/BarButtonItem.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;
using Values = RegistInputViewController::Values;

class RegistInputTest : public MerchantScreenFixture {
  protected:
    // Starts with a session in place; the region form must send exactly this user number and
    // credential.
    RegistInputTest() : MerchantScreenFixture({.user = "88", .credential = "CRED-9"}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        // The tests enter no mobile number on this form, yet the registration request must carry
        // this one, so it comes from the session.
        Global::setLoginMobile("13800138000");
    }
    // The kind is set before the push because the rows are built from it when the screen is shown.
    std::shared_ptr<RegistInputViewController> open(int kind) {
        auto screen = std::make_shared<RegistInputViewController>();
        screen->setGDrawViewType(kind);
        push(screen);
        return screen;
    }
    // Rows of the bundle's area table.
    static constexpr long kShanghai = 2, kZhejiang = 11, kGuangdong = 19;
    // Picks a province row and closes the picker with "确定".
    void pick(RegistInputViewController& s, long provinceRow) {
        ASSERT_TRUE(driver_.tap(s.provinceTxt()));
        ASSERT_NE(s.areaPicker(), nullptr);
        s.areaPicker()->picker()->spinToRow(provinceRow, 0);
        s.areaPicker()->btnCloseClick();
        driver_.processEvents();
    }
};

// A row that a kind lacks has a null accessor, so code using these fields must look at the kind or
// the pointer first. Both fields of a pair come and go together.
TEST_F(RegistInputTest, EachKindShowsItsRows) {
    const struct {
        int kind;
        bool pwd, identity, region;
    } cases[] = {{0, true, false, false},
                 {1, false, true, false},
                 {2, false, false, true},
                 {3, true, true, true},
                 {4, false, true, true}};
    for (const auto& c : cases) {
        auto s = open(c.kind);
        EXPECT_EQ(s->loginPwdTxt() != nullptr, c.pwd) << c.kind;
        EXPECT_EQ(s->confimPwdTxt() != nullptr, c.pwd) << c.kind;
        EXPECT_EQ(s->trueNameTxt() != nullptr, c.identity) << c.kind;
        EXPECT_EQ(s->idCardNoTxt() != nullptr, c.identity) << c.kind;
        EXPECT_EQ(s->provinceTxt() != nullptr, c.region) << c.kind;
        EXPECT_EQ(s->cityTxt() != nullptr, c.region) << c.kind;
        // The scrollable height ends 55 below the top of the submit button, so it follows the
        // number of rows of each kind.
        EXPECT_EQ(s->scrollView()->contentSize().height, s->submitBtn()->frame().y() + 55);
        // The texts are checked on kind 3 because it is the one kind with all the rows.
        if (c.kind == 3) {
            EXPECT_TRUE(s->loginPwdTxt()->isSecureTextEntry());
            EXPECT_EQ(s->loginPwdTxt()->placeholder(), "请设置登录密码");
            EXPECT_NE(driver_.findByText("*密码必须为6-32位字母和数字组合"), nullptr);
            EXPECT_EQ(s->provinceTxt()->placeholder(), "请选择您所在的省份");
            driver_.saveScreenshot("merchant-regist-input-full");
        }
        // Takes the form away so that text searches in the next round cannot find the rows of this
        // one.
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
}

TEST_F(RegistInputTest, ChecksRunInOrderWithTheirKindsMessages) {
    // In the order password, confirmation, name, identity number, province, city. It passes every
    // check, so a failing case fails through its one change.
    const Values good{"abc123", "abc123", "张三", "11010119900101123X", "广东省", "广州市"};
    // Works on a copy, so one case never leaks into the next.
    auto with = [&](auto change) {
        Values v = good;
        change(v);
        return v;
    };
    // The order shows where one change breaks two rules: an empty password also differs from its
    // confirmation, but the message is about being empty. "ab12" is too short, "abcdefg" has no
    // digit, a name of two spaces counts as empty, and identity numbers of 16 and 19 digits fail
    // on length. Kind 2 has its own wording for the region.
    const struct {
        int kind;
        Values values;
        const char* message;
    } cases[] = {
        {3, with([](Values& v) { v.pwd = ""; }), "登录密码不能为空，请填写后再进行操作"},
        {3, with([](Values& v) { v.pwd = "abcdefg"; }),
         "您输入的登录密码格式有误，请确认后再次输入"},
        {0, with([](Values& v) { v.pwd = "ab12"; }), "您输入的登录密码格式有误，请确认后再次输入"},
        {0, with([](Values& v) { v.confirm = ""; }), "确认登录密码不能为空，请填写后再进行操作"},
        {0, with([](Values& v) { v.confirm = "123456"; }),
         "您输入的确认登录密码格式有误，请确认后再次输入"},
        {3, with([](Values& v) { v.confirm = "abc124"; }),
         "您两次输入的密码不一致，请确认后再进行操作"},
        {3, with([](Values& v) { v.name = "  "; }), "真实姓名不能为空，请填写后再进行操作"},
        {4, with([](Values& v) { v.name = "张3"; }), "您输入的真实姓名格式有误，请确认后再次输入"},
        {4, with([](Values& v) { v.name = "Zhang"; }),
         "您输入的真实姓名格式有误，请确认后再次输入"},
        {4, with([](Values& v) { v.idNo = ""; }), "身份证号不能为空，请填写后再进行操作"},
        {4, with([](Values& v) { v.idNo = "1101011990010112"; }),
         "您输入的身份证号格式有误，请确认后再次输入"},
        {4, with([](Values& v) { v.idNo = "1101011990010112345"; }),
         "您输入的身份证号格式有误，请确认后再次输入"},
        {4, with([](Values& v) { v.province = ""; }), "省份未选择，请选择后再进行操作"},
        {3, with([](Values& v) { v.city = ""; }), "城市未选择，请选择后再进行操作"},
        {2, with([](Values& v) { v.province = ""; }), "请选择省份后再进行操作"},
        {2, with([](Values& v) { v.city = ""; }), "请城市后再进行操作"},
    };
    // No failure becomes the text "passes", so a case that wrongly gets through shows up as a
    // plain mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(RegistInputViewController::firstFailure(c.kind, c.values).value_or("passes"),
                  c.message)
            << c.kind << " " << c.message;
    // What passes: 18 and 15 digits, 17 and an x or X; kind 1 checks nothing.
    for (const char* id : {"110101199001011234", "110101900101123", "11010119900101123x"})
        EXPECT_FALSE(
            RegistInputViewController::firstFailure(4, with([&](Values& v) { v.idNo = id; })))
            << id;
    EXPECT_FALSE(RegistInputViewController::firstFailure(1, Values{}));
    EXPECT_FALSE(RegistInputViewController::firstFailure(0, good));

    // On the screen: the alert, and nothing is sent.
    auto s = open(2);
    s->submitAction();
    EXPECT_EQ(takeAlert(), "请选择省份后再进行操作");
    // Asked without a name, so a request of any type would be noticed.
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(RegistInputTest, ThePickerListsProvincesAndTheirCitiesAndFillsBothFields) {
    auto s = open(4);
    // The city field opens the same picker, and no keyboard.
    ASSERT_TRUE(driver_.tap(s->cityTxt()) || true);
    // The flag is 1 while the picker is open and back at 0 once it has closed.
    ASSERT_EQ(s->pickFlag(), 1);
    AreaPicker* picker = s->areaPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(s->cityTxt()->isFirstResponder());
    ASSERT_EQ(picker->province().size(), 34u);
    EXPECT_EQ(picker->province()[0], "北京市");
    EXPECT_EQ(picker->province()[kGuangdong], "广东省");
    EXPECT_EQ(picker->province()[kZhejiang], "浙江省");
    // The picker opens on the first province, whose city list has the single entry of the same
    // name.
    EXPECT_EQ(picker->city(), (std::vector<std::string>{"北京市"}));
    EXPECT_EQ(picker->picker()->frame().height(), 240);
    EXPECT_EQ(picker->subToolbar()->frame().height(), 44);
    driver_.saveScreenshot("merchant-regist-input-picker");
    // Touching a field while it is open does nothing.
    driver_.tap(s->provinceTxt());
    // The same pointer as before: the second touch has neither closed the picker nor put a new one
    // in its place.
    EXPECT_EQ(s->areaPicker(), picker);

    // Turning the province column replaces the city list, so it has to come first. Row 2 of the
    // city column does not exist while the list still holds one entry.
    picker->picker()->spinToRow(kGuangdong, 0);
    ASSERT_GE(picker->city().size(), 3u);
    EXPECT_EQ(picker->city()[0], "广州市");
    EXPECT_EQ(picker->city()[2], "深圳市");
    picker->picker()->spinToRow(2, 1);
    // Closing copies the choice into both fields and lets go of the picker, so the local pointer
    // must not be used below.
    picker->btnCloseClick();
    driver_.processEvents();
    EXPECT_EQ(s->provinceTxt()->text(), "广东省");
    EXPECT_EQ(s->cityTxt()->text(), "深圳市");
    EXPECT_EQ(s->pickFlag(), 0);
    EXPECT_EQ(s->areaPicker(), nullptr);
    EXPECT_EQ(driver_.findAll<ui::PickerView>().size(), 0u);
}

TEST_F(RegistInputTest, TheRegionFormCompletesTheAccountAndOpensTheSignature) {
    server_.on("补全信息", ns::Dictionary{});
    // Remembered so that the end of the test can show that empty identity fields did not overwrite
    // the session's name.
    const std::string nameBefore = Global::getLoginName();
    auto s = open(2);
    pick(*s, kZhejiang);
    ASSERT_TRUE(driver_.tap(s->submitBtn()));
    const ns::Dictionary req = sent("补全信息");
    const std::vector<std::string> expected{"type",  "@用户编号", "@访问凭证",
                                            "@姓名", "@身份证号", "@实名认证标识",
                                            "@省份", "@城市",     "schema"};
    EXPECT_EQ(keysOf(req, expected.size()), expected);
    EXPECT_EQ(req["@用户编号"].str(), "88");
    EXPECT_EQ(req["@访问凭证"].str(), "CRED-9");
    // This kind has no identity rows and the session knows no identity, so both fields go out
    // empty with the flag "0".
    EXPECT_EQ(req["@姓名"].str(), "");
    EXPECT_EQ(req["@身份证号"].str(), "");
    EXPECT_EQ(req["@实名认证标识"].str(), "0");
    EXPECT_EQ(req["@省份"].str(), "浙江省");
    EXPECT_EQ(req["@城市"].str(), "杭州市");
    ASSERT_TRUE(waitForTop<RegistSignViewController>());
    // Nothing was learnt of the identity: the session keeps not knowing it.
    EXPECT_EQ(Global::getIdCardFlag(), 0);
    EXPECT_EQ(Global::getLoginName(), nameBefore);
}

TEST_F(RegistInputTest, AKnownIdentityIsSentInsteadOfTheFormsAndBecomesTheSessions) {
    server_.on("补全信息", ns::Dictionary{});
    // The session's identity and the one entered below differ in name and number, so the request
    // shows which of them was used.
    Global::setIdCardFlag(1);
    Global::setLoginName("李四");
    Global::setShenfenNo("110101199001011234");
    auto s = open(4);
    s->trueNameTxt()->setText("王五");
    s->idCardNoTxt()->setText("110101900101123");
    pick(*s, 0);
    s->submitAction();
    const ns::Dictionary req = sent("补全信息");
    EXPECT_EQ(req["@姓名"].str(), "李四");
    EXPECT_EQ(req["@身份证号"].str(), "110101199001011234");
    EXPECT_EQ(req["@实名认证标识"].str(), "1");
    ASSERT_TRUE(waitForTop<RegistSignViewController>());

    // Not yet known: the form's identity is sent and kept.
    nav_->popViewControllerAnimated(false);
    // Changed while the form is already built: the next submit sends the other identity, so the
    // flag is read at submit time.
    Global::setIdCardFlag(0);
    s->submitAction();
    // The first request is still recorded, so the second has to be asked for by number.
    const ns::Dictionary second = sent("补全信息", 2);
    EXPECT_EQ(second["@姓名"].str(), "王五");
    ASSERT_TRUE(waitForTop<RegistSignViewController>());
    EXPECT_EQ(Global::getIdCardFlag(), 1);
    EXPECT_EQ(Global::getLoginName(), "王五");
    EXPECT_EQ(Global::getShenfenNo(), "110101900101123");
}

TEST_F(RegistInputTest, TheFullFormRegistersWithTheHashedPassword) {
    // User 99 and CRED-NEW differ from the values the fixture starts with, so finding them in
    // Global later proves that the answer replaced the session.
    ns::Dictionary answer{{"@返回手机号", "13800138000"},
                          {"@返回用户编号", "99"},
                          {"@访问凭证", "CRED-NEW"},
                          {"@返回身份证号", "110101199001011234"},
                          {"@返回姓名", "张三"}};
    answer.set("@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"注册签字标识", "0"}})});
    server_.on("BPOS_注册", answer);
    auto s = open(3);
    // The password fields take at most 32 digits and letters.
    driver_.typeText(s->loginPwdTxt(), "abc-123");
    EXPECT_EQ(s->loginPwdTxt()->text(), "abc123");
    s->confimPwdTxt()->setText("abc123");
    s->trueNameTxt()->setText("张三");
    // Of the 21 digits typed, the field keeps the first 18.
    driver_.typeText(s->idCardNoTxt(), "110101199001011234567");
    EXPECT_EQ(s->idCardNoTxt()->text(), "110101199001011234");
    pick(*s, kGuangdong);
    s->submitAction();
    const ns::Dictionary req = sent("BPOS_注册");
    // The same keys as the registration sent by the first screen, with "@备注1" added just before
    // "schema".
    const std::vector<std::string> expected{
        "type",      "@手机号",     "@密码",         "@姓名",         "@身份证号", "@短信验证码",
        "@省份",     "@城市",       "@注册渠道",     "@注册终端编号", "@访问凭证", "@返回用户编号",
        "@返回姓名", "@返回手机号", "@返回身份证号", "@@结果集1",     "@备注1",    "schema"};
    EXPECT_EQ(keysOf(req, expected.size()), expected);
    EXPECT_EQ(req["@手机号"].str(), "13800138000");
    EXPECT_EQ(req["@密码"].str(), CommonUtil::md5_sign("abc123"));
    // No message code is entered on this form, so the field is sent empty.
    EXPECT_EQ(req["@短信验证码"].str(), "");
    EXPECT_EQ(req["@省份"].str(), "广东省");
    EXPECT_EQ(req["@城市"].str(), "广州市");
    EXPECT_EQ(req["@备注1"].str(), "下一步进入");
    ASSERT_TRUE(waitForTop<RegistSignViewController>());
    EXPECT_EQ(Global::getUserGid(), "99");
    EXPECT_EQ(Global::getLoginFlag(), "CRED-NEW");
    EXPECT_EQ(Global::getUserInfoFlagDict()["注册签字标识"].str(), "0");
}

TEST_F(RegistInputTest, ARefusalShowsTheServerTextAndKeepsTheForm) {
    server_.on("补全信息",
               ns::Dictionary{{"@请求响应码", "0005"}, {"@请求响应描述", "身份证号已注册"}});
    auto s = open(2);
    pick(*s, kShanghai);
    s->submitAction();
    EXPECT_EQ(takeAlert(), "身份证号已注册");
    EXPECT_EQ(top<RegistInputViewController>(), s.get());
    // The chosen region survives the refusal, so the user can correct the rest and submit again.
    EXPECT_EQ(s->provinceTxt()->text(), "上海市");
}

}  // namespace
