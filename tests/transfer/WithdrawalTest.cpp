/*
 * Covers the withdrawal of funds: the form that shows the available amount and the cards, the
 * order it sends, the automatic withdrawal switch and the result screen with its way out. The form
 * does not load its data when it opens but is handed a server answer beforehand, which open does
 * for each test. From there a test fills in the amount, calls req_tx or taps the button, and reads
 * both the request that the scripted server recorded and the screen that follows. The order number
 * from the answer and the guide entry are kept in Global, which links the order, the photo report
 * and the finish action.
 */
#include <string>
#include <vector>

#include "app/ViewController.h"
#include "core/session/Global.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "records/XSYDViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"
#include "transfer/TQHKViewController.h"
#include "transfer/TQHKresultView.h"

using namespace core;
using namespace transfer;

namespace {

// The last value identifies the card to the server and comes back in the order as the card's Gid,
// next to its number.
ns::Value card(const char* no, const char* bank, const char* gid) {
    return ns::Dictionary{{"银行卡号", no}, {"银行卡开户行名称", bank}, {"logGid", gid}};
}

// A complete, accepted answer with two cards. The extra entries are set after the defaults, so a
// test replaces a field by naming it again and leaves the others alone.
ns::Dictionary overview(ns::Dictionary extra = {}) {
    ns::Dictionary d{{"@请求响应码", "0000"},
                     {"@返回接口类型", "BPOS_提取货款"},
                     {"@可提现金额", "356.50"},
                     {"@是否需要拍照", "0"},
                     {"@返回备注1", "12.00"},
                     {"@返回备注2", "3.00"},
                     {"@返回备注3", "0"},
                     {"@返回备注4", "0"},
                     {"@@结果集1", ns::Array{card("6222020200012345678", "演示银行", "G1"),
                                             card("6225880011112222", "招招银行", "G2")}}};
    for (const auto& [k, v] : extra) d.set(k, v);
    return d;
}

// The answer to an accepted order. State "9" is the one the result screen words as 正在提取.
ns::Dictionary placed() {
    return ns::Dictionary{{"@订单号", "TX-1"},
                          {"@返回提取金额", "100.00"},
                          {"@返回银行卡号", "6222020200012345678"},
                          {"@返回银行卡开户行名称", "演示银行"},
                          {"@申请时间", "2026-12-29 09:00"},
                          {"@订单状态", "9"},
                          {"@预计到账时间", "2026-12-30"}};
}

class WithdrawalTest : public testsupport::MerchantScreenFixture {
  protected:
    // The answer and the hint are set before the push, because the view is built from them. The
    // returned plain pointer holds as long as the navigation stack keeps the screen.
    TQHKViewController* open(ns::Dictionary answer = overview(), ns::Value hint = ns::Value()) {
        auto tq = std::make_shared<TQHKViewController>();
        tq->setResponseResult(std::move(answer));
        tq->setJuzi1(std::move(hint));
        push(tq);
        return tq.get();
    }
    std::string alertMessage() {
        auto* a = driver_.currentAlert();
        // The placeholder turns a missing alert into a readable mismatch instead of a null access.
        return a ? a->message() : "<none>";
    }
    void dismissAlert() {
        if (driver_.currentAlert()) driver_.tapAlertButtonAtIndex(0);
    }
};

// The first card is chosen from the start and shown as the bank with the last four digits, so
// 6222020200012345678 reads 演示银行(5678). The two amounts below the total come from remarks 1 and 2,
// and state "0" in remark 3 makes the button offer to turn the automatic withdrawal on.
TEST_F(WithdrawalTest, ShowsTheHandedOverAnswer) {
    auto* tq = open(overview(), ns::Value("本周有银盛结算订单"));
    EXPECT_EQ(tq->title(), "提取货款");
    EXPECT_EQ(tq->lbl1()->text(), "可提现金额：356.50元");
    EXPECT_EQ(tq->money1Lbl()->text(), "12.00元");
    EXPECT_EQ(tq->money3Lbl()->text(), "3.00元");
    EXPECT_EQ(tq->cardTxt()->text(), "演示银行(5678)");
    EXPECT_EQ(tq->pickerArray(), (std::vector<std::string>{"演示银行(5678)", "招招银行(2222)"}));
    EXPECT_EQ(tq->switchBtn()->titleForState(ui::ControlStateNormal), "开启自动提现");
    EXPECT_FALSE(tq->switchBtn()->isHidden());
    EXPECT_FALSE(tq->juzi()->isHidden());
    EXPECT_EQ(tq->juzi()->text(), "本周有银盛结算订单");
    driver_.advance(1);
    driver_.saveScreenshot("funds-withdrawal");
}

// Remark 3 is the state of the switch and remark 4 hides it. "1" offers to turn it off; "0" with
// the hide flag keeps its title but is not shown; the state "2" is hidden and has no title. The
// label beside the button follows its visibility.
TEST_F(WithdrawalTest, EmptyAmountsMissingRemarksAndTheSwitchStates) {
    struct Case {
        const char* state;
        const char* hide;
        bool hidden;
        const char* title;
    };
    const std::vector<Case> cases{
        {"1", "0", false, "关闭自动提现"}, {"0", "1", true, "开启自动提现"}, {"2", "0", true, ""}};
    for (const auto& c : cases) {
        ns::Dictionary answer =
            overview({{"@可提现金额", ""}, {"@返回备注3", c.state}, {"@返回备注4", c.hide}});
        // One remark is missing and the other is null, and both are shown as 0元. The empty
        // available amount is written with decimals, as 0.00元.
        answer.remove("@返回备注1");
        answer.set("@返回备注2", ns::Value::null());
        auto* tq = open(answer);
        EXPECT_EQ(tq->lbl1()->text(), "可提现金额：0.00元");
        EXPECT_EQ(tq->money1Lbl()->text(), "0元");
        EXPECT_EQ(tq->money3Lbl()->text(), "0元");
        EXPECT_EQ(tq->switchBtn()->isHidden(), c.hidden) << c.state << c.hide;
        EXPECT_EQ(tq->tishiLbl()->isHidden(), c.hidden) << c.state << c.hide;
        EXPECT_EQ(tq->switchBtn()->titleForState(ui::ControlStateNormal), c.title) << c.state;
        EXPECT_TRUE(tq->juzi()->isHidden());
        // Back to the root, so the screens of earlier cases do not pile up on the stack.
        nav_->popToRootViewControllerAnimated(false);
    }
}

// The cases agree with a floor of 10, at most two decimals and a single point. The value counts
// and not the number of characters: "010" is 10 and passes, "09" is 9 and fails. A trailing point
// as in "10." is accepted.
TEST_F(WithdrawalTest, AmountChecks) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"10", true},       {"10.", true},    {"10.0", true}, {"10.01", true},
        {"99999.99", true}, {"9.99", false},  {"09", false},  {".5", false},
        {"10.123", false},  {"1.0.0", false}, {"9", false},   {"010", true}};
    for (const auto& [amount, valid] : cases)
        EXPECT_EQ(TQHKViewController::isValidAmount(amount), valid) << amount;
}

