/*
 * Drives the sign-up screens by taps and typed text, the way a user would, against scripted
 * platform answers. One test goes from the login screen through phone number, form and signature
 * to the identity photos; the other starts at a pending review and ends at the root once a refresh
 * reports a pass. The answers steer the walk, since the screens store them in the session and
 * choose the next step from there, so handlers must be registered before the tap that sends the
 * request. Waits stand between steps because answers and screen changes arrive later than the tap.
 */
#include "app/LoginViewController.h"
#include "merchant/RegistInfoViewController.h"
#include "merchant/RegistInputViewController.h"
#include "merchant/RegistSignViewController.h"
#include "merchant/VerifyViewController.h"
#include "photos/UploadImageViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;

// From the login screen's register button to the identity photos, and from a review that is
// pending to a passed one, against the platform double.
class SignUpWalkTest : public MerchantScreenFixture {
  protected:
    // The parent's SetUp comes first because the tests lean on its server, driver and navigation.
    // The agreement's address must be in the session before the signature screen opens and loads
    // it.
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        ASSERT_TRUE(pages_.ok());
        pages_.servePage("/agreement", "<html><body><p>代售协议书</p></body></html>");
        Global::setWebAddressArray(
            ns::Value(ns::Dictionary{{"个人签字协议地址3", pages_.url("/agreement")}}));
    }
    // A second double beside the fixture's server_: this one serves the agreement as a web page
    // over plain HTTP, while server_ answers the platform requests.
    testsupport::PlatformDouble pages_{testsupport::PlatformDouble::Scheme::Http};
};

TEST_F(SignUpWalkTest, ANewMerchantSignsUpFillsTheFormAndSigns) {
    server_.on("下发短信验证码", ns::Dictionary{});
    // Name, phone and ID number are echoed from the request, so later screens work with what was
    // typed. The handler doesn't look at the SMS code, so "2468" stands for any code.
    server_.on("BPOS_注册", [](const testsupport::PlatformRequest& r) {
        ns::Dictionary answer{{"@返回接口类型", "BPOS_注册"},
                              {"@请求响应码", "0000"},
                              {"@访问凭证", "CRED-NEW"},
                              {"@返回用户编号", "10002"},
                              {"@返回姓名", r.req["@姓名"].str()},
                              {"@返回手机号", r.req["@手机号"].str()},
                              {"@返回身份证号", r.req["@身份证号"].str()}};
        // The flags are "0", so nothing counts as signed or photographed yet, and the walk goes on
        // to the signature instead of ending here.
        answer.set(
            "@@结果集1",
            ns::Array{ns::Value(ns::Dictionary{
                {"实名认证标识", "0"}, {"注册签字标识", "0"}, {"自拍照_身份证号审核标识", "0"}})});
        return testsupport::PlatformReply::json(answer);
    });
    server_.on("提额", ns::Dictionary{{"@返回备注1", "2026-12-29 05:50"}});

    auto login = std::make_shared<app::LoginViewController>();
    push(login);
    ASSERT_TRUE(driver_.tap(login->registBtn()));
    ASSERT_TRUE(waitForTop<RegistInfoViewController>());
    auto* info = top<RegistInfoViewController>();
    driver_.typeText(info->mobileNumberTxt(), "13900139000");
    info->dismissKeyboard();
    ASSERT_TRUE(driver_.tap(info->smsCodeBtn()));
    // The disabled button is the visible sign that the code request was taken; the code is typed
    // after that.
    ASSERT_TRUE(waitFor([&] { return !info->smsCodeBtn()->isEnabled(); }));
    driver_.typeText(info->smsCodeTxt(), "2468");
    info->dismissKeyboard();  // a tap beside the fields, as a person does
    ASSERT_TRUE(driver_.tap(info->submitBtn()));

    ASSERT_TRUE(waitForTop<RegistInputViewController>());
    auto* form = top<RegistInputViewController>();
    EXPECT_EQ(form->gDrawViewType(), 3);
    driver_.typeText(form->loginPwdTxt(), "abc123");
    driver_.typeText(form->confimPwdTxt(), "abc123");
    driver_.typeText(form->trueNameTxt(), "王小明");
    driver_.typeText(form->idCardNoTxt(), "110101199001011234");
    ASSERT_TRUE(driver_.tap(form->provinceTxt()));
    // Closing the picker without choosing takes the row it stands on, which is why the field reads
    // "北京市" below.
    form->areaPicker()->btnCloseClick();
    driver_.processEvents();
    EXPECT_EQ(form->provinceTxt()->text(), "北京市");
    ASSERT_TRUE(driver_.tap(form->submitBtn()));
    // The 2 picks the second request of this type: an earlier screen has already sent one, and the
    // name is expected in the form's own.
    EXPECT_EQ(sent("BPOS_注册", 2)["@姓名"].str(), "王小明");

    ASSERT_TRUE(waitForTop<RegistSignViewController>());
    auto* sign = top<RegistSignViewController>();
    // The agreement has to be loaded before the tap on the sign button, so the wait is for page
    // text and not just for the screen.
    ASSERT_TRUE(waitFor([&] { return !sign->webView()->pageText().empty(); }));
    driver_.advance(0.5);
    ASSERT_TRUE(driver_.tapTag(RegistSignViewController::kSignTag));
    driver_.advance(0.3);
    // The stroke has to be on the pad before its own submit button is tapped. That button hands
    // over the signature; the tag tapped afterwards submits the screen and sends "提额".
    ASSERT_TRUE(driver_.mouseDrag(sign->signatureView()->glkitView(), {80, 80}, {320, 150}, 10));
    ASSERT_TRUE(driver_.tap(sign->signatureView()->submitButton()));
    driver_.processEvents();
    ASSERT_TRUE(driver_.tapTag(RegistSignViewController::kSubmitTag));
    // "10002" comes from the registration answer, so this shows that the session has taken over
    // the new user before the signature is sent.
    EXPECT_EQ(sent("提额")["@用户编号"].str(), "10002");
    ASSERT_TRUE(waitForTop<photos::UploadImageViewController>());
    EXPECT_EQ(driver_.navigationStack().size(), 6u);  // root, login, and the four steps
}

