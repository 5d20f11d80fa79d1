/*
 * Checks the screen that refunds or voids a sale: the fields it shows, the message for each input
 * it refuses, the request it sends and where success leads. The mode in the sale record decides
 * which of these applies, so a test builds a record, opens the screen with it, fills the form and
 * confirms. Tests of refused input also check that the server received no request at all.
 */
#include <string>
#include <vector>

#include "core/session/Global.h"
#include "payment/XSrefundViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"
#include "records/XSlistViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace payment;

namespace {

// mode "2" gives a refund with four fields, "1" a void with name and mobile only, and "7" a screen
// whose confirm button does nothing. An empty unsettled amount is shown as "--".
ns::Dictionary sale(const char* mode, const char* unsettled = "80.00") {
    return ns::Dictionary{
        {"显示按钮标识", mode},       {"付款卡别", "1"},      {"付款卡号", "6222020200012345678"},
        {"付款卡开户行", "演示银行"}, {"付款金额", "100.00"}, {"未结算金额", unsettled},
        {"交易编号", "S-42"}};
}

class RefundTest : public testsupport::MerchantScreenFixture {
  protected:
    // The base runs first and these values go on top of its session. User 7 and CRED-1, which the
    // refund request carries, are not set in this class.
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        Global::setLoginMobile("13800138000");
        Global::getUserInfoFlagDict() = ns::Value(ns::Dictionary{{"可提取货款", "356.50"}});
    }
    // The record is set before the push, so it is there when the view is built. The pointer
    // returned doesn't own the screen: use it only while the navigation stack still holds it.
    XSrefundViewController* open(ns::Dictionary record) {
        auto screen = std::make_shared<XSrefundViewController>();
        screen->setDict(std::move(record));
        push(screen);
        return screen.get();
    }
    // Password and amount fields exist in mode "2" only; in other modes those two arguments are
    // dropped. setText also bypasses the typing filters, which is how "12.345" and "1.2.3" get as
    // far as the checks.
    void fill(XSrefundViewController* s, const std::string& name, const std::string& mobile,
              const std::string& pwd = "", const std::string& amount = "") {
        s->topTxt()->setText(name);
        s->centerTxt()->setText(mobile);
        if (s->pwdTxt()) s->pwdTxt()->setText(pwd);
        if (s->bottomTxt()) s->bottomTxt()->setText(amount);
    }
    std::string tapConfirmAndReadAlert(XSrefundViewController* s) {
        s->submitAction(s->confirmBtn());
        if (!waitForAlert()) return "<none>";
        const std::string m = driver_.currentAlert()->message();
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        driver_.tapAlertButtonAtIndex(0);
        return m;
    }
};

TEST_F(RefundTest, RefundModeShowsTheSaleAndFourFields) {
    auto* s = open(sale("2"));
    EXPECT_EQ(s->title(), "退款");
    // The card number keeps its first six and last four digits, with four stars for the nine
    // between: 6222020200012345678 becomes 622202****5678.
    for (const char* shown :
         {"演示银行(借记卡)", "622202****5678", "100.00元", "80.00元", "356.50元"})
        EXPECT_NE(driver_.findByText(shown), nullptr) << shown;
    ASSERT_NE(s->pwdTxt(), nullptr);
    EXPECT_TRUE(s->pwdTxt()->isSecureTextEntry());
    ASSERT_NE(s->bottomTxt(), nullptr);
    EXPECT_EQ(s->confirmBtn()->imageView()->tag(), 2);
    driver_.advance(1);
    driver_.saveScreenshot("funds-refund");
}