TEST_F(WithdrawalTest, EachCheckShowsItsMessageAndSendsNothing) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "提现金额不能为空，请填写后再进行操作"},
        {"9.99", "您输入的提现金额有误，请确认后再次输入"},
        {"10.555", "您输入的提现金额有误，请确认后再次输入"},
        {"10.5.5", "您输入的提现金额有误，请确认后再次输入"}};
    auto* tq = open();
    for (const auto& [amount, message] : cases) {
        // Setting the text directly leaves out the filter that works on typed characters, so a
        // text such as "10.5.5" can reach the check at all.
        tq->moneyTxt()->setText(amount);
        tq->req_tx();
        ASSERT_TRUE(waitForAlert()) << amount;
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        EXPECT_EQ(alertMessage(), message) << amount;
        dismissAlert();
    }
    // No card: a card row without a number counts as none.
    auto* bare =
        open(overview({{"@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"卡号", "6222"}})}}}));
    // The amount has to be valid here, because an invalid one would be reported instead of the
    // missing card.
    bare->moneyTxt()->setText("100");
    bare->req_tx();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertMessage(), "提现银行卡未选择，请选择后再进行操作");
    dismissAlert();
    // A second passes before the count, so a request sent late would still be seen.
    driver_.advance(1);
    EXPECT_TRUE(server_.requests("BPOS_提现_任务").empty());
}

// Of "12.345a.6" the filter keeps 12.34: the 5 would be a third decimal, the letter is no digit,
// the second point is refused and the 6 is again a third decimal. Without a point, ten digits are
// taken and the rest are dropped.
TEST_F(WithdrawalTest, AmountFilterKeepsMoneyShape) {
    auto* tq = open();
    driver_.typeText(tq->moneyTxt(), "12.345a.6");
    EXPECT_EQ(tq->moneyTxt()->text(), "12.34");
    tq->moneyTxt()->setText("");
    driver_.typeText(tq->moneyTxt(), "123456789012");
    EXPECT_EQ(tq->moneyTxt()->text(), "1234567890");
}

// Follows one order from the picked card to the result screen. Two more attempts are made while
// the first request is unanswered, and neither may send anything.
TEST_F(WithdrawalTest, PickedCardIsSentAndADoubleTapSendsOneOrder) {
    server_.on("BPOS_提现_任务", placed());
    // The key3 entry of the guide turns up as the first remark of the order request below.
    Global::setGuide(ns::Dictionary{{"key3", "guide"}});
    auto* tq = open();
    ASSERT_TRUE(driver_.tap(tq->cardTxt()));
    ASSERT_NE(tq->customPicker(), nullptr);
    // Row 1 is the second card. The field is read after the picker is closed, as closing is what
    // confirms the choice.
    tq->customPicker()->safeQuestionPicker()->selectRow(1, 0, false);
    tq->customPicker()->btnCloseClick();
    EXPECT_EQ(tq->cardTxt()->text(), "招招银行(2222)");
    tq->moneyTxt()->setText("10.5");
    // Holding back the answer keeps the first order open, so the attempts that follow really meet
    // a request in progress.
    server_.hold();
    ASSERT_TRUE(driver_.tap(tq->nextBtn()));
    EXPECT_FALSE(tq->nextBtn()->isEnabled());
    driver_.tap(tq->nextBtn());
    // Calling the method directly passes by the disabled button, so req_tx itself has to refuse a
    // second order.
    tq->req_tx();
    ASSERT_TRUE(waitForRequests("BPOS_提现_任务", 1));
    // Two seconds with the answer still held give an unwanted second request time to appear before
    // the count.
    driver_.advance(2);
    server_.release();
    ASSERT_TRUE(waitFor([&] { return top<TQHKresultView>() != nullptr; }));
    ASSERT_EQ(server_.requests("BPOS_提现_任务").size(), 1u);
    const auto r = server_.requests("BPOS_提现_任务")[0];
    EXPECT_TRUE(r.signatureValid);
    // Number and Gid both belong to the second card, and the amount goes out as typed, 10.5
    // without a second decimal. The question marks stand for the fields the server fills in.
    const std::vector<std::pair<std::string, std::string>> fields{{"type", "BPOS_提现_任务"},
                                                                  {"@用户编号", "7"},
                                                                  {"@银行卡号", "6225880011112222"},
                                                                  {"@提现银行卡Gid", "G2"},
                                                                  {"@访问凭证", "CRED-1"},
                                                                  {"@提现金额", "10.5"},
                                                                  {"@流水号", "888888"},
                                                                  {"@订单号", "?"},
                                                                  {"@申请时间", "?"},
                                                                  {"@订单状态", "?"},
                                                                  {"@返回提取金额", "?"},
                                                                  {"@预计到账时间", "?"},
                                                                  {"@返回银行卡开户行名称", "?"},
                                                                  {"@返回银行卡类型", "?"},
                                                                  {"@返回银行卡号", "?"},
                                                                  {"@返回持卡人姓名", "?"},
                                                                  {"schema", "oem_personal"},
                                                                  {"@备注1", "guide"}};
    for (const auto& [k, v] : fields) EXPECT_EQ(r.req[k].str(), v) << k;
    // The order number is taken from the answer and kept globally, where the photo report reads it
    // later.
    EXPECT_EQ(Global::getOrderIdTXStr(), "TX-1");
    EXPECT_TRUE(tq->nextBtn()->isEnabled());
}

// A refusal shows the server's own description, while an answer that cannot be read as data shows
// the general network message. In both cases the form stays up and the button works again, so the
// user can retry.
TEST_F(WithdrawalTest, RefusalOrFailureGivesTheButtonBack) {
    auto* tq = open();
    tq->moneyTxt()->setText("20");
    server_.on("BPOS_提现_任务",
               ns::Dictionary{{"@请求响应码", "0012"}, {"@请求响应描述", "余额不足"}});
    tq->req_tx();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertMessage(), "余额不足");
    EXPECT_TRUE(tq->nextBtn()->isEnabled());
    dismissAlert();
    // Registering the same request name again replaces the refusal with an HTML page under status
    // 200, which shows that a good status alone is not enough.
    server_.on("BPOS_提现_任务", [](const testsupport::PlatformRequest&) {
        return testsupport::PlatformReply::text("<html>", 200, "text/html");
    });
    tq->req_tx();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertMessage(), "网络请求失败");
    EXPECT_TRUE(tq->nextBtn()->isEnabled());
    EXPECT_EQ(top<TQHKViewController>(), tq);
}