TEST_F(SignUpWalkTest, APendingReviewPassesOnRefreshAndFinishesAtTheRoot) {
    // The refresh answers with "1" for both the signature and the photos, replacing the pending
    // "10" that the session starts with below.
    server_.on("查询审核状态", [](const testsupport::PlatformRequest&) {
        ns::Dictionary answer{{"@返回接口类型", "查询审核状态"}, {"@请求响应码", "0000"}};
        answer.set("@@结果集1",
                   ns::Array{ns::Value(ns::Dictionary{{"注册签字标识", "1"},
                                                      {"自拍照_身份证号审核标识", "1"},
                                                      {"储蓄卡单月代销限额", "50000"},
                                                      {"信用卡单月代销限额", "20000"}})});
        return testsupport::PlatformReply::json(answer);
    });
    Global::setUserInfoFlagDict(
        ns::Value(ns::Dictionary{{"注册签字标识", "1"}, {"自拍照_身份证号审核标识", "10"}}));
    auto review = std::make_shared<VerifyViewController>();
    // The parameters go in before the push, because the screen draws from them when it appears.
    review->setParamDict(ns::Dictionary{{"@验证类型", "pandu_improve"}});
    push(review);
    ASSERT_TRUE(driver_.tapText("刷新审核结果"));
    // The button exists in the passed state alone, so finding it proves that the answer was
    // applied and the screen redrawn.
    ASSERT_TRUE(waitFor([&] { return driver_.findByText("注册完成") != nullptr; }));
    // The second figure is the credit card limit from the answer, with the unit added by the
    // screen.
    EXPECT_EQ(review->succRightLbl2()->text(), "20000元");
    ASSERT_TRUE(driver_.tapText("注册完成"));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
}

}  // namespace