TEST_F(RefundTest, TheFieldBeingTypedInStaysAboveTheKeyboard) {
    auto* s = open(sale("2"));
    const double window = s->view()->bounds().height();
    for (ui::TextField* f : {s->topTxt(), s->centerTxt(), s->pwdTxt(), s->bottomTxt()}) {
        ASSERT_TRUE(f->becomeFirstResponder());
        driver_.advance(1);
        // Measured in the screen's own coordinates, so scrolling or moving the field's container
        // counts. The clock is advanced first to let that movement finish.
        const ui::Rect shown = f->convertRectToView(f->bounds(), s->view().get());
        EXPECT_GE(shown.y(), 0) << f->placeholder();
        EXPECT_LE(shown.maxY(), window - ui::KeyboardHeight) << f->placeholder();
        f->resignFirstResponder();
        driver_.advance(1);
    }
}

TEST_F(RefundTest, OtherModesAndAnEmptyUnsettledAmount) {
    auto* v = open(sale("1", ""));
    EXPECT_EQ(v->title(), "交易撤销");
    EXPECT_EQ(v->pwdTxt(), nullptr);
    EXPECT_EQ(v->bottomTxt(), nullptr);
    EXPECT_NE(driver_.findByText("--"), nullptr);
    auto* other = open(sale("7"));
    EXPECT_EQ(other->title(), "退款");
    EXPECT_EQ(other->pwdTxt(), nullptr);
    fill(other, "张三", "13900001111");
    other->submitAction(other->confirmBtn());
    driver_.advance(1);
    EXPECT_EQ(driver_.currentAlert(), nullptr);
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(RefundTest, EachRefundCheckHasItsMessage) {
    struct Case {
        const char *name, *mobile, *pwd, *amount, *message;
    };
    // Each row spoils one field and leaves the others valid, so the message can only come from
    // that check. The bad mobile has ten digits instead of eleven.
    const std::vector<Case> cases{
        {"", "13900001111", "pw1", "5", "持卡人姓名不能为空，请填写后再进行操作"},
        {"张三", "", "pw1", "5", "持卡人手机号码不能为空，请填写后再进行操作"},
        {"张三", "1390000111", "pw1", "5", "您输入的手机号码格式有误，请确认后再进行操作"},
        {"张三", "13900001111", "", "5", "登录密码不能为空，请填写后再进行操作"},
        {"张三", "13900001111", "pw1", "", "退款金额不能为空，请填写后再进行操作"},
        {"张三", "13900001111", "pw1", "0", "您输入的退款金额有误，请确认后再次输入"},
        {"张三", "13900001111", "pw1", "0.00", "您输入的退款金额有误，请确认后再次输入"},
        {"张三", "13900001111", "pw1", ".", "您输入的退款金额有误，请确认后再次输入"},
        {"张三", "13900001111", "pw1", "12.345", "您输入的退款金额有误，请确认后再次输入"},
        {"张三", "13900001111", "pw1", "1.2.3", "您输入的退款金额有误，请确认后再次输入"}};
    auto* s = open(sale("2"));
    for (const auto& c : cases) {
        fill(s, c.name, c.mobile, c.pwd, c.amount);
        EXPECT_EQ(tapConfirmAndReadAlert(s), c.message) << c.mobile << " " << c.amount;
    }
    // An empty string means that nothing is wrong; 0.01 passes where 0 and 0.00 were refused.
    EXPECT_EQ(XSrefundViewController::refundProblem("张三", "13900001111", "pw1", "0.01"), "");
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(RefundTest, EachVoidCheckHasItsMessage) {
    const std::vector<std::vector<std::string>> cases{
        {"", "13900001111", "请填写持卡人姓名后，再进行操作"},
        {"张三", "", "请填写持卡人手机号码后，再进行操作"},
        {"张三", "1390000111", "您输入的持卡人手机号码格式有误，请确认后再进行操作"}};
    auto* s = open(sale("1"));
    for (const auto& c : cases) {
        fill(s, c[0], c[1]);
        EXPECT_EQ(tapConfirmAndReadAlert(s), c[2]) << c[1];
    }
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(RefundTest, FiltersKeepDigitsLettersAndMoney) {
    auto* s = open(sale("2"));
    // Dropping the letter leaves 1390000111122, and the limit of eleven digits cuts that to
    // 13900001111. In the amount below, the third decimal is refused.
    driver_.typeText(s->centerTxt(), "139a0000111122");
    EXPECT_EQ(s->centerTxt()->text(), "13900001111");
    driver_.typeText(s->pwdTxt(), "ab12!@#CD");
    EXPECT_EQ(s->pwdTxt()->text(), "ab12CD");
    driver_.typeText(s->bottomTxt(), "12.345");
    EXPECT_EQ(s->bottomTxt()->text(), "12.34");
}

TEST_F(RefundTest, RefundSendsTheFieldsAndSuccessReturnsToTheSalesList) {
    server_.on("BPOS_订单号付款_退款", ns::Dictionary{{"@请求响应描述", "退款申请已提交"}});
    auto list = std::make_shared<records::XSlistViewController>();
    // An extra screen sits between the list and the refund, so going back a single step would not
    // reach the list.
    nav_->setViewControllers({root_, list, std::make_shared<ui::ViewController>()}, false);
    auto* s = open(sale("2"));
    fill(s, "张三", "13900001111", "abc123", "5");
    s->submitAction(s->confirmBtn());
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "退款申请已提交");
    const auto r = server_.requests("BPOS_订单号付款_退款").at(0);
    EXPECT_TRUE(r.signatureValid);
    // The password goes out as 32 hex digits, not as typed, while the amount stays "5" and is not
    // padded to 5.00. @账户名 is the merchant's login mobile, not the cardholder's.
    const std::vector<std::pair<std::string, std::string>> fields{
        {"@用户编号", "7"},
        {"@访问凭证", "CRED-1"},
        {"@登录密码", "E99A18C428CB38D5F260853678922E03"},
        {"@账户名", "13800138000"},
        {"@订单号", "S-42"},
        {"@持卡人姓名", "张三"},
        {"@持卡人手机号", "13900001111"},
        {"@退款金额", "5"},
        {"schema", "oem_personal"}};
    for (const auto& [k, v] : fields) EXPECT_EQ(r.req[k].str(), v) << k;
    driver_.tapAlertButtonAtIndex(0);
    driver_.advance(1);
    EXPECT_EQ(nav_->topViewController(), list);
    EXPECT_TRUE(list->isLoadList());
}

TEST_F(RefundTest, RefusalKeepsInputsAndSuccessWithoutAListStays) {
    auto* s = open(sale("1"));
    fill(s, "张三", "13900001111");
    server_.on("订单号付款_撤销",
               ns::Dictionary{{"@请求响应码", "0031"}, {"@请求响应描述", "已结算不可撤销"}});
    EXPECT_EQ(tapConfirmAndReadAlert(s), "已结算不可撤销");
    EXPECT_EQ(s->topTxt()->text(), "张三");
    const auto r = server_.requests("订单号付款_撤销").at(0);
    EXPECT_EQ(r.req["@订单号"].str(), "S-42");
    EXPECT_EQ(r.req["@持卡人手机号"].str(), "13900001111");
    // Looked up with find because the key has to be absent from a void request, not just empty.
    EXPECT_FALSE(r.req.dictionary()->find("@登录密码"));

    server_.on("订单号付款_撤销", ns::Dictionary{{"@请求响应描述", "撤销成功"}});
    EXPECT_EQ(tapConfirmAndReadAlert(s), "撤销成功");
    driver_.advance(1);
    // There is no sales list on this stack to go back to, so the screen stays on top after
    // success.
    EXPECT_EQ(top<XSrefundViewController>(), s);

    // A "0000" answer for another interface is not this screen's.
    server_.on("订单号付款_撤销", ns::Dictionary{{"@返回接口类型", "别的接口"}});
    s->submitAction(s->confirmBtn());
    // The third request, after the refusal and the success. Waiting for it shows that the answer
    // was asked for, so the missing alert means it was ignored.
    ASSERT_TRUE(waitForRequests("订单号付款_撤销", 3));
    driver_.advance(1);
    EXPECT_EQ(driver_.currentAlert(), nullptr);
}

}  // namespace