// The photo flag does not change the way: even with "5" the accepted order goes straight to the
// result screen.
TEST_F(WithdrawalTest, AnyPhotoFlagStillShowsThePlacedOrder) {
    server_.on("BPOS_提现_任务", placed());
    auto* tq = open(overview({{"@是否需要拍照", "5"}}));
    tq->moneyTxt()->setText("10");
    tq->req_tx();
    ASSERT_TRUE(waitFor([&] { return top<TQHKresultView>() != nullptr; }));
}

// The request carries the wanted state, the opposite of the current one. From 0 the first tap
// sends "1" and is refused, so the second sends "1" again; once that is accepted the third sends
// "0". Flag and title change together, and a refusal changes neither.
TEST_F(WithdrawalTest, SwitchFollowsOnlyTheServersYes) {
    auto* tq = open();
    server_.on("T2提现开关",
               ns::Dictionary{{"@请求响应码", "0001"}, {"@请求响应描述", "暂不可用"}});
    driver_.tap(tq->switchBtn());
    ASSERT_TRUE(waitForAlert());
    dismissAlert();
    EXPECT_EQ(tq->switchFlag(), 0);
    EXPECT_EQ(tq->switchBtn()->titleForState(ui::ControlStateNormal), "开启自动提现");
    // An answer registered without any fields is taken as a yes here.
    server_.on("T2提现开关", ns::Dictionary{});
    driver_.tap(tq->switchBtn());
    // The flag changes when the answer arrives and not at the tap, so the test has to wait for it.
    ASSERT_TRUE(waitFor([&] { return tq->switchFlag() == 1; }));
    EXPECT_EQ(tq->switchBtn()->titleForState(ui::ControlStateNormal), "关闭自动提现");
    driver_.tap(tq->switchBtn());
    ASSERT_TRUE(waitFor([&] { return tq->switchFlag() == 0; }));
    const auto sent = server_.requests("T2提现开关");
    ASSERT_EQ(sent.size(), 3u);
    const std::vector<std::string> flags{"1", "1", "0"};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].req["@开关标识"].str(), flags[i]);
        EXPECT_EQ(sent[i].req["@用户编号"].str(), "7");
        EXPECT_EQ(sent[i].req["schema"].str(), "oem_personal");
    }
}

// Calls two requests directly, the report of cancelled photos and the reload of the form's data.
TEST_F(WithdrawalTest, UncalledReloadAndCancelledPhotoReport) {
    auto* tq = open();
    // The report takes its order number from Global and not from the form, so it is put there by
    // hand.
    Global::setOrderIdTXStr("TX-9");
    server_.on("恶意取消拍照",
               ns::Dictionary{{"@请求响应码", "0003"}, {"@请求响应描述", "订单不存在"}});
    tq->req_CancellTakePhoto();
    ASSERT_TRUE(waitForAlert());
    // The tag lets the form's alert callback tell this alert from its others.
    EXPECT_EQ(driver_.currentAlert()->tag(), TQHKViewController::kCancelPhotoAlertTag);
    EXPECT_EQ(alertMessage(), "订单不存在");
    dismissAlert();
    const auto report = server_.requests("恶意取消拍照").at(0);
    EXPECT_EQ(report.req["@提现订单号"].str(), "TX-9");
    EXPECT_EQ(report.req["@用户编号"].str(), "7");

    server_.on("提取货款",
               ns::Dictionary{{"@可提现金额", "88.00"},
                              {"@@结果集1", ns::Array{card("6222333344445555", "新银行", "G3")}}});
    tq->req_list();
    // The reload replaces what the form was opened with: the new amount appears and the two former
    // cards give way to the single new one.
    ASSERT_TRUE(waitFor([&] { return tq->lbl1()->text() == "可提现金额：88.00元"; }));
    EXPECT_EQ(tq->pickerArray(), (std::vector<std::string>{"新银行(5555)"}));
    // After a reload the picker exists without a tap on the card field.
    EXPECT_NE(tq->customPicker(), nullptr);
    EXPECT_EQ(server_.requests("提取货款").at(0).req["@是否需要拍照"].str(), "?");
}

TEST_F(WithdrawalTest, ResultRowsAndWhereFinishLeads) {
    auto result = std::make_shared<TQHKresultView>();
    ns::Dictionary d = placed();
    // A card number of fewer than four digits is shown whole, so "12" gives 演示银行(12) instead of a
    // cut beyond its start.
    d.set("@返回银行卡号", "12");
    result->setResponseDict(d);
    push(result);
    EXPECT_EQ(result->headLblCenter()->text(), "提取货款申请正在处理中...");
    EXPECT_TRUE(result->headLblTop()->isHidden());
    for (const char* shown :
         {"100.00元", "演示银行(12)", "2026-12-29 09:00", "正在提取", "2026-12-30"})
        EXPECT_NE(driver_.findByText(shown), nullptr) << shown;
    // With the back button hidden, the user is led on by the finish button and not back to the
    // form whose order is already placed.
    EXPECT_TRUE(result->navigationItem().hidesBackButton());
    driver_.advance(1);
    driver_.saveScreenshot("funds-withdrawal-result");

    struct Case {
        bool guide, tutorial, home;
        int expectedDepth;  // stack size after "完成"
        bool tradeIcon;
    };
    // Finish returns to the tutorial when a guide is set and the tutorial is on the stack,
    // otherwise to the home screen, otherwise to the root. In the third case the tutorial is there
    // but no guide is set, so it is passed over: root and home remain, a depth of 2.
    const std::vector<Case> cases{{true, true, true, 3, false},
                                  {true, false, true, 2, true},
                                  {false, true, true, 2, true},
                                  {false, false, false, 1, false}};
    for (const auto& c : cases) {
        // Finishing changes global flags, so each case starts from a clean set before its own
        // guide is put in.
        Global::reset();
        Global::setGuide(c.guide ? ns::Value(ns::Dictionary{{"key3", "guide"}}) : ns::Value());
        std::vector<ui::ViewControllerPtr> stack{root_};
        if (c.home) stack.push_back(std::make_shared<app::ViewController>());
        if (c.tutorial) stack.push_back(std::make_shared<records::XSYDViewController>());
        // A plain screen takes the place of the form below the result, so going back by one level
        // would give the wrong depth in each case.
        stack.push_back(std::make_shared<ui::ViewController>());
        auto r = std::make_shared<TQHKresultView>();
        r->setResponseDict(placed());
        stack.push_back(r);
        nav_->setViewControllers(stack, false);
        driver_.processEvents();
        r->finshAction();
        driver_.advance(1);
        // The screen popped to takes the guide and trade-list flags in as it shows itself.
        if (c.tradeIcon) {
            EXPECT_NE(dynamic_cast<app::ViewController*>(nav_->topViewController().get()), nullptr);
        } else if (c.tutorial) {
            // The third case has a tutorial on its stack as well, but it lands on the home screen
            // and is handled by the branch above.
            EXPECT_NE(dynamic_cast<records::XSYDViewController*>(nav_->topViewController().get()),
                      nullptr);
        }
        EXPECT_EQ(int(nav_->viewControllers().size()), c.expectedDepth)
            << c.guide << c.tutorial << c.home;
    }
}

}  // namespace
